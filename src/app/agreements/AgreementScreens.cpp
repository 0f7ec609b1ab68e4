/*
 * Fills two slots of the shared screen registry with factories, so whoever opens a screen needs
 * only the registry. Each call builds a new controller for the requested point of sale and makes
 * the request's owner its delegate.
 */
#include "app/agreements/AgreementScreens.h"

#include "app/agreements/PDVAAEEController.h"
#include "app/agreements/PDVAAEEViewController.h"
#include "app/shell/ShellScreens.h"

void AgreementScreens::install() {
    ShellScreens::shared().pointOfSaleAgreements = [](const PointOfSaleScreenRequest& request) -> kit::ViewController* {
        // An empty key is the instance only the navigation history records.
        auto* dashboard = new PDVAAEEController(request.pdvKey);
        dashboard->setDelegate(request.owner);
        return dashboard;
    };
    ShellScreens::shared().pointOfSaleEarlierAgreements = [](const PointOfSaleScreenRequest& request) -> kit::ViewController* {
        auto* screen = new PDVAAEEViewController(request.pdvKey);
        screen->setDelegate(request.owner);
        return screen;
    };
}
