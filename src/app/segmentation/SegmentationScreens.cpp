/*
 * Plugs this area's three screens into the shell's factory slots, so that the shell can open them
 * from a request without knowing their classes. install() has to run before a slot is called. The
 * lambdas capture nothing: what a screen needs comes from the request, and each call builds a new
 * controller and hands back a raw pointer.
 */
#include "app/segmentation/SegmentationScreens.h"

#include "app/segmentation/ZFrenteSegmentationNC.h"
#include "app/segmentation/ZSegmentacion.h"
#include "app/segmentation/ZVolumePotential.h"
#include "app/settings/NavigationHistory.h"
#include "app/shell/ShellScreens.h"
#include "app/web/CuadroDeMandoDelegate.h"

void SegmentationScreens::install() {
    // The history's jumps tell the panels by their kind.
    ScreenKindRegistry::shared().registerChain(ZSegmentacion::staticMetaObject);
    ScreenKindRegistry::shared().registerChain(ZFrenteSegmentationNC::staticMetaObject);
    ShellScreens::shared().pointOfSaleSegmentation = [](const PointOfSaleScreenRequest& request) -> kit::ViewController* {
        auto* panel = new ZSegmentacion(kit::TableViewStyle::Grouped, request.pdvKey);
        // The general-information list opens it without a menu, so without a master.
        if (request.menu) panel->setMaster(request.menu);
        return panel;
    };
    ShellScreens::shared().pointOfSaleVolumePotential = [](const PointOfSaleScreenRequest& request) -> kit::ViewController* {
        auto* screen = new ZVolumePotential(request.pdvKey);
        // The master here is the request's owner, passed on without a test, whereas the
        // segmentation panel takes the menu and only when there is one.
        screen->setMaster(request.owner);
        return screen;
    };
    ShellScreens::shared().pointOfSaleNonBeerFronts = [](const PointOfSaleScreenRequest& request) -> kit::ViewController* {
        auto* panel = new ZFrenteSegmentationNC(kit::TableViewStyle::Grouped, request.pdvKey);
        panel->setDelegateFrente(request.frontDelegate);
        return panel;
    };
}
