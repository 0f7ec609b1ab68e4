/*
 * Shows a planned activity as a table with a partner section and a section of action rows. The
 * heading texts are read through heading_ and the table is reloaded when they are shown, while the
 * action rows are worked out from item_ whenever they are needed. Buttons and row selection both
 * end in perform, which calls the delegate or opens the time picker. Changing the end updates
 * item_ first, and durationInterval is computed from those same times.
 */
#include "app/agenda/ZContentPopOverController.h"

#include "SUP_MIRVOACTVT_TYPE_CUST.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVORESELLER.h"
#include "app/agenda/PlannerGeometry.h"
#include "app/common/ButtonTexts.h"
#include "app/common/RowOrder.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "foundation/Dates.h"
#include "kit/alert/AlertView.h"
#include "kit/controls/DatePicker.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>

namespace {

QDateTime contentToQt(const mobile::DateTime& t) {
    return QDateTime(QDate(t.date().year(), t.date().month(), t.date().day()), QTime(t.time().hour(), t.time().minute()));
}

}  // namespace

ZContentPopOverController::ZContentPopOverController(kit::TableViewStyle style, WeekEntry item, int, QObject* parent)
    : kit::TableViewController(style, parent), item_(std::move(item)) {
    // The heading can arrive before the view exists, and then there is no table to reload. The
    // check also keeps this callback from asking for the table too early.
    heading_.onShown([this](const Heading&) {
        if (isViewLoaded()) tableView()->reloadData();
    });
    heading_.followSynchronizations({"MIRVO"});
}

// Works from the three keys alone and touches no member of the controller. A key that finds
// nothing leaves its text empty.
ZContentPopOverController::Heading ZContentPopOverController::readHeading(const std::string& type, const std::string& role,
                                                                          const std::string& partner) {
    Heading heading;
    // An empty type gives no text even if a record is found under the empty key.
    if (const auto found = SUP_MIRVOACTVT_TYPE_CUST::findByPrimaryKey(type); found && !type.empty())
        heading.typeText = QString::fromStdString(found->ACTVT_TY_DESC());
    if (role == plannercodes::kZPDV) {
        if (const auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(partner))
            heading.partnerNumber = QString::fromStdString(head->PDV_KEY());
    } else if (const auto reseller = SUP_MIRVORESELLER::findByPrimaryKey(partner)) {
        heading.partnerNumber = QString::fromStdString(reseller->RESLLER_NUM());
    }
    return heading;
}

bool ZContentPopOverController::puedeModificar() const { return !item_.activity.closedObject && item_.activity.modifiable; }

void ZContentPopOverController::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    // The 300 is also the y at which the picker is placed, so this size, the one restored on
    // closing and the picker's position must change together.
    setPreferredContentSize(QSize(250, puedeModificar() ? 300 : 220));
    tableView()->setSeparatorColor(Qt::transparent);
    tableView()->setScrollEnabled(false);
    const auto& a = item_.activity;
    // The three keys are captured as copies, so the read does not depend on item_ or on this
    // controller.
    heading_.load([type = a.type, role = a.bpRol, partner = a.bpNumber] { return readHeading(type, role, partner); });
}

// The empty result for an unknown section equals no Section value, so comparisons with it simply
// fail: such a section has no rows and ignores selection.
std::optional<ZContentPopOverController::Section> ZContentPopOverController::sectionAt(int section) {
    return rows::at(kSections, section);
}

int ZContentPopOverController::numberOfSections(kit::TableView*) { return rows::count(kSections); }

int ZContentPopOverController::numberOfRowsInSection(kit::TableView*, int section) {
    const auto s = sectionAt(section);
    if (!s) return 0;
    return *s == Section::Partner ? 1 : static_cast<int>(entries().size());
}

int ZContentPopOverController::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // 80 holds the two labels of 40 that configureCell stacks; an action row holds a button of 40
    // and a gap of 5.
    return sectionAt(indexPath.section) == Section::Partner ? 80 : 45;
}

int ZContentPopOverController::heightForHeaderInSection(kit::TableView*, int) { return 0; }
int ZContentPopOverController::heightForFooterInSection(kit::TableView*, int) { return 0; }

// Row count, titles, cells and selection all use this list, so an index means the same action in
// each of them as long as item_ does not change in between. The order matters too: the two
// changing actions stand last so that they can be cut off the end.
std::vector<ZContentPopOverController::Entry> ZContentPopOverController::entries() const {
    const auto& a = item_.activity;
    const QString verActividad = QStringLiteral("Ver Actividad");
    // Without partner detail the first row opens the activity too.
    std::vector<Entry> all{
        a.partnerDetail ? Entry{Accion::Navegar, QStringLiteral("Información General")}
                        : Entry{Accion::VerActividad, verActividad},
        {Accion::VerActividad, verActividad},
        {Accion::Planificacion, a.category == plannercodes::kManualCreation ? QStringLiteral("Eliminar Actividad")
                                                                            : QStringLiteral("Cancelar Planificación")},
        {Accion::Duracion, QStringLiteral("Modificar duración")},
    };
    // A closed or fixed activity keeps only its detail rows.
    const std::size_t shown = puedeModificar() ? all.size() : (a.partnerDetail ? 2 : 1);
    all.resize(shown);
    return all;
}

// The one place where an action is carried out, so a button and its row cannot drift apart.
void ZContentPopOverController::perform(Accion accion) {
    switch (accion) {
        case Accion::Navegar:
            actionNavigate();
            break;
        case Accion::VerActividad:
            actionActivity();
            break;
        case Accion::Planificacion:
            actionCDPlan();
            break;
        case Accion::Duracion:
            actionUpdateEndDate();
            break;
    }
}

QStringList ZContentPopOverController::rowTitles() const {
    QStringList titles;
    for (const Entry& e : entries()) titles << e.title;
    return titles;
}

kit::TableViewCell* ZContentPopOverController::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // A new cell is built on every call, so the labels and buttons added to it never pile up on
    // earlier ones.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    configureCell(cell, indexPath);
    return cell;
}

void ZContentPopOverController::configureCell(kit::TableViewCell* cell, const kit::IndexPath& indexPath) {
    if (sectionAt(indexPath.section) == Section::Partner) {
        int y = 0;
        // The type is on top and the partner's number below; either label stays blank while its
        // text is empty.
        for (const QString& text : {typeText(), partnerNumber()}) {
            auto* l = new QLabel(text, cell);
            l->setGeometry(10, y, 250, 40);
            QFont f = l->font();
            f.setPixelSize(18);
            l->setFont(f);
            y += 40;
        }
        return;
    }
    const auto entry = rows::at(entries(), indexPath.row);
    // A row without an entry stays an empty cell.
    if (!entry) return;
    ZUIButton* b = ZColorSelector::createFlatButton(cell);
    b->setGeometry(10, 0, 230, 40);
    b->setTitle(entry->title);
    // The action is captured by value because entry ends with this function, while the button can
    // be pressed much later.
    b->addTarget([this, accion = entry->accion](kit::Control*) { perform(accion); }, kit::ControlEvent::TouchUpInside, this);
}

void ZContentPopOverController::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // The partner row only informs, so selecting it does nothing.
    if (sectionAt(indexPath.section) != Section::Actions) return;
    // A row does what its button shows.
    if (const auto entry = rows::at(entries(), indexPath.row)) perform(entry->accion);
}

void ZContentPopOverController::actionNavigate() {
    auto* d = delegate_.get();
    // Without a role there is no telling which detail to open, so nothing happens.
    if (!d || item_.activity.bpRol.empty()) return;
    if (item_.activity.bpRol == plannercodes::kZPDV)
        d->navigateToPDV(item_);
    else
        d->navigateToDIST(item_);
}

void ZContentPopOverController::actionActivity() {
    if (auto* d = delegate_.get()) d->navigateToActivity(item_, true);
}

// A closed activity or one in the final status gets a notice and the delegate is not called. The
// alert has a single button and no delegate, as no answer is needed. Otherwise the request goes
// straight on, with no question asked here, for manual activities as well.
void ZContentPopOverController::actionCDPlan() {
    if (item_.activity.closedObject || item_.activity.status == plannercodes::kStatusFinal) {
        kit::AlertView alert(QStringLiteral("Mensaje"), kFinalizada, nullptr, ButtonTexts::kAceptar);
        alert.show();
        return;
    }
    if (auto* d = delegate_.get()) d->deletePlanification(item_);
}

// An activity without a start gives an invalid QDateTime, and dateChange then applies no lower
// bound.
QDateTime ZContentPopOverController::minimumEnd() const {
    const auto start = PlannerGeometry::startOf(item_.activity);
    return start ? contentToQt(PlannerGeometry::addSeconds(*start, 1200)) : QDateTime();
}

// The day is taken from the current end, not from the start. Without an end there is no upper
// bound.
QDateTime ZContentPopOverController::maximumEnd() const {
    const auto end = PlannerGeometry::endOf(item_.activity);
    return end ? contentToQt(mobile::DateTime(end->date(), mobile::Time(23, 55, 0))) : QDateTime();
}

void ZContentPopOverController::actionUpdateEndDate() {
    // open_ decides between opening and closing. The picker is found among the view's children by
    // its tag, and both picker_ and open_ are reset so that the next press builds a new one.
    if (open_) {
        for (auto* w : view()->findChildren<QWidget*>())
            if (w->property("tag").toInt() == kPickerTag) w->deleteLater();
        picker_ = nullptr;
        setPreferredContentSize(QSize(250, 300));
        open_ = false;
        return;
    }
    setPreferredContentSize(QSize(250, 500));
    open_ = true;
    picker_ = new kit::DatePicker(view());
    picker_->setProperty("tag", kPickerTag);
    picker_->setGeometry(0, 300, 320, 320);
    picker_->setMinuteInterval(5);
    picker_->setDatePickerMode(kit::DatePicker::Mode::Time);
    const auto end = PlannerGeometry::endOf(item_.activity);
    // An activity without an end starts the picker at the current time.
    picker_->setDate(end ? contentToQt(*end) : foundation::currentDate());
    picker_->setMinimumDate(minimumEnd());
    // The end stays on its day: past midnight the block would turn negative.
    picker_->setMaximumDate(maximumEnd());
    picker_->addTarget([this](kit::Control*) { dateChange(picker_->date()); }, kit::ControlEvent::ValueChanged, this);
    picker_->show();
}

// A closed activity or an invalid date changes nothing. Otherwise the choice is held between the
// bounds, the upper one applied last, and its minutes are cut to a multiple of 5: 12:58 becomes
// 12:55.
void ZContentPopOverController::dateChange(const QDateTime& chosen) {
    if (item_.activity.closedObject || !chosen.isValid()) return;
    QDateTime end = chosen;
    if (const QDateTime min = minimumEnd(); min.isValid() && end < min) end = min;
    if (const QDateTime max = maximumEnd(); max.isValid() && end > max) end = max;
    const mobile::DateTime value(mobile::Date(end.date().year(), end.date().month(), end.date().day()),
                                 mobile::Time(end.time().hour(), end.time().minute() / 5 * 5, 0));
    // End and status are set before the delegate is called, because it receives item_ itself and
    // durationInterval must already give the new length.
    item_.activity.dateFin = value.date();
    item_.activity.timeFin = value.time();
    item_.activity.status = plannercodes::kStatusPlani;
    // The agenda writes the plan on the planner's queue and resizes the block to durationInterval().
    if (auto* d = delegate_.get()) d->changeEnd(item_, value);
}

// Turns the planned time into a length of 7 for each full 5 minutes: 09:00 to 10:00 gives 60 / 5 *
// 7 = 84, and 33 minutes count as 6 steps, 42. Only the times are compared, not the dates, so an
// end earlier in the day than the start gives 0, as does a missing time.
double ZContentPopOverController::durationInterval() const {
    const auto& a = item_.activity;
    if (!a.timeIni || !a.timeFin) return 0;
    const int minutes = (a.timeFin->hour() * 60 + a.timeFin->minute()) - (a.timeIni->hour() * 60 + a.timeIni->minute());
    return std::max(0, minutes) / 5 * 7.0;
}
