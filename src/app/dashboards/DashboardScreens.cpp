#include "app/dashboards/DashboardScreens.h"

#include "app/dashboards/DISTAgrupacionMarcaViewController.h"
#include "app/dashboards/DISTCuentaResultadoViewController.h"
#include "app/settings/NavigationHistory.h"

void DashboardScreens::install() {
    ScreenKindRegistry::shared().registerChain(DISTCuentaResultadoViewController::staticMetaObject);
    ScreenKindRegistry::shared().registerChain(DISTAgrupacionMarcaViewController::staticMetaObject);
}
