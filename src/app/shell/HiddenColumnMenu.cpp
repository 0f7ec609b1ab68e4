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

// What one showing of the popover has seen of the two columns since the last tap was done.
struct Followed {
    QPointer<kit::NavigationController> menu;
    QPointer<kit::ViewController> menuTop;  // the menu column's top when the last tap was done
    bool detailMoved = false;
    bool tapPending = false;
    QMetaObject::Connection detailChanges;
    QMetaObject::Connection menuChanges;
};

// A row of the menu opens its screen in the detail column in place of the one the popover was opened over: the popover
// goes, or it would stand open over the new screen and cover its controls. Going into the menu or back within it (its
// "Atrás") changes the detail column too, and there the popover stays: the user goes on in it. Which of the two it was
// is known once the tap is done: a row opened a screen when the detail column moved and the menu column did not.
void closeWhenARowOpensAScreen(kit::PopoverController& popover, kit::NavigationController& detail) {
    auto* menu = qobject_cast<kit::NavigationController*>(popover.contentViewController());
    if (!menu) return;
    auto followed = std::make_shared<Followed>();
    followed->menu = menu;
    followed->menuTop = menu->topViewController();
    const auto tapDone = [popover = &popover, followed] {
        followed->tapPending = false;
        kit::ViewController* top = followed->menu ? followed->menu->topViewController() : nullptr;
        const bool rowOpenedAScreen = followed->detailMoved && top && top == followed->menuTop;
        followed->detailMoved = false;
        followed->menuTop = top;
        if (rowOpenedAScreen && popover->isPopoverVisible()) popover->dismissPopover(false);
    };
    const auto moved = [popover = &popover, followed, tapDone](bool detailMoved) {
        // A change while hidden ends the showing. One closed by a tap beside it, with neither column changed, goes on
        // beside the next showing: both saw the same columns, so they come to the same answer.
        if (!popover->isPopoverVisible()) {
            QObject::disconnect(followed->detailChanges);
            QObject::disconnect(followed->menuChanges);
            return;
        }
        followed->detailMoved = followed->detailMoved || detailMoved;
        if (followed->tapPending) return;
        followed->tapPending = true;
        QTimer::singleShot(0, popover, tapDone);
    };
    followed->detailChanges =
        QObject::connect(&detail, &kit::NavigationController::topViewControllerChanged, &popover, [moved] { moved(true); });
    followed->menuChanges =
        QObject::connect(menu, &kit::NavigationController::topViewControllerChanged, &popover, [moved] { moved(false); });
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
