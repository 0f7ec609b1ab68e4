/*
 * Keeps a month table and a year table in one placeholder and shows one of them at a time. install
 * must come first, as replace uses the placeholder and the control unchecked. takeMonths decides
 * whether a read calls for new tables and hands them to replace, while a tap on the control goes
 * to change, which flips the existing pair. The current table is not stored: shown derives it from
 * the widgets.
 */
#include "app/dashboardbase/CuentaResultadoTables.h"

#include "app/common/RowOrder.h"
#include "app/dashboardbase/DISTCuentaResultadoRules.h"
#include "foundation/Dates.h"
#include "kit/controller/ViewController.h"
#include "kit/controller/ViewTransition.h"
#include "kit/controls/Control.h"
#include "kit/controls/SegmentedControl.h"

#include <QWidget>

void CuentaResultadoTables::install(QWidget* view, const QRect& placeHolder, const QRect& segments, QObject* context) {
    placeHolder_ = new QWidget(view);
    placeHolder_->setGeometry(placeHolder);
    QStringList titles;
    for (const Segment segment : kSegments) titles << (segment == Segment::Mes ? QStringLiteral("Mes") : QStringLiteral("Año"));
    segments_ = new kit::SegmentedControl(titles, view);
    segments_->setGeometry(segments);
    segments_->addTarget([this](kit::Control*) { change(segments_->selectedSegmentIndex()); }, kit::ControlEvent::ValueChanged,
                         context);
    segments_->raise();
}

void CuentaResultadoTables::replace(kit::ViewController* dashboard, kit::ViewController* month, kit::ViewController* year,
                                    bool keepShown) {
    // Read before the old tables are deleted below, since afterwards nothing tells which kind was
    // showing.
    const bool yearShown = keepShown && shown() && shown() == year_.data();
    for (QPointer<kit::ViewController>* old : {&month_, &year_}) {
        if (!*old) continue;
        (*old)->removeFromParentViewController();
        delete old->data();
    }
    month_ = month;
    year_ = year;
    for (kit::ViewController* table : {month, year}) {
        dashboard->addChildViewController(table);
        table->view()->setParent(placeHolder_);
        table->view()->setGeometry(placeHolder_->rect());
        // Both start hidden, so shown() is null until show() runs, and a change() reached from
        // setting the segment would return early.
        table->view()->hide();
    }
    segments_->setSelectedSegmentIndex(rows::indexOf(kSegments, yearShown ? Segment::Anio : Segment::Mes));
    show(yearShown ? year : month);
}

kit::ViewController* CuentaResultadoTables::shown() const {
    // isHidden tells whether the table itself was hidden, so the answer holds even while the
    // dashboard is off screen, where isVisible would be false.
    for (kit::ViewController* t : {month_.data(), year_.data()})
        if (t && t->isViewLoaded() && placeHolder_ && t->view()->parentWidget() == placeHolder_ && !t->view()->isHidden())
            return t;
    return nullptr;
}

void CuentaResultadoTables::change(int segment) {
    const auto chosen = rows::at(kSegments, segment);
    if (!chosen) return;
    const bool mes = chosen == Segment::Mes;
    kit::ViewController* next = mes ? month_.data() : year_.data();
    kit::ViewController* current = mes ? year_.data() : month_.data();
    // The table to leave must be the one showing. A tap on the month segment with the month shown
    // makes the year current, which shown() does not match, so nothing flips.
    if (!next || !current || shown() != current) return;
    const auto kind = mes ? kit::ViewTransition::Kind::FlipFromRight : kit::ViewTransition::Kind::FlipFromLeft;
    // Guarded pointers, because replace may delete either table before the transition runs the
    // step.
    QPointer<kit::ViewController> from(current), to(next);
    kit::ViewTransition::transition(placeHolder_, kind, 1.0, [from, to] {
        if (from) hide(from);
        // Shown again, the table reloads its figures.
        if (to) show(to);
    });
}

void CuentaResultadoTables::takeMonths(kit::ViewController* dashboard, const LatestMonths& read, QString& month, QString& year,
                                       const std::function<std::pair<kit::ViewController*, kit::ViewController*>()>& make) {
    const QString hadMonth = month, hadYear = year;
    month = monthToShow(read.month, month);
    year = monthToShow(read.yearToDate, year);
    // True when tables exist and this is no new appearance. Months still at 202403 then keep both
    // tables, while a move of the month to 202404 remakes both and keeps the kind shown.
    const bool again = !appearing_ && month_;
    if (again && month == hadMonth && year == hadYear) return;
    appearing_ = false;
    const auto [monthTable, yearTable] = make();
    replace(dashboard, monthTable, yearTable, again);
}

QString CuentaResultadoTables::monthToShow(const std::optional<std::string>& latest, const QString& had) {
    return DISTCuentaResultadoRules::monthToShow(latest, had, foundation::today());
}

// Wraps the hiding in the controller's begin and end calls, which must stay paired; show does the
// same the other way.
void CuentaResultadoTables::hide(kit::ViewController* table) {
    table->beginAppearanceTransition(false, false);
    table->view()->hide();
    table->endAppearanceTransition();
}

void CuentaResultadoTables::show(kit::ViewController* table) {
    table->beginAppearanceTransition(true, false);
    table->view()->show();
    table->view()->raise();
    table->endAppearanceTransition();
}
