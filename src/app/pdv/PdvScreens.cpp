#include "app/pdv/PdvScreens.h"

#include "app/pdv/PVRootView.h"
#include "app/shell/ShellScreens.h"

void PdvScreens::install() {
    ShellScreens::shared().pointOfSaleList = [](const PointOfSaleListOptions& options) -> kit::ViewController* {
        return new PVRootView(options);
    };
    // The list's own slot stays (its tests fill it); in the application it asks the registry.
    PVRootView::menuCopyFactory() = [](kit::ViewController* panel, const kit::IndexPath& indexPath, const QString& pdvKey,
                                       kit::NavigationController* detail) -> kit::ViewController* {
        const auto& factory = ShellScreens::shared().pointOfSaleMasterMenu;
        return factory ? factory(panel, indexPath, pdvKey, detail) : nullptr;
    };
}
