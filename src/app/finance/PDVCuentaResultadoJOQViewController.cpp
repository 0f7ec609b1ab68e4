/*
 * Looks up the latest month and latest year-to-date month stored for one point of sale, builds a
 * table for each and swaps them by segment. Control runs from viewDidAppear, through the read
 * handed to months_, to monthsRead, which passes the result to tables_ with a factory for new
 * tables. The tables call back through the delegate methods at the end, which all go through
 * leave() to the dashboard's own delegate. codigmes_ and codigmesACCUM_ link the two halves:
 * takeMonths receives them and the factory reads them.
 */
#include "app/finance/PDVCuentaResultadoJOQViewController.h"

#include "app/common/Utils.h"
#include "app/finance/FinanceData.h"
#include "app/finance/PDVCuentaResultadoJOQView.h"
#include "mobile/log/Logger.h"

#include <QDateTime>
#include <QTimeZone>

namespace {
namespace FILE_LOCAL {

std::optional<std::string> latest(bool yearToDate, const std::string& key) { return FinanceData::ultimoMes(yearToDate, key); }

}  // namespace FILE_LOCAL
}  // namespace

PDVCuentaResultadoJOQViewController::PDVCuentaResultadoJOQViewController(const QString& codDistrib, QObject* parent)
    : CuadroMandoViewController(parent),
      idPdV_(codDistrib),
      months_(this, "del último mes de la cuenta de resultados", ReadFailure::toldByScreen()) {
    // The handler is in place before viewDidAppear can start a read, so the first result already
    // has somewhere to go.
    months_.onShown([this](const CuentaResultadoTables::LatestMonths& read) { monthsRead(read); });
    months_.followSynchronizations({"MIRVO"});
}

PDVCuentaResultadoJOQViewController::~PDVCuentaResultadoJOQViewController() = default;

PDVCuentaResultadoJOQView* PDVCuentaResultadoJOQViewController::distribuidorVC() const {
    // The cast gives null for a null pointer or for a controller of another class, so callers must
    // check the result.
    return qobject_cast<PDVCuentaResultadoJOQView*>(tables_.month());
}

PDVCuentaResultadoJOQACCUMView* PDVCuentaResultadoJOQViewController::distribuidorACCUMVC() const {
    return qobject_cast<PDVCuentaResultadoJOQACCUMView*>(tables_.year());
}

kit::SegmentedControl* PDVCuentaResultadoJOQViewController::ibSegControl() {
    loadViewIfNeeded();
    return tables_.segments();
}

// The year-to-date class derives from PDVCuentaResultadoJOQView, so this one cast succeeds for
// either table.
PDVCuentaResultadoJOQView* PDVCuentaResultadoJOQViewController::shownTable() const {
    return qobject_cast<PDVCuentaResultadoJOQView*>(tables_.shown());
}

void PDVCuentaResultadoJOQViewController::addChrome() {
    // The right edges line up: 10 + 1004 and 804 + 210 both give x 1014. The second rectangle ends
    // at y 37, clear of the first, which starts at 54.
    tables_.install(view(), QRect(10, 54, 1004, 694), QRect(804, 7, 210, 30), this);
}

void PDVCuentaResultadoJOQViewController::viewDidAppear(bool animated) {
    CuadroMandoViewController::viewDidAppear(animated);
    // Tested after the base call, so that a screen already on its way out starts no read.
    if (leaving()) return;
    tables_.appearing();
    // The closure holds its own copy of the key and not this, so the read touches no member of the
    // screen.
    loadBehindOverlay(months_, [key = idPdV_.toStdString()] {
        return CuentaResultadoTables::LatestMonths{FILE_LOCAL::latest(false, key), FILE_LOCAL::latest(true, key)};
    });
}

void PDVCuentaResultadoJOQViewController::monthsRead(const CuentaResultadoTables::LatestMonths& read) {
    // A read can end after leaving has begun; its result is then dropped and no tables are built.
    if (leaving()) return;
    // The factory reads both month members when it is called, not when it is made, so the tables
    // get the values held at that moment. Each has its delegate set before it is handed back.
    tables_.takeMonths(this, read, codigmes_, codigmesACCUM_, [this]() -> std::pair<kit::ViewController*, kit::ViewController*> {
        auto* month = new PDVCuentaResultadoJOQView(idPdV_, codigmes_);
        auto* year = new PDVCuentaResultadoJOQACCUMView(idPdV_, codigmesACCUM_);
        month->setDelegate(this);
        year->setDelegate(this);
        return {month, year};
    });
}

void PDVCuentaResultadoJOQViewController::changeView(int segment) {
    MLOG_INFO("%@", std::to_string(segment));
    tables_.change(segment);
}

// The closure captures the owner weakly and not this, so the notice does not depend on the screen
// still existing, and it is skipped if the owner has gone. The member pointer lets every
// destination share this one path.
void PDVCuentaResultadoJOQViewController::leave(bool animated, bool chain, void (CuadroDeMandoDelegate::*next)()) {
    kit::Weak<CuadroDeMandoDelegate> owner(delegate());
    leaveFor(animated, chain, [owner, next] {
        if (auto* o = owner.get()) (o->*next)();
    });
}

void PDVCuentaResultadoJOQViewController::llamarAlDelegadoInfGeneral() {
    leave(true, false, &CuadroDeMandoDelegate::metodoDelegadoInfGeneral);
}
// The owner's method has a different name here: metodoDelegadoDistribuidorMarca.
void PDVCuentaResultadoJOQViewController::llamarAlDelegadoAgrupacionMarca() {
    leave(true, false, &CuadroDeMandoDelegate::metodoDelegadoDistribuidorMarca);
}
// Reaches the same owner method as llamarAlDelegadoInfGeneral, but without animation.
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
// Passes chain as false, unlike the sales and Salidas destinations above.
void PDVCuentaResultadoJOQViewController::metodoDelegadoInformacionVentasPorCliente() {
    leave(false, false, &CuadroDeMandoDelegate::metodoDelegadoInformacionVentasPorCliente);
}
void PDVCuentaResultadoJOQViewController::metodoDelegadoCuentasResultado() {
    leave(false, true, &CuadroDeMandoDelegate::metodoDelegadoCuentasResultado);
}
