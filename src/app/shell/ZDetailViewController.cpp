/*
 * Paints the detail column's view for the current orientation, which is read only when called, so
 * a rotation needs another call; without a navigation controller nothing happens.
 */
#include "app/shell/ZDetailViewController.h"

#include "app/shell/ShellImages.h"
#include "app/shell/ShellViews.h"
#include "kit/Window.h"
#include "kit/controller/NavigationController.h"

void ZDetailViewController::setBackground() {
    kit::NavigationController* stack = navigationController();
    if (!stack) return;
    if (kit::isPortrait(kit::Window::statusBarOrientation()))
        ShellViews::setBackground(stack->view(), ShellImages::pattern(kPortraitBackground));
    else
        ShellViews::setClearBackground(stack->view());
}
