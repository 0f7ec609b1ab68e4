/*
 * Runs the profit-and-loss dashboard around a pair of tables kept in tables_, one for the month
 * and one for the year to date. Each appearance reads the latest month of both entities, and
 * monthsRead() hands the result to tables_ with a factory for a new pair. The tables then load
 * their own lines through this dashboard. leaving() is tested before the read and again when its
 * result arrives, since the screen may be on its way out by then.
 */
#include "app/dashboards/DISTCuentaResultadoViewController.h"

#include "app/dashboards/DISTCuentaResultadoView.h"
#include "app/dashboards/DISTDashboardData.h"

DISTCuentaResultadoViewController::DISTCuentaResultadoViewController(const QString& codDistrib, QObject* parent)
    : DISTCuadroMandoViewController(parent),
      months_(this, "del último mes de la cuenta de resultados", ReadFailure::toldByScreen()) {
    months_.onShown([this](const CuentaResultadoTables::LatestMonths& read) { monthsRead(read); });
    months_.followSynchronizations({"MIRVO"});
    setDistKey(codDistrib);
}

DISTCuentaResultadoViewController::DISTCuentaResultadoViewController(const QString& codDistrib, const QString& codigMes,
                                                                     QObject* parent)
    : DISTCuentaResultadoViewController(codDistrib, parent) {
    codigmes_ = codigMes;
}

DISTCuentaResultadoView* DISTCuentaResultadoViewController::distribuidorVC() const {
    return qobject_cast<DISTCuentaResultadoView*>(tables_.month());
}

DISTCuentaResultadoACCUMView* DISTCuentaResultadoViewController::distribuidorACCUMVC() const {
    return qobject_cast<DISTCuentaResultadoACCUMView*>(tables_.year());
}

// The cast to the month class fits both kinds, because the year-to-date table derives from it.
DISTCuentaResultadoView* DISTCuentaResultadoViewController::shownTable() const {
    return qobject_cast<DISTCuentaResultadoView*>(tables_.shown());
}

void DISTCuentaResultadoViewController::addChrome() {
    DISTCuadroMandoViewController::addChrome();
    // The tables' area ends at y 50 + 620 = 670, where the tab strip begins, and has the size of
    // the tables' root widget.
    tables_.install(view(), QRect(10, 50, 1004, 620), QRect(20, 60, 200, 30), this);
}

void DISTCuentaResultadoViewController::viewDidAppear(bool animated) {
    DISTCuadroMandoViewController::viewDidAppear(animated);
    if (leaving()) return;
    tables_.appearing();
    // The months come from two entities and may differ, or one may be missing. The key is copied
    // into the closure, so the read does not use the controller.
    loadBehindOverlay(months_, [key = distKey().toStdString()] {
        return CuentaResultadoTables::LatestMonths{DISTDashboardData::latestMonth("DIST_CR_DW", key),
                                                   DISTDashboardData::latestMonth("DIST_ACCUM_AGNO_CR_DW", key)};
    });
}

void DISTCuentaResultadoViewController::monthsRead(const CuentaResultadoTables::LatestMonths& read) {
    if (leaving()) return;
    // The factory takes the months from the members at the moment it runs, not from the read, so
    // they have to be settled by then.
    tables_.takeMonths(this, read, codigmes_, codigmesACCUM_, [this]() -> std::pair<kit::ViewController*, kit::ViewController*> {
        auto* month = new DISTCuentaResultadoView(distKey(), codigmes_);
        auto* year = new DISTCuentaResultadoACCUMView(distKey(), codigmesACCUM_);
        // Needed before a table appears: without its dashboard it loads nothing.
        month->setDashboard(this);
        year->setDashboard(this);
        return {month, year};
    });
}

void DISTCuentaResultadoViewController::changeView(int segment) { tables_.change(segment); }

void DISTCuentaResultadoViewController::llamarAlDelegadoInfGeneral() {
    kit::Weak<CuadroDeMandoDelegate> owner = delegate();
    // Always animated and chained, whatever the strip's table says for its tabs. The callback
    // holds the owner weakly and does not use this controller.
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
