/*
 * Makes the two distributor dashboards available to the shell: install() registers both classes as
 * chain kinds and sets the factories that open them by distributor key.
 */
#include "app/dashboards/DashboardScreens.h"

#include "app/dashboards/DISTAgrupacionMarcaViewController.h"
#include "app/dashboards/DISTCuentaResultadoViewController.h"
#include "app/settings/NavigationHistory.h"
#include "app/shell/ShellScreens.h"

void DashboardScreens::install() {
    ScreenKindRegistry::shared().registerChain(DISTCuentaResultadoViewController::staticMetaObject);
    ScreenKindRegistry::shared().registerChain(DISTAgrupacionMarcaViewController::staticMetaObject);
    ShellScreens& screens = ShellScreens::shared();
    // Each call makes a new controller without a parent or a starting month, so its lifetime is up
    // to the caller.
    screens.distributorProfitAndLoss = [](const QString& distKey) -> kit::ViewController* {
        return new DISTCuentaResultadoViewController(distKey);
    };
    screens.distributorPurchases = [](const QString& distKey) -> kit::ViewController* {
        return new DISTAgrupacionMarcaViewController(distKey);
    };
}
