#include "app/pdv/PdvScreens.h"

#include "app/pdv/PVRootView.h"
#include "app/shell/ShellScreens.h"

void PdvScreens::install() {
    ShellScreens::shared().pointOfSaleList = [](const PointOfSaleListOptions& options) -> kit::ViewController* {
        return new PVRootView(options);
    };
}
