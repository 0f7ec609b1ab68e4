/*
 * Builds the two-column shell and runs its history popover. The constructor makes both navigation
 * controllers and the split view, and install() then attaches the slide delegates, the first
 * history entry, the window and the press-and-hold gesture. That gesture leads to
 * showNavController(), which refreshes the history list from ZSettingController each time before
 * presenting it. Screens and controllers are held by guarded pointers that do not own them, while
 * the popover, the slide delegates and the refusal notice belong to this object.
 */
#include "app/shell/MainInterface.h"

#include "app/common/ZColorSelector.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/DetailViewController.h"
#include "app/shell/MGNavigationTransitioningDelegate.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ShellImages.h"
#include "app/shell/ShellNavigation.h"
#include "app/shell/ShellViews.h"
#include "app/shell/ZNavViewController.h"
#include "app/sync/RefusalNotice.h"
#include "foundation/OwnerGuard.h"
#include "kit/Window.h"
#include "kit/controller/Autoresizing.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/SplitViewController.h"
#include "kit/gesture/LongPressGestureRecognizer.h"

namespace {
namespace FILE_LOCAL {

// Returns a reference so that the constructor and destructor can assign the one shared pointer.
MainInterface*& currentShell() {
    static MainInterface* shell = nullptr;
    return shell;
}

}  // namespace FILE_LOCAL
}  // namespace

MainInterface::MainInterface() {
    ShellImages::registerResources();
    root_ = new RootViewController;
    detail_ = new DetailViewController;
    root_->setDetailViewController(detail_);
    rootNav_ = new kit::NavigationController(root_);
    detailNav_ = new kit::NavigationController(detail_);
    split_ = new kit::SplitViewController;
    split_->setViewControllers({rootNav_, detailNav_});
    navViewController_ = new ZNavViewController(kit::TableViewStyle::Grouped, this);
    navViewController_->setDelegate(this);
    // The detail column is clear and shows the split view's background; the menu column has the edition's
    // background, with a dark line between the two.
    ShellViews::setBackground(split_->view(), ZColorSelector::backgroundDetailColorImage());
    ShellViews::setBackground(rootNav_->view(), ZColorSelector::backgroundColorImage());
    auto* divider = new QWidget(split_->view());
    divider->setGeometry(kit::SplitViewController::kMasterWidth, 0, kit::SplitViewController::kDividerWidth,
                         split_->view()->height());
    ShellViews::setBackground(divider, QColor(40, 40, 40));
    // The divider's height is set once from the split view and then follows it; lowering it keeps
    // it beneath the columns.
    kit::Autoresizing::setMask(divider, kit::AutoresizingFlag::FlexibleHeight);
    divider->lower();
    FILE_LOCAL::currentShell() = this;
}

MainInterface::~MainInterface() {
    // Only the registered shell clears the pointer: if a second shell was built after this one,
    // current() goes on returning the second.
    if (FILE_LOCAL::currentShell() == this) FILE_LOCAL::currentShell() = nullptr;
    // Dismissed without animation because the popover object is destroyed right after this body.
    if (popOver_) popOver_->dismissPopover(false);
}

MainInterface* MainInterface::current() { return FILE_LOCAL::currentShell(); }

// Column 0 is the menu and any other number the detail column. The result is null until install()
// has run.
MGNavigationTransitioningDelegate* MainInterface::transitionDelegate(int column) const {
    return column == 0 ? menuTransitions_.get() : detailTransitions_.get();
}

void MainInterface::install(kit::Window& window) {
    window_ = &window;
    menuTransitions_ = std::make_unique<MGNavigationTransitioningDelegate>();
    detailTransitions_ = std::make_unique<MGNavigationTransitioningDelegate>();
    rootNav_->setDelegate(menuTransitions_.get());
    detailNav_->setDelegate(detailTransitions_.get());
    ZSettingController::addController(ShellNavigation::homeEntry());
    window.setRootViewController(split_);
    refusals_ = std::make_unique<RefusalNotice>();
    // Press and hold on either column's bar opens the history.
    for (kit::NavigationController* column : {rootNav_.data(), detailNav_.data()}) {
        auto* hold = new kit::LongPressGestureRecognizer(foundation::guard(this, [this](kit::LongPressGestureRecognizer* g) {
            // A hold goes through several states; acting on Began alone opens the history once per
            // press.
            if (g->state() == kit::GestureState::Began) showNavController();
        }));
        kit::addGestureRecognizer(column->navigationBar(), hold);
    }
}

void MainInterface::showNavController() {
    if (popOver_ && popOver_->isPopoverVisible()) return;
    // The popover is made on first use and kept, so later calls only give it its content again.
    if (!popOver_)
        popOver_ = std::make_unique<kit::PopoverController>(navViewController_);
    else
        popOver_->setContentViewController(navViewController_);
    const QList<ScreenDescriptor> stored = ZSettingController::navViewControllers();
    // With a single stored entry the shell takes the list's answers back from whichever screen had
    // them. Otherwise, with three or more entries, a week calendar in second place and the menu
    // column at its root, the non-root entries are removed. Home and calendar alone are left as
    // they are. The size test also has to precede at(1).
    if (stored.size() == 1) {
        navViewController_->setDelegate(this);
    } else if (stored.size() >= 3 && ScreenKindRegistry::shared().isKindOf(stored.at(1).kind, QStringLiteral("ZWeekCalendar")) &&
               rootNav_ && rootNav_->viewControllers().size() < 2) {
        ZSettingController::removeNoRootControllers();
    }
    // Read again rather than taken from the copy above, which may predate the removal, and set
    // before the table reloads.
    navViewController_->control().setViewControllers(ZSettingController::navViewControllers());
    navViewController_->tableView()->reloadData();
    QWidget* host = window_ ? window_->contentArea() : nullptr;
    // Before install(), or once the window is gone, the list is refreshed but nothing is
    // presented.
    if (!host) return;
    // The popover points left at the top of the menu column.
    popOver_->presentPopoverFromRect(QRect(0, -250, 250, 250), host, kit::PopoverController::ArrowDirection::Left, true);
}

void MainInterface::closeNavPopover(bool animated) {
    // There is no popover until the history has been shown once.
    if (popOver_) popOver_->dismissPopover(animated);
}

void MainInterface::navigateToIndex(std::int64_t) { closeNavPopover(true); }

void MainInterface::closeView() { closeNavPopover(true); }
