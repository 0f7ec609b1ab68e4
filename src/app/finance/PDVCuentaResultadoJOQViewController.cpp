#include "app/finance/PDVCuentaResultadoJOQViewController.h"

#include "app/common/Utils.h"
#include "app/dashboards/CuentaResultadoTables.h"
#include "app/finance/FinanceData.h"
#include "app/finance/PDVCuentaResultadoJOQView.h"
#include "foundation/Dates.h"
#include "kit/controller/ViewTransition.h"
#include "kit/controls/SegmentedControl.h"
#include "mobile/log/Logger.h"

#include <QDateTime>
#include <QTimeZone>

#include <exception>

namespace pdv_cuenta_detail {

std::function<QDate()>& today() {
    static std::function<QDate()> f;
    return f;
}

QDate now() {
    if (today()) return today()();
    return foundation::today();
}

QString latest(bool yearToDate, const QString& key, const QString& had) {
    std::optional<std::string> found;
    try {
        found = FinanceData::ultimoMes(yearToDate, key.toStdString());
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudo leer el último mes de la cuenta de resultados: %@", e.what());
    }
    const QString month = DISTCuentaResultadoRules::monthToShow(found, had, now());
    if (!found && had.isEmpty()) MLOG_INFO("%@", month.toStdString());
    return month;
}

}  // namespace pdv_cuenta_detail

PDVCuentaResultadoJOQViewController::PDVCuentaResultadoJOQViewController(const QString& codDistrib, QObject* parent)
    : CuadroMandoViewController(parent), idPdV_(codDistrib) {}

PDVCuentaResultadoJOQViewController::~PDVCuentaResultadoJOQViewController() = default;

void PDVCuentaResultadoJOQViewController::setToday(std::function<QDate()> today) {
    pdv_cuenta_detail::today() = std::move(today);
}

PDVCuentaResultadoJOQView* PDVCuentaResultadoJOQViewController::distribuidorVC() const { return month_; }

PDVCuentaResultadoJOQACCUMView* PDVCuentaResultadoJOQViewController::distribuidorACCUMVC() const {
    return qobject_cast<PDVCuentaResultadoJOQACCUMView*>(year_.data());
}

kit::SegmentedControl* PDVCuentaResultadoJOQViewController::ibSegControl() {
    loadViewIfNeeded();
    return segments_;
}

PDVCuentaResultadoJOQView* PDVCuentaResultadoJOQViewController::shownTable() const {
    for (PDVCuentaResultadoJOQView* t : {month_.data(), year_.data()})
        if (t && t->isViewLoaded() && placeHolder_ && t->view()->parentWidget() == placeHolder_ && !t->view()->isHidden())
            return t;
    return nullptr;
}

void PDVCuentaResultadoJOQViewController::addChrome() {
    placeHolder_ = new QWidget(view());
    placeHolder_->setGeometry(10, 54, 1004, 694);
    segments_ = new kit::SegmentedControl({QStringLiteral("Mes"), QStringLiteral("Año")}, view());
    segments_->setGeometry(804, 7, 210, 30);
    segments_->addTarget([this](kit::Control*) { changeView(segments_->selectedSegmentIndex()); },
                         kit::ControlEvent::ValueChanged, this);
    segments_->raise();
}

void PDVCuentaResultadoJOQViewController::checkLastMonthData() {
    codigmes_ = pdv_cuenta_detail::latest(false, idPdV_, codigmes_);
}

void PDVCuentaResultadoJOQViewController::checkLastMonthDataACCUM() {
    codigmesACCUM_ = pdv_cuenta_detail::latest(true, idPdV_, codigmesACCUM_);
}

void PDVCuentaResultadoJOQViewController::viewDidAppear(bool animated) {
    CuadroMandoViewController::viewDidAppear(animated);
    if (leaving()) return;
    checkLastMonthData();
    checkLastMonthDataACCUM();
    for (QPointer<PDVCuentaResultadoJOQView>* old : {&month_, &year_}) {
        if (*old) {
            (*old)->removeFromParentViewController();
            delete old->data();
        }
    }
    month_ = new PDVCuentaResultadoJOQView(idPdV_, codigmes_);
    year_ = new PDVCuentaResultadoJOQACCUMView(idPdV_, codigmesACCUM_);
    for (PDVCuentaResultadoJOQView* t : {month_.data(), year_.data()}) {
        t->setDelegate(this);
        CuentaResultadoTables::place(this, t, placeHolder_);
    }
    month_->beginAppearanceTransition(true, false);
    month_->view()->show();
    month_->endAppearanceTransition();
    segments_->setSelectedSegmentIndex(0);
}

void PDVCuentaResultadoJOQViewController::changeView(int segment) {
    MLOG_INFO("%@", std::to_string(segment));
    PDVCuentaResultadoJOQView* show = segment == 0 ? month_.data() : segment == 1 ? year_.data() : nullptr;
    PDVCuentaResultadoJOQView* hide = segment == 0 ? year_.data() : month_.data();
    if (!show || !hide || shownTable() != hide) return;
    const auto kind = segment == 0 ? kit::ViewTransition::Kind::FlipFromRight : kit::ViewTransition::Kind::FlipFromLeft;
    kit::ViewTransition::transition(placeHolder_, kind, 1.0, [hide, show] {
        CuentaResultadoTables::hide(hide);
        // Shown again, the table reloads its figures.
        CuentaResultadoTables::show(show);
    });
}

void PDVCuentaResultadoJOQViewController::leave(bool animated, bool chain, void (CuadroDeMandoDelegate::*next)()) {
    kit::Weak<CuadroDeMandoDelegate> owner(delegate());
    leaveFor(animated, chain, [owner, next] {
        if (auto* o = owner.get()) (o->*next)();
    });
}

void PDVCuentaResultadoJOQViewController::llamarAlDelegadoInfGeneral() {
    leave(true, false, &CuadroDeMandoDelegate::metodoDelegadoInfGeneral);
}
void PDVCuentaResultadoJOQViewController::llamarAlDelegadoAgrupacionMarca() {
    leave(true, false, &CuadroDeMandoDelegate::metodoDelegadoDistribuidorMarca);
}
void PDVCuentaResultadoJOQViewController::metodoDelegadoInfGeneral() {
    leave(false, false, &CuadroDeMandoDelegate::metodoDelegadoInfGeneral);
}
void PDVCuentaResultadoJOQViewController::metodoDelegadoActividades() {
    leave(false, false, &CuadroDeMandoDelegate::metodoDelegadoActividades);
}
void PDVCuentaResultadoJOQViewController::metodoDelegadoAAEE() { leave(false, true, &CuadroDeMandoDelegate::metodoDelegadoAAEE); }
void PDVCuentaResultadoJOQViewController::metodoDelegadoCondiciones() {
    leave(false, true, &CuadroDeMandoDelegate::metodoDelegadoCondiciones);
}
void PDVCuentaResultadoJOQViewController::metodoDelegadoInstalaciones() {
    leave(false, true, &CuadroDeMandoDelegate::metodoDelegadoInstalaciones);
}
void PDVCuentaResultadoJOQViewController::metodoDelegadoInformacionVentas() {
    leave(false, true, &CuadroDeMandoDelegate::metodoDelegadoInformacionVentas);
}
void PDVCuentaResultadoJOQViewController::metodoDelegadoInformacionSalidas() {
    leave(false, true, &CuadroDeMandoDelegate::metodoDelegadoInformacionSalidas);
}
void PDVCuentaResultadoJOQViewController::metodoDelegadoInformacionVentasPorCliente() {
    leave(false, false, &CuadroDeMandoDelegate::metodoDelegadoInformacionVentasPorCliente);
}
void PDVCuentaResultadoJOQViewController::metodoDelegadoCuentasResultado() {
    leave(false, true, &CuadroDeMandoDelegate::metodoDelegadoCuentasResultado);
}
