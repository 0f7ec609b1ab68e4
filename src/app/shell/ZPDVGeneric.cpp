/*
 * Gives the panels that derive from it their frame and their way in and out. Each appearance
 * restores the opacity and lays out the back button, the background and the menu button for the
 * current orientation. A disappearance starts a fade, and the end of that fade closes both
 * popovers and drops the history entry unless the panel was marked as covered. Two popovers share
 * the panel: the subclass's own in `popoverController_` and the menu in `menu_`. `rowLeft` ends
 * the tracking of changes for good.
 */
#include "app/shell/ZPDVGeneric.h"

#include "app/common/GoneNotice.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/ShellImages.h"
#include "app/shell/ShellViews.h"
#include "app/web/CuadroDeMandoDelegate.h"
#include "foundation/Dispatch.h"
#include "kit/Window.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/drawing/ViewAnimation.h"

ZPDVGeneric::ZPDVGeneric(kit::TableViewStyle style, QObject* parent) : kit::TableViewController(style, parent) {}

ZPDVGeneric::ZPDVGeneric(kit::TableViewStyle style, const QString& pdvKey, QObject* parent)
    : kit::TableViewController(style, parent), pdvKey_(pdvKey) {}

ZPDVGeneric::~ZPDVGeneric() = default;

void ZPDVGeneric::loadView() {
    kit::TableViewController::loadView();
    kit::TableView* table = tableView();
    // The empty background widget and the transparent colour let what lies behind the table show
    // through, such as the picture `setViewConfiguration` puts on the stack's view.
    table->setBackgroundView(new QWidget);
    table->setBackgroundColor(Qt::transparent);
    table->setScrollEnabled(true);
}

void ZPDVGeneric::setPopoverController(std::unique_ptr<kit::PopoverController> popover) {
    // The old popover is dismissed before the assignment below destroys it. Passing null closes
    // and forgets the kept popover and leaves the menu as it is.
    MenuPopover::dismissIfVisible(popoverController_.get(), false);
    // One popover at a time: a picker opening closes the menu.
    if (popover) menu_.dismiss(false);
    popoverController_ = std::move(popover);
}

// --- Menu popover ----------------------------------------------------------------------------------------------

void ZPDVGeneric::showPopOver(kit::BarButtonItem* item) {
    menu_.show(
        item,
        [this]() -> kit::ViewController* {
            // Without an owner there is no menu to show: the tap does nothing.
            ZPDVGenericDelegate* owner = delegate_.get();
            kit::ViewController* menu = owner ? owner->getRootViewForGeneric() : nullptr;
            if (!menu) return nullptr;
            // A menu that also implements `ZPopOverContent` is told before it is wrapped and
            // handed over, so its changed look is ready when it is shown.
            if (auto* content = dynamic_cast<ZPopOverContent*>(menu)) content->itsPopOver();
            auto* navigation = new kit::NavigationController(menu);
            navigation->setNavigationBarHidden(true, false);
            return navigation;
        },
        popoverController_.get());
}

void ZPDVGeneric::addPopoverButton() {
    auto* button = new kit::BarButtonItem(kMenu, kit::BarButtonItem::Style::Bordered);
    // The action belongs to the button itself, so it holds the button weakly: it passes null, not
    // a dangling pointer, once the button is destroyed.
    QPointer<kit::BarButtonItem> weak(button);
    button->setAction([this, weak] { showPopOver(weak.data()); });
    navigationItem()->setRightBarButtonItem(button);
}

void ZPDVGeneric::setDelegate(ZPDVGenericDelegate* delegate) {
    delegate_ = delegate;
    // Before the view is loaded nothing needs doing, because `viewWillAppear` reaches
    // `showMenuButton` through `setViewConfiguration`. A null delegate set in portrait takes the
    // button away at once.
    if (isViewLoaded() && kit::isPortrait(kit::Window::statusBarOrientation())) showMenuButton();
}

void ZPDVGeneric::showMenuButton() {
    // Only a panel with a menu to show offers "Menú": without one the button would answer nothing.
    if (delegate_)
        addPopoverButton();
    else
        navigationItem()->setRightBarButtonItem(nullptr);
}

QStringList ZPDVGeneric::rowLeft() {
    // The typed texts are collected first, since clearing `isModify_` removes the condition for
    // reading them; a second call therefore answers an empty list. The loaded check comes before
    // `unsentTyped`, which asks for `view()`. `rowGone_` is never reset, so `setModify(true)` has
    // no effect from here on.
    const QStringList unsent = isModify_ && isViewLoaded() ? unsentTyped() : QStringList();
    isModify_ = false;
    rowGone_ = true;
    return unsent;
}

QStringList ZPDVGeneric::unsentTyped() { return GoneNotice::unsentIn(view()); }

QStringList ZPDVGeneric::rowLeftAbove(const kit::NavigationController* stack, const kit::ViewController* below) {
    QStringList unsent;
    if (!stack) return unsent;
    const QList<kit::ViewController*> screens = stack->viewControllers();
    // Starts just above `below`: in a stack of four with `below` at index 1, panels 2 and 3 are
    // visited. If `below` is not in the stack, `indexOf` gives -1, `i` starts at 0 and the `i > 0`
    // test ends the loop before it touches a screen.
    for (qsizetype i = screens.indexOf(const_cast<kit::ViewController*>(below)) + 1; i > 0 && i < screens.size(); ++i)
        if (auto* panel = dynamic_cast<ZPDVGeneric*>(screens.at(i))) unsent << panel->rowLeft();
    return unsent;
}

void ZPDVGeneric::navigateBack() {
    kit::NavigationController* stack = navigationController();
    if (!stack || stack->viewControllers().size() < 2) return;
    stack->popToIndex(1, true);
}

// --- Layout by orientation -------------------------------------------------------------------------------------

void ZPDVGeneric::showBackButtonForOrientation(kit::ViewController& screen) {
    screen.navigationItem()->setHidesBackButton(!kit::isPortrait(kit::Window::statusBarOrientation()));
}

// Each branch undoes what the other one set, so the method can be called again after a change of
// orientation. The background goes on the navigation stack's view, not on the panel's own.
void ZPDVGeneric::setViewConfiguration() {
    kit::NavigationController* stack = navigationController();
    showBackButtonForOrientation(*this);
    if (kit::isPortrait(kit::Window::statusBarOrientation())) {
        if (stack) ShellViews::setBackground(stack->view(), ShellImages::pattern(kPortraitBackground));
        showMenuButton();
    } else {
        if (stack) ShellViews::setClearBackground(stack->view());
        navigationItem()->setRightBarButtonItem(nullptr);
    }
}

void ZPDVGeneric::setHeaderPaddler() {
    kit::TableView* table = tableView();
    const int height = kit::isPortrait(kit::Window::statusBarOrientation()) ? kPortraitBand : kLandscapeBand;
    auto* band = new QWidget;
    band->setAttribute(Qt::WA_TranslucentBackground);
    band->setGeometry(0, 0, table->width(), height);
    table->setTableHeaderView(band);
}

// --- Life cycle ------------------------------------------------------------------------------------------------

void ZPDVGeneric::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    setHeaderPaddler();
}

void ZPDVGeneric::viewWillAppear(bool animated) {
    kit::TableViewController::viewWillAppear(animated);
    // Arms the leaving steps again and undoes the last fade: a panel that comes back would
    // otherwise stay at opacity 0.
    leaving_ = false;
    kit::ViewAnimation::setAlpha(view(), 1);
    setViewConfiguration();
}

void ZPDVGeneric::viewWillDisappear(bool animated) {
    kit::TableViewController::viewWillDisappear(animated);
    if (leaving_) return;
    leaving_ = true;
    // The completion may outlive the panel, so it gets copies: a weak pointer, the class name, the
    // key and the shared covered flag. `metaObject()` is virtual, so `kind` names the subclass and
    // not this base.
    QPointer<ZPDVGeneric> self(this);
    const QString kind = QString::fromLatin1(metaObject()->className());
    const QString key = pdvKey_;
    std::shared_ptr<bool> covered = backAct_;
    kit::ViewAnimation::animate(
        kFadeSeconds, [this] { kit::ViewAnimation::setAlpha(view(), 0); },
        [self, kind, key, covered](bool) {
            // Queued, so that a subclass still setting backAct after this call is heard
            // also when the fade ends at once.
            foundation::mainAsync([self, kind, key, covered] {
                // Closing the popovers needs a living panel; removing the history entry does not,
                // so it stays outside this test and also happens when the panel is already
                // destroyed.
                if (self) {
                    MenuPopover::dismissIfVisible(self->popoverController_.get(), true);
                    self->menu_.dismiss(true);
                }
                if (!*covered) ZSettingController::removeLastControllerOf(kind, key);
            });
        });
}

bool ZPDVGeneric::masterCuadroMando() const {
    // The cast gives null both without a master and with one that does not implement
    // `CuadroDeMandoNotices`; either way the answer is no.
    auto* notices = dynamic_cast<CuadroDeMandoNotices*>(master_.data());
    return notices && notices->cuadroMando();
}

// --- Table: empty unless a subclass fills it -------------------------------------------------------------------

int ZPDVGeneric::numberOfSections(kit::TableView*) { return 0; }

int ZPDVGeneric::numberOfRowsInSection(kit::TableView*, int) { return 0; }

// Reached when a subclass reports rows without building its own cells, since the counts above are
// 0.
kit::TableViewCell* ZPDVGeneric::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath&) {
    static const QString kCell = QStringLiteral("Cell");
    if (kit::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kCell)) return cell;
    return new kit::TableViewCell(kit::TableViewCellStyle::Default, kCell);
}
