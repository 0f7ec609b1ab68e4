/*
 * Draws a table with a section per month and opens an alert's detail on a tap. Section and row
 * counts and header titles come from meses_, while a tap looks its alert up in months_, a separate
 * array of four slots. The two must therefore be handed over in the same order for a row to open
 * the right alert. setMeses redraws a loaded table; setMonthAlerts only stores, as nothing drawn
 * depends on it.
 */
#include "app/alerts/ZAlertHistory.h"

#include "app/alerts/AlertLookups.h"
#include "app/alerts/AlertRowCell.h"
#include "app/alerts/AlertRules.h"
#include "app/alerts/AlertSheetFrames.h"
#include "app/alerts/FormSheets.h"
#include "app/alerts/ZAlertDetail.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/OptionalText.h"
#include "app/common/ZColorSelector.h"
#include "kit/controls/Label.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>

ZAlertHistory::ZAlertHistory(const QString& bpNumber, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Grouped, parent), bpNumber_(bpNumber) {
    tableView()->setBackgroundView(new QWidget);
}

// No value at all gives a table without sections. Before the view is loaded the months are just
// kept for the first drawing.
void ZAlertHistory::setMeses(std::optional<QList<Month>> meses) {
    meses_ = std::move(meses);
    if (isViewLoaded()) tableView()->reloadData();
}

void ZAlertHistory::setMonthAlerts(int section, std::optional<mobile::ObjectList<SUP_MIRVOALERT_ACTIVE>> alerts) {
    // Only sections 0 to 3 have a slot; a list for any other section is dropped silently. Passing
    // no list clears the slot.
    if (section >= 0 && section < static_cast<int>(months_.size()))
        months_[static_cast<std::size_t>(section)] = std::move(alerts);
}

std::optional<QString> ZAlertHistory::getMonthString(int month) {
    static const QStringList names = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                      "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    // Month 1 reads index 0, "Enero", and 12 reads index 11, "Diciembre". 0, the default of
    // Month::mes, and 13 give no name, which the section header shows as an empty title.
    if (month < 1 || month > 12) return std::nullopt;
    return names.at(month - 1);
}

// Also stores the year as a side effect, so year() reports that of the last date passed. 15 March
// 2024 returns 3 and leaves 2024 in year_; an invalid QDate gives 0 for both.
int ZAlertHistory::getDatMonth(const QDate& date) {
    year_ = date.year();
    return date.month();
}

int ZAlertHistory::numberOfSections(kit::TableView*) { return meses_ ? static_cast<int>(meses_->size()) : 0; }

int ZAlertHistory::numberOfRowsInSection(kit::TableView*, int section) {
    if (!meses_ || section >= meses_->size()) return 0;
    const auto& items = meses_->at(section).items;
    // A month with a missing or empty list still takes one row, so its header never stands alone;
    // three alerts give three rows.
    return items && !items->empty() ? static_cast<int>(items->size()) : 1;
}

int ZAlertHistory::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return 60; }

int ZAlertHistory::heightForHeaderInSection(kit::TableView*, int) { return 60; }

QWidget* ZAlertHistory::viewForHeaderInSection(kit::TableView*, int section) {
    auto* header = new CustomFlatHeader;
    if (meses_ && section < meses_->size())
        header->titleLabel()->setText(getMonthString(meses_->at(section).mes).value_or(QString()));
    return header;
}

kit::TableViewCell* ZAlertHistory::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) {
    // The rows are built empty; setCellFieldTitle is the form one alert's row would take.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Subtitle, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    return cell;
}

void ZAlertHistory::setCellFieldTitle(kit::TableViewCell* cell, const SUP_MIRVOALERT_ACTIVE& alert) {
    const QString expiry = AlertLookups::date(alert.EXPIRY_DATE());
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    cell->textLabel()->setText(AlertLookups::categoryDescription(alert).value_or(QString()));
    cell->detailTextLabel()->setText(expiry.isEmpty() ? QString() : QStringLiteral("Vencimiento: %1").arg(expiry));
    const auto i = AlertRules::priorityIndex(optionalText(alert.PRIORITY()));
    // On a view wider than 320 the priority label spans x 435 to 635, ending 10 before the
    // coloured bar at 645.
    const QRect frame = view()->width() > 320 ? QRect(435, 13, 200, 35) : QRect(100, 13, 200, 35);
    AlertRowCell::addLabel(cell, frame, i ? AlertRules::priorities()[static_cast<std::size_t>(*i)].text : QString(), Qt::black,
                           0);
    auto* bar = new QWidget(cell);
    bar->setGeometry(645, 7, 10, 50);
    kit::LayerStyle::of(bar)->setCornerRadius(5);
    // A priority without a colour leaves the bar's background unset.
    if (auto colour = AlertRules::priorityColour(optionalText(alert.PRIORITY())))
        kit::LayerStyle::of(bar)->setBackgroundColor(*colour);
    // Qt keeps a child added to an already visible parent hidden until it is shown.
    bar->show();
}

void ZAlertHistory::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // Sections from the fifth on have no slot in months_, so taps there do nothing.
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(months_.size())) return;
    const auto& month = months_[static_cast<std::size_t>(indexPath.section)];
    // Rows are counted from the month entry; a tap reads the month list, never beyond its end.
    if (!month || indexPath.row < 0 || indexPath.row >= static_cast<int>(month->size())) return;
    // The detail gets the alert's id and no delegate, so it reports nothing back to this table.
    auto* detail = new ZAlertDetail(month->at(static_cast<std::size_t>(indexPath.row))->ALERT_ID(), ZAlertDetail::kAALERT);
    detail->setHideButton(true);
    FormSheets::present(this, detail, AlertSheetFrames::current().sheet);
}
