/*
 * Serves as a menu table whose back button and backdrop follow the orientation, and which can
 * offer a list in a popover from a bar button. The button set by addPopoverButton leads to
 * showPopOver, which takes its content from listForPopOver the first time and keeps the popover in
 * popoverControl_ for later taps. openBeside links a menu to the panel it works with, so it is
 * called once that panel is on its navigation stack.
 */
#include "app/shell/HeaderMenuController.h"

#include "app/common/ZImages.h"
#include "app/shell/AppServices.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationItem.h"

HeaderMenuController::HeaderMenuController(kit::TableViewStyle style, QObject* parent)
    : kit::TableViewController(style, parent) {}

HeaderMenuController::~HeaderMenuController() = default;

int HeaderMenuController::numberOfSections(kit::TableView*) { return numSection_; }

int HeaderMenuController::numberOfRowsInSection(kit::TableView*, int) { return numRows_; }

// Held sideways, a root menu keeps whatever back button state it had; the other menus hide theirs.
void HeaderMenuController::showBackBarbuttonForUIInterfaceOrientation(kit::InterfaceOrientation orientation) {
    if (kit::isPortrait(orientation))
        navigationItem()->setHidesBackButton(false);
    else if (!isRoot_)
        navigationItem()->setHidesBackButton(true);
}

// The backdrop is painted on the parent's view, so nothing happens until this controller has a
// parent.
void HeaderMenuController::setInitialBackground(kit::InterfaceOrientation orientation) {
    kit::ViewController* parent = parentViewController();
    if (!parent) return;
    QWidget* v = parent->view();
    QPalette palette = v->palette();
    if (kit::isPortrait(orientation))
        palette.setBrush(QPalette::Window, QBrush(ZImages::named(QStringLiteral("Fondo_port.png"))));
    else
        palette.setBrush(QPalette::Window, Qt::transparent);
    v->setPalette(palette);
}

void HeaderMenuController::openBeside(kit::ViewController* menu, kit::ViewController* panel) {
    auto* copy = qobject_cast<HeaderMenuController*>(menu);
    if (!copy || !panel) return;
    copy->setDetailController(panel);
    copy->setDetailNavigationController(panel->navigationController());
}

void HeaderMenuController::addPopoverButton() {
    auto* item = new kit::BarButtonItem(kMenu, kit::BarButtonItem::Style::Bordered, {}, this);
    // Set after construction because the action needs the item itself, as the popover's anchor.
    item->setAction([this, item] { showPopOver(item); });
    navigationItem()->setRightBarButtonItem(item);
}

void HeaderMenuController::removePopoverButton() { navigationItem()->setRightBarButtonItem(nullptr); }

void HeaderMenuController::showPopOver(kit::BarButtonItem* item) {
    dismissPopoverIfVisible();
    if (!popoverControl_) {
        kit::ViewController* list = listForPopOver();
        // With no list nothing is stored, so the next tap asks again.
        if (!list) return;
        auto* navigation = new kit::NavigationController(list);
        navigation->setNavigationBarHidden(true, false);
        popoverControl_ = new kit::PopoverController(navigation, this);
        popoverControl_->setDelegate(this);
        popoverControl_->setPopoverContentSize(QSize(320, 500), true);
    }
    popoverControl_->presentPopoverFromBarButtonItem(item, kit::PopoverController::ArrowDirection::Up, true);
}

void HeaderMenuController::dismissPopoverIfVisible() {
    if (popoverControl_ && popoverControl_->isPopoverVisible()) popoverControl_->dismissPopover(true);
}

// True only while this menu is on its navigation stack. The const_cast just lets the pointer be
// compared with the stack's non-const ones.
bool HeaderMenuController::staysOnItsColumn() const {
    kit::NavigationController* column = navigationController();
    return column && column->viewControllers().contains(const_cast<HeaderMenuController*>(this));
}

// Closes the popover held by the application services, not popoverControl_.
void HeaderMenuController::closeView() { AppServices::shared().dismissNavPopover(true); }
