#pragma once
// The owner's side of a dashboard: the opening steps (status "mando", the `activities` flag, the history entry,
// the presentation over the split view), the history jump while a dashboard covers the owner, and the dismissal
// of whatever covers it before the owner opens another of its areas.
#include <QString>

#include <functional>

class CuadroDeMandoDelegate;
class CuadroDeMandoDISTDelegate;
class ZNavViewControllerDelegate;

namespace kit {
class ViewController;
}

// How an owner opens one dashboard.
struct CuadroMandoOpening {
    kit::ViewController* owner = nullptr;  // presents through the split view that holds it
    QString key;                           // what the dashboard shows; recorded with its history entry
    // Set on a dashboard built on CuadroMandoViewController when given (a factory may have set them already).
    CuadroDeMandoDelegate* delegate = nullptr;
    CuadroDeMandoDISTDelegate* delegateDist = nullptr;
    // Made the history popover's delegate when given.
    ZNavViewControllerDelegate* historyDelegate = nullptr;
    // The owner's own flags, set before anything else: navigating onward (`pushing`) and `cuadroMando` YES.
    std::function<void()> markOwner;
    // A point-of-sale owner records a second, never-presented instance after presenting; it is deleted once
    // recorded. Without one the presented dashboard is recorded before it is presented.
    kit::ViewController* historyInstance = nullptr;
    bool animated = true;
};

class CuadroMandoOwner {
public:
    CuadroMandoOwner() = delete;

    // Runs the opening steps and presents `dashboard` full screen; the presenter adopts it. False (nothing
    // recorded, the dashboard deleted) when there is no dashboard, no owner, or the owner's split view already
    // presents a screen.
    static bool open(kit::ViewController* dashboard, CuadroMandoOpening opening);
    // The presenter of the owner's dashboards: the split view that holds the owner, else its outermost container.
    static kit::ViewController* presenter(kit::ViewController* owner);
    // The dashboard that covers the owner now, if any.
    static kit::ViewController* presented(kit::ViewController* owner);
    // Before a history jump from the popover: closes the popover, reads the navigation status and closes the
    // covering dashboard without animation (its leaving steps run). Answers whether the status read "mando".
    static bool closeForHistoryJump(kit::ViewController* owner);
    // The popover's own entry was chosen: only the popover closes.
    static void closeHistoryPopover();
    // Dismisses whatever the owner's split view presents (usually nothing is left by then).
    static void dismissCovering(kit::ViewController* owner, bool animated);
};
