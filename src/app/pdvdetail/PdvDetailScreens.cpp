#include "app/pdvdetail/PdvDetailScreens.h"

#include "app/pdv/PVControllerMultiSelect.h"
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
    ScreenKindRegistry::shared().registerChain(PVController::staticMetaObject);
}
