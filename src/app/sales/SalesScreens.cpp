/*
 * Fills the shell's monthly and daily point-of-sale slots with functions that build the matching
 * dashboard, and registers both dashboard types with the navigation history.
 */
#include "app/sales/SalesScreens.h"

#include "app/sales/PDVInfoVentasDiarioViewController.h"
#include "app/sales/PDVInfoVentasViewController.h"
#include "app/settings/NavigationHistory.h"
#include "app/shell/ShellScreens.h"

void SalesScreens::install() {
    ShellScreens& screens = ShellScreens::shared();
    // Each call creates a new dashboard without a parent, so the caller receives it to manage. The
    // delegate is set before it is returned, so the dashboard knows its owner from the start.
    screens.pointOfSaleMonthlySales = [](const PointOfSaleScreenRequest& request) -> kit::ViewController* {
        auto* dashboard = new PDVInfoVentasViewController(request.pdvKey);
        dashboard->setDelegate(request.owner);
        return dashboard;
    };
    screens.pointOfSaleDailySales = [](const PointOfSaleScreenRequest& request) -> kit::ViewController* {
        auto* dashboard = new PDVInfoVentasDiarioViewController(request.pdvKey);
        dashboard->setDelegate(request.owner);
        return dashboard;
    };
    // Dashboards in the navigation history.
    ScreenKindRegistry::shared().registerChain(PDVInfoVentasViewController::staticMetaObject);
    // Registered by meta-object, so no dashboard has to be built for it.
    ScreenKindRegistry::shared().registerChain(PDVInfoVentasDiarioViewController::staticMetaObject);
}
