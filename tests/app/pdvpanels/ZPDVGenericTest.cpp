// The detail panel base driven in a window: its leaving fade and the history entry it drops (only its own, once,
// not while covered), the "Menú" popover built once from the owner's menu, and the layout by orientation.
#include "../shell/ShellTestSupport.h"

#include "app/settings/ZSettingController.h"
#include "app/shell/ShellNavigation.h"
#include "app/shell/ZPDVGeneric.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/table/TableView.h"

#include <gtest/gtest.h>

namespace {

// Both overrides run the base's step first and then add their own, so the panel behaves as
// ZPDVGeneric does unless coverAfterBase is set.
class TestPanel : public ZPDVGeneric {
    Q_OBJECT
public:
    using ZPDVGeneric::ZPDVGeneric;
    // Off by default, so a pop counts as a real leave; a test turns it on to play a panel that is
    // being covered by another screen.
    bool coverAfterBase = false;
    bool loaded = false;
    void viewDidLoad() override {
        ZPDVGeneric::viewDidLoad();
        loaded = true;
    }
    void viewWillDisappear(bool animated) override {
        ZPDVGeneric::viewWillDisappear(animated);
        // Setting this after the base call shows that the base may not settle the fate of the
        // history entry inside viewWillDisappear itself: a flag raised right afterwards must still
        // count.
        if (coverAfterBase) setBackAct(true);
    }
};

class OtherScreen : public kit::ViewController {};

// Serves as the screen inside the popover and also counts the notices it gets through
// ZPopOverContent, so a test can tell that it was told of being shown.
class Menu : public kit::ViewController, public ZPopOverContent {
public:
    void itsPopOver() override { ++popOverNotices; }
    int popOverNotices = 0;
};

// Builds a new Menu on each request and counts the requests, so asked staying at 1 means the panel
// reused the menu it already had.
class Owner : public ZPDVGenericDelegate {
public:
    kit::ViewController* getRootViewForGeneric() override {
        ++asked;
        // lastMenu is only a plain pointer to the newest menu; Owner never deletes it, so use it
        // only while the popover that shows the menu is alive.
        return lastMenu = new Menu;
    }
    int asked = 0;
    Menu* lastMenu = nullptr;
};

class ZPDVGenericTest : public shelltest::ShellFixture {
public:
    void SetUp() override {
        shelltest::ShellFixture::SetUp();
        window = std::make_unique<kit::Window>();
        window->show();
        root = new OtherScreen;
        stack = new kit::NavigationController(root);
        window->setRootViewController(stack);
        // The history is static and outlives a test. Emptying it and adding the home entry gives
        // each test the same start, one entry of kind kNav.
        ZSettingController::removeAllObjects();
        ZSettingController::addController(ShellNavigation::homeEntry());
        shelltest::pump();
    }
    void TearDown() override {
        // The orientation is static too. Without this reset, a test that ends in portrait would
        // hand that to the next one, and tests that set no orientation count on landscape.
        kit::Window::setStatusBarOrientation(kit::InterfaceOrientation::LandscapeRight);
        shelltest::ShellFixture::TearDown();
    }
    // Pushed on the stack, recorded in the history the way the menu records its panels.
    TestPanel* open(bool record = true, ZPDVGenericDelegate* owner = nullptr) {
        auto* panel = new TestPanel(kit::TableViewStyle::Grouped, QStringLiteral("0000100234"));
        panel->setDelegate(owner);
        // Recorded before the push, so the panel's entry is already the newest one when the panel
        // appears.
        if (record) ShellNavigation::record(panel, panel->pdvKey());
        stack->pushViewController(panel, false);
        shelltest::pump();
        return panel;
    }
    // Kinds in history order, oldest first, so the last element is the entry a leaving panel may
    // drop.
    QStringList kinds() const {
        QStringList out;
        for (const ScreenDescriptor& d : ZSettingController::navViewControllers()) out << d.kind;
        return out;
    }
    void leave() {
        stack->popViewController(false);
        shelltest::pump();
    }

    kit::ViewController* root = nullptr;
    kit::NavigationController* stack = nullptr;
};

const QString kNav = ScreenKindRegistry::kNavigationController;
// Must equal the kind that record() stores for a TestPanel, which is the class name; renaming the
// class means changing this too.
const QString kPanel = QStringLiteral("TestPanel");

TEST_F(ZPDVGenericTest, LeavingFadesAndDropsOnlyItsOwnNewestEntry) {
    QPointer<TestPanel> panel = open();
    ASSERT_EQ(kinds(), (QStringList{kNav, kPanel}));
    QWidget* view = panel->view();
    QPointer<QWidget> watched(view);
    // Called directly while the panel is still on the stack. The fade can be read at once, but the
    // entry is looked at only after the event loop has run.
    panel->viewWillDisappear(false);
    EXPECT_EQ(kit::ViewAnimation::alpha(view), 0.0);
    shelltest::pump();
    EXPECT_EQ(kinds(), (QStringList{kNav}));
    // A second run of the leaving steps (the real pop) drops nothing more.
    leave();
    EXPECT_EQ(kinds(), (QStringList{kNav}));

    // Unrecorded: the newest entry is another screen's, which stays.
    ZSettingController::addController(ScreenDescriptor{QStringLiteral("PVController"), QStringLiteral("0000100234"), {}});
    // The entry just added has the same key as the panel, 0000100234, and differs only in kind, so
    // matching by key alone would wrongly drop it.
    open(false);
    leave();
    EXPECT_EQ(kinds(), (QStringList{kNav, QStringLiteral("PVController")}));

    // Recorded, but something was recorded after it: nothing is dropped.
    open();
    ZSettingController::addController(ScreenDescriptor{QStringLiteral("ZAlertList"), {}, {}});
    leave();
    EXPECT_EQ(kinds(), (QStringList{kNav, QStringLiteral("PVController"), kPanel, QStringLiteral("ZAlertList")}));
}

TEST_F(ZPDVGenericTest, ACoveredPanelKeepsItsEntryAndReappearsOpaque) {
    TestPanel* panel = open();
    panel->coverAfterBase = true;  // set after the base's leaving steps have started
    // The push makes the panel disappear without leaving the stack, which must fade it but keep
    // its entry for the return.
    stack->pushViewController(new OtherScreen, false);
    shelltest::pump();
    EXPECT_EQ(kinds(), (QStringList{kNav, kPanel}));
    EXPECT_EQ(kit::ViewAnimation::alpha(panel->view()), 0.0);
    stack->popViewController(false);
    shelltest::pump();
    EXPECT_EQ(kit::ViewAnimation::alpha(panel->view()), 1.0);
}

TEST_F(ZPDVGenericTest, MenuPopoverIsBuiltOnceAndStaysOnARepeatedTap) {
    // Set before open(), since the panel picks its buttons by orientation when it is laid out.
    kit::Window::setStatusBarOrientation(kit::InterfaceOrientation::Portrait);
    Owner owner;
    TestPanel* panel = open();
    panel->setDelegate(&owner);
    kit::BarButtonItem* menu = panel->navigationItem()->rightBarButtonItem();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("Menú"));
    menu->trigger();
    ASSERT_NE(panel->menuPopover(), nullptr);
    EXPECT_TRUE(panel->menuPopover()->isPopoverVisible());
    EXPECT_EQ(panel->menuPopover()->popoverContentSize(), QSize(320, 700));
    EXPECT_EQ(owner.lastMenu->popOverNotices, 1);
    kit::PopoverController* first = panel->menuPopover();
    // The second tap must neither ask the owner again nor act as a toggle: same popover object,
    // still visible.
    menu->trigger();
    EXPECT_EQ(owner.asked, 1);
    EXPECT_EQ(panel->menuPopover(), first);
    EXPECT_TRUE(first->isPopoverVisible());
    shelltest::saveScreenshot(*window, QStringLiteral("pdvgeneric-menu-popover"));
    // Leaving closes whatever popover the panel keeps.
    leave();
    EXPECT_EQ(kinds(), (QStringList{kNav}));
}

// Held upright, "Menú" is offered only while the panel has an owner whose menu it shows: without one the button
// would answer nothing.
TEST_F(ZPDVGenericTest, WithoutAnOwnerNoMenuIsOffered) {
    kit::Window::setStatusBarOrientation(kit::InterfaceOrientation::Portrait);
    TestPanel* panel = open();
    EXPECT_EQ(panel->navigationItem()->rightBarButtonItem(), nullptr);
    EXPECT_EQ(panel->menuPopover(), nullptr);
    Owner owner;
    panel->setDelegate(&owner);
    // Read without pumping events, so setDelegate has to refresh the button at once; the same
    // holds for removing it below.
    kit::BarButtonItem* menu = panel->navigationItem()->rightBarButtonItem();
    ASSERT_NE(menu, nullptr) << "an owner given to the open panel brings no Menú";
    menu->trigger();
    ASSERT_NE(panel->menuPopover(), nullptr);
    EXPECT_TRUE(panel->menuPopover()->isPopoverVisible());
    panel->menuPopover()->dismissPopover(false);
    // Owner is a local of this test, so the panel lets go of it before it goes out of scope.
    panel->setDelegate(nullptr);
    EXPECT_EQ(panel->navigationItem()->rightBarButtonItem(), nullptr);
}

// A picker the panel keeps in its own popover slot (a date, a segment) is never what "Menú" shows, whether it still
// shows or was closed: the menu does, and the picker closes.
TEST_F(ZPDVGenericTest, MenuShowsTheMenuAfterAPickerOfThePanel) {
    kit::Window::setStatusBarOrientation(kit::InterfaceOrientation::Portrait);
    for (const bool pickerStillShows : {true, false}) {
        SCOPED_TRACE(pickerStillShows ? "the picker shows" : "the picker was closed");
        Owner owner;
        TestPanel* panel = open();
        panel->setDelegate(&owner);
        auto picker = std::make_unique<kit::PopoverController>(new OtherScreen);
        // The move below empties picker, so this pointer is kept for the later checks. They rely
        // on the panel keeping the picker object alive through both taps, even once closed.
        kit::PopoverController* kept = picker.get();
        panel->setPopoverController(std::move(picker));
        kept->presentPopoverFromRect(QRect(40, 100, 10, 10), panel->view(), kit::PopoverController::ArrowDirection::Right, false);
        if (!pickerStillShows) kept->dismissPopover(false);
        shelltest::pump();
        // The first tap has to build the menu despite the picker, the second has to find that menu
        // again; asked must therefore end at 1 for this pass's new owner.
        for (int tap = 0; tap < 2; ++tap) {
            panel->navigationItem()->rightBarButtonItem()->trigger();
            shelltest::pump();
            ASSERT_NE(panel->menuPopover(), nullptr);
            EXPECT_TRUE(panel->menuPopover()->isPopoverVisible()) << "tap " << tap;
            // The menu sits inside a navigation controller, while the picker's content is a bare
            // OtherScreen, so the cast gives null if the wrong popover is shown.
            auto* shown = qobject_cast<kit::NavigationController*>(panel->menuPopover()->contentViewController());
            ASSERT_NE(shown, nullptr) << "tap " << tap << ": \"Menú\" showed another popover than the menu";
            EXPECT_EQ(shown->topViewController(), owner.lastMenu);
            EXPECT_FALSE(kept->isPopoverVisible());
        }
        EXPECT_EQ(owner.asked, 1);
        leave();
    }
}

TEST_F(ZPDVGenericTest, OrientationDecidesButtonsAndBand) {
    // No orientation is set first: this part relies on the landscape that TearDown restores.
    TestPanel* landscape = open();
    EXPECT_EQ(landscape->navigationItem()->rightBarButtonItem(), nullptr);
    EXPECT_TRUE(landscape->navigationItem()->hidesBackButton());
    ASSERT_NE(landscape->tableView()->tableHeaderView(), nullptr);
    EXPECT_EQ(landscape->tableView()->tableHeaderView()->height(), 50);
    EXPECT_EQ(landscape->tableView()->numberOfSections(), 0);
    EXPECT_TRUE(landscape->loaded) << "a subclass's viewDidLoad runs";

    kit::Window::setStatusBarOrientation(kit::InterfaceOrientation::Portrait);
    Owner owner;
    TestPanel* portrait = open(true, &owner);
    EXPECT_NE(portrait->navigationItem()->rightBarButtonItem(), nullptr);
    EXPECT_FALSE(portrait->navigationItem()->hidesBackButton());
    EXPECT_EQ(portrait->tableView()->tableHeaderView()->height(), 100);
    // The band keeps its height after a rotation.
    kit::Window::setStatusBarOrientation(kit::InterfaceOrientation::LandscapeLeft);
    // Lays the panel out again for landscape: the button goes, yet the band stays at 100 instead
    // of the 50 a panel opened in landscape gets.
    portrait->setViewConfiguration();
    EXPECT_EQ(portrait->tableView()->tableHeaderView()->height(), 100);
    EXPECT_EQ(portrait->navigationItem()->rightBarButtonItem(), nullptr);
}

TEST_F(ZPDVGenericTest, NavigateBackNeedsTwoScreens) {
    TestPanel* panel = open(false);
    panel->navigateBack();  // two screens: back to the second, the panel itself
    EXPECT_EQ(stack->viewControllers().size(), 2);
    stack->pushViewController(new OtherScreen, false);
    shelltest::pump();
    // The stack is now root, panel, OtherScreen; going back to the second screen removes only the
    // top one.
    panel->navigateBack();
    shelltest::pump();
    EXPECT_EQ(stack->topViewController(), panel);
    auto* alone = new TestPanel(kit::TableViewStyle::Plain);
    auto* single = new kit::NavigationController(alone);
    // With one screen there is no second to return to, so the call must leave the stack as it is.
    alone->navigateBack();
    EXPECT_EQ(single->viewControllers().size(), 1);
    // This stack was never given to the window, so the test deletes it itself.
    delete single;
}

}  // namespace

#include "ZPDVGenericTest.moc"
