#include "app/dashboards/DISTCuentaResultadoViewController.h"

#include "app/dashboards/CuentaResultadoTables.h"
#include "app/dashboards/DISTCuentaResultadoView.h"
#include "app/dashboards/DISTDashboardData.h"
#include "foundation/Dates.h"
#include "kit/controller/ViewTransition.h"
#include "kit/controls/Control.h"
#include "kit/controls/SegmentedControl.h"

namespace dist_cuenta_detail {

std::function<QDate()>& today() {
    static std::function<QDate()> clock;
    return clock;
}

QDate now() { return today() ? today()() : foundation::today(); }

}  // namespace dist_cuenta_detail

DISTCuentaResultadoViewController::DISTCuentaResultadoViewController(const QString& codDistrib, QObject* parent)
    : DISTCuadroMandoViewController(parent) {
    setDistKey(codDistrib);
}

DISTCuentaResultadoViewController::DISTCuentaResultadoViewController(const QString& codDistrib, const QString& codigMes,
                                                                     QObject* parent)
    : DISTCuentaResultadoViewController(codDistrib, parent) {
    codigmes_ = codigMes;
}

void DISTCuentaResultadoViewController::setToday(std::function<QDate()> today) { dist_cuenta_detail::today() = std::move(today); }

DISTCuentaResultadoView* DISTCuentaResultadoViewController::distribuidorVC() const { return month_; }

DISTCuentaResultadoACCUMView* DISTCuentaResultadoViewController::distribuidorACCUMVC() const {
    return qobject_cast<DISTCuentaResultadoACCUMView*>(year_.data());
}

DISTCuentaResultadoView* DISTCuentaResultadoViewController::shownTable() const {
    for (DISTCuentaResultadoView* t : {month_.data(), year_.data()})
        if (t && t->isViewLoaded() && placeHolder_ && t->view()->parentWidget() == placeHolder_ && t->view()->isVisible())
            return t;
    return nullptr;
}

void DISTCuentaResultadoViewController::addChrome() {
    DISTCuadroMandoViewController::addChrome();
    segments_ = new kit::SegmentedControl({QStringLiteral("Mes"), QStringLiteral("Año")}, view());
    segments_->setGeometry(20, 60, 200, 30);
    segments_->addTarget([this](kit::Control*) { changeView(segments_->selectedSegmentIndex()); },
                         kit::ControlEvent::ValueChanged);
    placeHolder_ = new QWidget(view());
    placeHolder_->setGeometry(10, 50, 1004, 620);
    segments_->raise();
}

void DISTCuentaResultadoViewController::checkLastMonthData() {
    codigmes_ = DISTCuentaResultadoRules::monthToShow(DISTDashboardData::latestMonth("DIST_CR_DW", distKey().toStdString()),
                                                      codigmes_, dist_cuenta_detail::now());
}

void DISTCuentaResultadoViewController::checkLastMonthDataACCUM() {
    codigmesACCUM_ =
        DISTCuentaResultadoRules::monthToShow(DISTDashboardData::latestMonth("DIST_ACCUM_AGNO_CR_DW", distKey().toStdString()),
                                              codigmesACCUM_, dist_cuenta_detail::now());
}

void DISTCuentaResultadoViewController::viewDidAppear(bool animated) {
    DISTCuadroMandoViewController::viewDidAppear(animated);
    if (leaving()) return;
    checkLastMonthData();
    checkLastMonthDataACCUM();
    for (QPointer<DISTCuentaResultadoView>* old : {&month_, &year_}) {
        if (*old) {
            (*old)->removeFromParentViewController();
            if ((*old)->isViewLoaded()) (*old)->view()->hide();
        }
    }
    month_ = new DISTCuentaResultadoView(distKey(), codigmes_);
    year_ = new DISTCuentaResultadoACCUMView(distKey(), codigmesACCUM_);
    for (DISTCuentaResultadoView* t : {month_.data(), year_.data()}) {
        t->setDashboard(this);
        CuentaResultadoTables::place(this, t, placeHolder_);
    }
    segments_->setSelectedSegmentIndex(0);
    CuentaResultadoTables::show(month_);
}

void DISTCuentaResultadoViewController::changeView(int segment) {
    DISTCuentaResultadoView* show = segment == 0 ? month_.data() : segment == 1 ? year_.data() : nullptr;
    DISTCuentaResultadoView* hide = segment == 0 ? year_.data() : month_.data();
    if (!show || !hide || shownTable() != hide) return;
    const auto kind = segment == 0 ? kit::ViewTransition::Kind::FlipFromRight : kit::ViewTransition::Kind::FlipFromLeft;
    kit::ViewTransition::transition(placeHolder_, kind, 1.0, [hide, show] {
        CuentaResultadoTables::hide(hide);
        CuentaResultadoTables::show(show);
    });
}

void DISTCuentaResultadoViewController::llamarAlDelegadoInfGeneral() {
    kit::Weak<CuadroDeMandoDelegate> owner = delegate();
    leaveFor(true, true, [owner] {
        if (auto* d = owner.get()) d->metodoDelegadoInfGeneral();
    });
}

void DISTCuentaResultadoViewController::llamarAlDelegadoAgrupacionMarca() {
    kit::Weak<CuadroDeMandoDelegate> owner = delegate();
    leaveFor(true, true, [owner] {
        if (auto* d = owner.get()) d->metodoDelegadoDistribuidorMarca();
    });
}
