/*
 * Shows one menu popover from a bar button, dismissing whatever is visible first; once built, the
 * same popover is presented again on later calls.
 */
#include "app/common/MenuPopover.h"

#include "kit/controller/ViewController.h"

void MenuPopover::dismissIfVisible(kit::PopoverController* popover, bool animated) {
    if (popover && popover->isPopoverVisible()) popover->dismissPopover(animated);
}

void MenuPopover::show(kit::BarButtonItem* item, const Build& build, kit::PopoverController* other) {
    dismissIfVisible(other, true);
    dismissIfVisible(popover_.get(), true);
    // A null menu leaves popover_ empty, so the next call asks build again.
    if (!popover_) {
        kit::ViewController* menu = build ? build() : nullptr;
        if (!menu) return;
        popover_ = std::make_unique<kit::PopoverController>(menu);
        popover_->setDelegate(delegate_);
        popover_->setPopoverContentSize(size_, true);
    }
    if (item) popover_->presentPopoverFromBarButtonItem(item, kit::PopoverController::ArrowDirection::Up, true);
}
