/*
 * Connects the financial screens to the shell by storing one factory per slot in the shared
 * ShellScreens. Each factory builds a new screen from the request's key and hands over the links
 * that screen needs before returning it. The screen classes are then registered for the navigation
 * history. The factories are in place only once install() has run.
 */
#include "app/finance/FinanceScreens.h"

#include "app/finance/CondicionesComercialesViewController.h"
#include "app/finance/IBViewController.h"
#include "app/finance/PDVCuentaResultadoJOQViewController.h"
#include "app/finance/SitViewController.h"
#include "app/finance/SituacionFinancieraViewController.h"
#include "app/finance/pagosBloqueosViewController.h"
#include "app/finance/rutasFrecuenciasViewController.h"
#include "app/settings/NavigationHistory.h"
#include "app/shell/ShellScreens.h"
#include "kit/controller/NavigationController.h"

void FinanceScreens::install() {
    ShellScreens& screens = ShellScreens::shared();
    screens.pointOfSaleProfitAndLoss = [](const PointOfSaleScreenRequest& request) -> kit::ViewController* {
        auto* dashboard = new PDVCuentaResultadoJOQViewController(request.pdvKey);
        // The delegate is set before the screen is returned, so it is already there when the
        // caller shows the screen.
        dashboard->setDelegate(request.owner);
        return dashboard;
    };
    screens.pointOfSaleInstalledBase = [](const PointOfSaleScreenRequest& request) -> kit::ViewController* {
        auto* dashboard = new IBViewController(request.pdvKey, QString());
        dashboard->setDelegate(request.owner);
        return dashboard;
    };
    screens.pointOfSaleRoutes = [](const PointOfSaleScreenRequest& request) -> kit::ViewController* {
        auto* screen = new rutasFrecuenciasViewController(request.pdvKey);
        screen->setMaster(request.menu);
        return screen;
    };
    screens.pointOfSalePayments = [](const PointOfSaleScreenRequest& request) -> kit::ViewController* {
        return new pagosBloqueosViewController(request.pdvKey);
    };
    screens.pointOfSaleFinancialSituation = [](const PointOfSaleScreenRequest& request) -> kit::ViewController* {
        auto* screen = new SituacionFinancieraViewController(request.pdvKey);
        // The cast yields null when the menu is absent or of another type, and the screen then
        // gets a null delegate. It needs the full definition of SitViewController, hence that
        // include.
        screen->setDelegate(dynamic_cast<SitViewController*>(request.menu));
        screen->setRootViewController(request.rootViewController);
        return screen;
    };
    screens.pointOfSaleCommercialConditions = [](const PointOfSaleScreenRequest& request) -> kit::ViewController* {
        return new CondicionesComercialesViewController(request.pdvKey);
    };
    // Dashboards in the navigation history.
    ScreenKindRegistry::shared().registerChain(PDVCuentaResultadoJOQViewController::staticMetaObject);
    // Registration uses the class's static meta-object, so no screen has to be built. A class
    // registered this way needs its own Q_OBJECT; without it the name would resolve to the base
    // class's meta-object.
    ScreenKindRegistry::shared().registerChain(IBViewController::staticMetaObject);
    // Screens of the detail column the history lists by kind.
    ScreenKindRegistry::shared().registerChain(rutasFrecuenciasViewController::staticMetaObject);
    ScreenKindRegistry::shared().registerChain(pagosBloqueosViewController::staticMetaObject);
    ScreenKindRegistry::shared().registerChain(SituacionFinancieraViewController::staticMetaObject);
    ScreenKindRegistry::shared().registerChain(CondicionesComercialesViewController::staticMetaObject);
}
