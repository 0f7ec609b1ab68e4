#include "app/pdvdetail/PdvDetailScreens.h"

#include "app/pdv/PVControllerMultiSelect.h"
#include "app/pdv/PVRootView.h"
#include "app/pdvdetail/PVController.h"
#include "app/pdvdetail/PVHeaderController.h"
#include "app/settings/NavigationHistory.h"
#include "app/shell/ShellScreens.h"

void PdvDetailScreens::install() {
    ShellScreens::shared().pointOfSaleDetail = [](const std::optional<QString>& pdvKey) -> kit::ViewController* {
        auto* menu = new PVController();
        if (pdvKey) menu->addDataToDetail(*pdvKey, false);
        return menu;
    };
    PVControllerMultiSelect::headerFactory() = [](const QString& pdvKey) -> kit::ViewController* {
        return new PVHeaderController(kit::TableViewStyle::Grouped, pdvKey, false);
    };
    // The master menu the list pushes over itself when the summary menu opens a panel: root, pushed, with the
    // chosen entry selected and the panel it opened in the detail column.
    PVRootView::menuCopyFactory() = [](kit::ViewController* panel, const kit::IndexPath& indexPath, const QString& pdvKey,
                                       kit::NavigationController* detail) -> kit::ViewController* {
        auto* copy = new PVController(true, pdvKey);
        copy->setSelectedPath(indexPath);
        copy->setDetailNavigationController(detail);
        copy->setDetailController(panel);
        copy->setIsPushed(true);
        return copy;
    };
    ScreenKindRegistry::shared().registerChain(PVController::staticMetaObject);
}
