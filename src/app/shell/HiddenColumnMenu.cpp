#include "app/shell/HiddenColumnMenu.h"

#include "foundation/OwnerGuard.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/SplitViewController.h"
#include "kit/controller/ViewController.h"

#include <QPointer>
#include <QTimer>

#include <memory>

namespace HiddenColumnMenu {

namespace {

// A row of the menu opens its screen in the detail column in place of the one the popover was opened over: the popover
// goes, or it would stand open over the new screen and cover its controls. Going back within the menu (its "Atrás")
// changes the detail column too, and there the popover stays: the user goes on in it. Which of the two it was is
// known once the tap is done.
void closeWhenARowOpensAScreen(kit::PopoverController& popover, kit::NavigationController& detail) {
    auto* menu = qobject_cast<kit::NavigationController*>(popover.contentViewController());
    if (!menu) return;
    const QPointer<kit::NavigationController> column(menu);
    const QPointer<kit::ViewController> shown(menu->topViewController());
    auto followed = std::make_shared<QMetaObject::Connection>();
    *followed = QObject::connect(&detail, &kit::NavigationController::topViewControllerChanged, &popover,
                                 [popover = &popover, column, shown, followed] {
                                     if (!popover->isPopoverVisible()) {
                                         QObject::disconnect(*followed);
                                         return;
                                     }
                                     QTimer::singleShot(0, popover, [popover, column, shown] {
                                         if (column && column->topViewController() == shown) popover->dismissPopover(false);
                                     });
                                 });
}

}  // namespace

kit::BarButtonItem* item(kit::ViewController* screen) {
    kit::SplitViewController* split = screen ? screen->splitViewController() : nullptr;
    if (!split || !split->isMasterHidden() || !split->masterPopover()) return nullptr;
    auto* menu = new kit::BarButtonItem(kMenu, kit::BarButtonItem::Style::Bordered, {}, screen->navigationItem());
    QPointer<kit::BarButtonItem> shown(menu);
    // The split view is asked again at the tap: the tablet may have turned since the button was made.
    menu->setAction(foundation::guard(screen, [screen, shown] {
        kit::SplitViewController* column = screen->splitViewController();
        kit::PopoverController* popover = column ? column->masterPopover() : nullptr;
        if (!popover || !shown) return;
        popover->presentPopoverFromBarButtonItem(shown, kit::PopoverController::ArrowDirection::Up, true);
        if (kit::NavigationController* detail = screen->navigationController()) closeWhenARowOpensAScreen(*popover, *detail);
    }));
    return menu;
}

}  // namespace HiddenColumnMenu
