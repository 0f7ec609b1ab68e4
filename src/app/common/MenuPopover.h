#pragma once
// The "Menú" popover of a screen held upright: built once from its owner's menu and kept apart from any other popover
// the screen shows (a picker, a creation form), so that "Menú" always shows the menu and never what another popover
// left in a shared slot.
#include "kit/controller/PopoverController.h"

#include <QSize>

#include <functional>
#include <memory>

namespace kit {
class BarButtonItem;
class ViewController;
}  // namespace kit

class MenuPopover {
public:
    // The menu to show, or nullptr when there is none (the tap then shows nothing).
    using Build = std::function<kit::ViewController*()>;

    static constexpr QSize kSize{320, 700};

    explicit MenuPopover(kit::PopoverControllerDelegate* delegate, QSize size = kSize) : delegate_(delegate), size_(size) {}

    // Closes `other` when it shows, then shows the menu from `item` (built on the first call).
    void show(kit::BarButtonItem* item, const Build& build, kit::PopoverController* other = nullptr);
    void dismiss(bool animated) { dismissIfVisible(popover_.get(), animated); }
    kit::PopoverController* popover() const { return popover_.get(); }
    bool isPopoverVisible() const { return popover_ && popover_->isPopoverVisible(); }

    static void dismissIfVisible(kit::PopoverController* popover, bool animated);

private:
    kit::PopoverControllerDelegate* delegate_;
    QSize size_;
    std::unique_ptr<kit::PopoverController> popover_;
};
