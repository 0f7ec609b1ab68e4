#include "app/shell/HiddenColumnMenu.h"

#include "foundation/OwnerGuard.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/SplitViewController.h"
#include "kit/controller/ViewController.h"

#include <QPointer>

namespace HiddenColumnMenu {

kit::BarButtonItem* item(kit::ViewController* screen) {
    kit::SplitViewController* split = screen ? screen->splitViewController() : nullptr;
    if (!split || !split->isMasterHidden() || !split->masterPopover()) return nullptr;
    auto* menu = new kit::BarButtonItem(kMenu, kit::BarButtonItem::Style::Bordered, {}, screen->navigationItem());
    QPointer<kit::BarButtonItem> shown(menu);
    // The split view is asked again at the tap: the tablet may have turned since the button was made.
    menu->setAction(foundation::guard(screen, [screen, shown] {
        kit::SplitViewController* column = screen->splitViewController();
        if (column && column->masterPopover() && shown)
            column->masterPopover()->presentPopoverFromBarButtonItem(shown, kit::PopoverController::ArrowDirection::Up, true);
    }));
    return menu;
}

}  // namespace HiddenColumnMenu
