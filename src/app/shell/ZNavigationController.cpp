/*
 * Keeps a bounded history: with [a, b, c, d, e] held, adding f first cuts the list to [b, c, d,
 * e], then appends f.
 */
#include "app/shell/ZNavigationController.h"

void ZNavigationController::addViewController(const ScreenDescriptor& entry) {
    if (viewControllers_.size() >= kMaxEntries) deleteFirstViewController();
    viewControllers_.append(entry);
}

void ZNavigationController::deleteFirstViewController() { viewControllers_ = viewControllers_.mid(1, 4); }

void ZNavigationController::removeViewController() {
    if (!viewControllers_.isEmpty()) viewControllers_.removeLast();
}
