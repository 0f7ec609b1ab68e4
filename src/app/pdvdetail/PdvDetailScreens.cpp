/*
 * Fills three factory slots of the shared ShellScreens and registers PVController's meta-object
 * with the screen kinds. The factories capture nothing, build a new controller on each call and
 * hand it over as a raw pointer without keeping it. install() has to run before the shell asks for
 * one of these screens.
 */
#include "app/pdvdetail/PdvDetailScreens.h"

#include "app/pdvdetail/PVController.h"
#include "app/pdvdetail/PVHeaderController.h"
#include "app/settings/NavigationHistory.h"
#include "app/shell/PVGeneralInformationProtocol.h"
#include "app/shell/ShellScreens.h"

void PdvDetailScreens::install() {
    ShellScreens& screens = ShellScreens::shared();
    screens.pointOfSaleDetail = [](const std::optional<QString>& pdvKey) -> kit::ViewController* {
        auto* menu = new PVController();
        // Without a key the menu is returned with no point of sale loaded into it.
        if (pdvKey) menu->addDataToDetail(*pdvKey, false);
        return menu;
    };
    screens.pointOfSaleHeader = [](const QString& pdvKey) -> kit::ViewController* {
        return new PVHeaderController(kit::TableViewStyle::Grouped, pdvKey, false);
    };
    // The links run both ways: the copy receives the panel as its detail controller, and a panel
    // that is a PVGeneralInformationScreen receives the copy as its delegate. A null panel or one
    // of another kind fails the cast and only that last link is skipped.
    screens.pointOfSaleMasterMenu = [](kit::ViewController* panel, const kit::IndexPath& indexPath, const QString& pdvKey,
                                       kit::NavigationController* detail) -> kit::ViewController* {
        auto* copy = new PVController(true, pdvKey);
        copy->setSelectedPath(indexPath);
        copy->setDetailNavigationController(detail);
        copy->setDetailController(panel);
        copy->setIsPushed(true);
        // Its "Menú" popover, held upright, shows a copy of the master menu, with the entry it was opened from.
        if (auto* information = dynamic_cast<PVGeneralInformationScreen*>(panel)) information->setDelegate(copy);
        return copy;
    };
    ScreenKindRegistry::shared().registerChain(PVController::staticMetaObject);
}
