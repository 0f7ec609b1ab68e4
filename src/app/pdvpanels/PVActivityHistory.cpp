/*
 * Shows one partner's finished activities in a table with a section for each month. The load
 * started in viewDidLoad runs createContentArray, which reads closed and finished open activities
 * with one range query each and deals the rows out to the months. The result becomes the model in
 * meses_, the state shared by the table methods, and a newly shown model reloads the table.
 * Selecting a row hands its activity reference to the shell's activity screens and pushes the
 * detail they return.
 */
#include "app/pdvpanels/PVActivityHistory.h"

#include "app/common/OptionalText.h"
#include "app/pdvpanels/PVActivityTexts.h"
#include "app/pdvpanels/PVPanelCells.h"
#include "app/shell/ShellNavigation.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellViews.h"
#include "app/shell/ZActivityRef.h"
#include "kit/controller/NavigationController.h"
#include "kit/table/TableViewCell.h"
#include "mobile/core/Clock.h"
#include "mobile/log/Logger.h"
#include "mobile/query/Query.h"
#include "mobile/values/DateTime.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_CLOSED.h"

PVActivityHistory::PVActivityHistory(kit::TableViewStyle style, const QString& pdvKey, QObject* parent)
    : ZPDVGeneric(style, pdvKey, parent) {
    // The handler ignores the model it is given because the table methods read it again through
    // meses(). Until the view is loaded there is nothing on screen to refresh.
    meses_.onShown([this](const QList<MonthItems>&) {
        if (isViewLoaded()) tableView()->reloadData();
    });
    meses_.followSynchronizations({"MIRVO"});
}

namespace {

// The partner's activities that start and end inside [first, last], chosen in SQL: the screen reads the rows it
// shows, not every partner's.
mobile::Query partnerActivities(const std::string& key, const mobile::Date& first, const mobile::Date& last) {
    using mobile::TestCriteria;
    // Both bounds are inclusive and both must hold, so an activity that merely overlaps the range,
    // starting before `first` or ending after `last`, is not read.
    mobile::Query q;
    q.where(TestCriteria::equal("BP_NUMBER", key) && TestCriteria::greaterEqual("DATE_INI", first) &&
            TestCriteria::lessEqual("DATE_FIN", last));
    return q;
}

// The same rule as the query, applied to one month. An activity from 28 April to 3 May passes a
// query over March to June, yet fits neither April nor May and is listed nowhere. A row lacking
// either date is left out, and those tests must come before the dereferences.
template <class A>
bool within(const A& a, const PVActivityTexts::Month& m) {
    return a.DATE_INI() && a.DATE_FIN() && *a.DATE_INI() >= m.first && *a.DATE_FIN() <= m.last;
}

}  // namespace

mobile::Query PVActivityHistory::closedQuery(const std::string& pdvKey, const mobile::Date& first, const mobile::Date& last) {
    return partnerActivities(pdvKey, first, last);
}

mobile::Query PVActivityHistory::finishedOpenQuery(const std::string& pdvKey, const mobile::Date& first,
                                                   const mobile::Date& last) {
    // The partner and date criteria are read back and joined with the status, so the query handed
    // out still keeps to the range. The dereference relies on partnerActivities having set
    // criteria.
    mobile::Query finished = partnerActivities(pdvKey, first, last);
    finished.where(*finished.testCriteria() && mobile::TestCriteria::equal("STATUS", std::string("E0003")));
    return finished;
}

// month0 counts from 1, like the month of mobile::Date: viewDidLoad passes date().month()
// unchanged. Day 1 is enough because historyMonths looks at the year and month alone.
QList<PVActivityHistory::MonthItems> PVActivityHistory::createContentArray(const QString& pdvKey, int year, int month0) {
    const std::string key = pdvKey.toStdString();
    const QList<PVActivityTexts::Month> months = PVActivityTexts::historyMonths(mobile::Date(year, month0, 1));
    QList<MonthItems> meses;
    if (months.isEmpty()) return meses;
    // One read per table covers the whole window, and the months are then filled in memory. For a
    // day in July the range is 1 March to 30 June.
    const auto closedRows = SUP_MIRVOACTVT_CLOSED::findWithQuery(closedQuery(key, months.front().first, months.back().last));
    const auto openRows = SUP_MIRVOACTVT_ACTIVE::findWithQuery(finishedOpenQuery(key, months.front().first, months.back().last));
    for (const PVActivityTexts::Month& month : months) {
        MonthItems entry{month.month, {}};
        for (const auto& closed : closedRows)
            if (within(*closed, month))
                entry.items << Item{std::make_shared<ZActivityRef>(
                                        ZActivityRef{closed, QString::fromStdString(closed->ACTVT_ID()), false, std::nullopt}),
                                    PVActivityTexts::activityRow(optionalText(closed->ACTVT_DESC()), closed->DATE_INI())};
        for (const auto& open : openRows)
            if (within(*open, month))
                entry.items << Item{std::make_shared<ZActivityRef>(ZActivityRef{open, QString::fromStdString(open->ACTVT_ID()),
                                                                                true, optionalText(open->STATUS())}),
                                    PVActivityTexts::activityRow(optionalText(open->ACTVT_DESC()), open->DATE_INI())};
        // A month without activities is appended too, so its header still appears.
        meses << entry;
    }
    return meses;
}

void PVActivityHistory::viewDidLoad() {
    ZPDVGeneric::viewDidLoad();
    // The months are those of the day the panel opened on, also when a later run reads them again.
    const auto now = mobile::DateTime::fromSystemTime(mobile::Clock::current().now());
    // The reader captures plain values, so it needs nothing from the panel while it runs off the
    // main thread.
    meses_.load(
        [key = pdvKey(), year = now.date().year(), month = now.date().month()] { return createContentArray(key, year, month); });
}

void PVActivityHistory::viewWillAppear(bool animated) {
    ZPDVGeneric::viewWillAppear(animated);
    setTitle(kTitle);
    ShellNavigation::record(this, pdvKey());
}

int PVActivityHistory::numberOfSections(kit::TableView*) { return static_cast<int>(meses().size()); }

int PVActivityHistory::numberOfRowsInSection(kit::TableView*, int section) {
    // value() yields an empty month for a section outside the model, giving 0 rows where at()
    // would fail.
    return static_cast<int>(meses().value(section).items.size());
}

int PVActivityHistory::heightForHeaderInSection(kit::TableView*, int) { return 40; }

QWidget* PVActivityHistory::viewForHeaderInSection(kit::TableView*, int section) {
    return PVPanelCells::flatHeader(PVActivityTexts::monthName(meses().value(section).mes), 40);
}

kit::TableViewCell* PVActivityHistory::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    const Item item = meses().value(indexPath.section).items.value(indexPath.row);
    PVPanelCells::styleTitle(cell, item.text);
    return cell;
}

void PVActivityHistory::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // A copy, so the activity reference stays alive even if a later read replaces the model while
    // the detail is being opened.
    const Item item = meses().value(indexPath.section).items.value(indexPath.row);
    if (!item.activity || !item.activity->object) return;
    const ShellScreens& screens = ShellScreens::shared();
    // An unset activity hook gives an empty ActivityScreens, which then takes the same path as a
    // result without a detail: a log entry, and the panel stays.
    ActivityScreens opened =
        screens.activity ? screens.activity(*item.activity, 0, nullptr, rootViewController()) : ActivityScreens{};
    if (!opened.detail) {
        MLOG_INFO("El detalle de actividad no está disponible.");
        return;
    }
    if (opened.setFromHistory) opened.setFromHistory(true);
    setBackAct(true);
    ShellNavigation::record(opened.detail, item.activity->id);
    if (kit::NavigationController* stack = navigationController()) ShellViews::fadePush(stack, opened.detail);
}
