// Life-cycle order across navigation, presentation, popovers and child controllers: flows and the event
// logs they must produce.
#include "KitTestSupport.h"

#include "kit/Window.h"
#include "kit/controller/Animation.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/SplitViewController.h"
#include "kit/controls/ScrollView.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <map>

using kittest::Log;
using kittest::LoggingController;

namespace {

// A window with a navigation stack of named controllers; flows act on it and read the log.
struct Stage {
    // Declared before the window so that it is destroyed after it: controllers write to this log
    // by reference, even from their destructors.
    Log log;
    kit::Window window;
    kit::NavigationController* nav = nullptr;
    // Guarded pointers, so an entry reads null once its controller has been destroyed by a pop or
    // a dismissal.
    std::map<std::string, QPointer<LoggingController>> vc;

    // Creates a controller that logs under this name and files it for the flow. Using a name twice
    // replaces the earlier entry, so names should be unique within a flow.
    LoggingController* make(const std::string& name) {
        auto* c = new LoggingController(name, log);
        vc[name] = c;
        return c;
    }
    // Puts the named stack on screen, root first and the last name on top. The log is cleared at
    // the end, so a flow's expected lines begin with its own action and leave out the set-up.
    void start(const std::vector<std::string>& stack) {
        QList<kit::ViewController*> list;
        for (const auto& n : stack) list.append(make(n));
        nav = new kit::NavigationController(list.value(0));
        nav->setViewControllers(list);
        window.setRootViewController(nav);
        window.show();
        log.clear();
    }
};

// One scenario: the starting stack, the action and the exact log it must leave. The log is
// compared as soon as the action returns.
struct Flow {
    const char* name;
    std::vector<std::string> stack;
    std::function<void(Stage&)> act;
    std::vector<std::string> expected;
};

// GoogleTest finds this overload through the type's namespace and prints the flow's name in
// messages, instead of the raw bytes of the struct.
void PrintTo(const Flow& flow, std::ostream* os) { *os << flow.name; }

class LifecycleFlows : public ::testing::TestWithParam<Flow> {
protected:
    // Held for the whole test so that animated changes finish within the call that starts them;
    // otherwise the log would be compared half way through.
    kit::Animation::Instant instant_;
};

TEST_P(LifecycleFlows, ProducesTheExpectedLog) {
    const Flow& flow = GetParam();
    Stage stage;
    stage.start(flow.stack);
    flow.act(stage);
    EXPECT_EQ(stage.log, flow.expected);
}

// In a push the old screen is told it will disappear, then the new one loads and will appear, and
// then both get their "did" calls in the same order. A flow shows "destroyed" lines only if it
// calls flush(), because released controllers are deleted later, from the event loop.
// popToIndex(1) counts the root as 0, so A, B, C, D becomes A, B and the skipped C logs nothing.
const Flow kFlows[] = {
    {"Push",
     {"A"},
     [](Stage& s) { s.nav->pushViewController(s.make("B"), false); },
     {"A.willDisappear", "B.load", "B.willAppear", "A.didDisappear", "B.didAppear"}},
    {"PushAnimatedWithInstantDurations",
     {"A"},
     [](Stage& s) { s.nav->pushViewController(s.make("B"), true); },
     {"A.willDisappear", "B.load", "B.willAppear", "A.didDisappear", "B.didAppear"}},
    {"PopReleasesThePoppedController",
     {"A", "B"},
     [](Stage& s) {
         s.nav->popViewController(true);
         kittest::flush();
     },
     // Controllers below the top load their views only when they come on screen.
     {"B.willDisappear", "A.load", "A.willAppear", "B.didDisappear", "A.didAppear", "B.destroyed"}},
    {"PopToRootSkipsTheMiddle",
     {"A", "B", "C"},
     [](Stage& s) {
         // B was covered, so it neither loads nor appears on the way down, but it leaves the stack
         // as well and is destroyed along with C.
         s.nav->popToRootViewController(false);
         kittest::flush();
     },
     {"C.willDisappear", "A.load", "A.willAppear", "C.didDisappear", "A.didAppear", "B.destroyed", "C.destroyed"}},
    {"PopToIndex",
     {"A", "B", "C", "D"},
     [](Stage& s) { s.nav->popToIndex(1, false); },
     {"D.willDisappear", "B.load", "B.willAppear", "D.didDisappear", "B.didAppear"}},
    {"AScreenThatPopsItselfWhileAppearing",
     {"A"},
     [](Stage& s) {
         // Pops itself from inside its own willAppear, while the push that shows it is still under
         // way. The stack must end on A with consistent calls: B gets no didAppear, and A, which
         // had only been told it will disappear, gets no didDisappear before it appears again.
         struct Popper : LoggingController {
             using LoggingController::LoggingController;
             void viewWillAppear(bool animated) override {
                 // The base call comes first so that "B.willAppear" is logged before the lines the
                 // pop produces.
                 LoggingController::viewWillAppear(animated);
                 navigationController()->popViewController(false);
             }
         };
         // make() builds plain logging controllers, so this one is created and registered by hand.
         auto* b = new Popper("B", s.log);
         s.vc["B"] = b;
         s.nav->pushViewController(b, true);
         EXPECT_EQ(s.nav->topViewController(), s.vc["A"]);
         EXPECT_TRUE(s.vc["A"]->view()->isVisible());
         EXPECT_FALSE(b->view()->isVisible());
         // B is inspected before this point because the flush deletes it.
         kittest::flush();
     },
     {"A.willDisappear", "B.load", "B.willAppear", "B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear",
      "B.destroyed"}},
    {"PopAtRootDoesNothing", {"A"}, [](Stage& s) { EXPECT_EQ(s.nav->popViewController(true), nullptr); }, {}},
    {"SetViewControllersWithANewTop",
     {"A", "B"},
     [](Stage& s) {
         // A stays below the top before and after, so it logs nothing; only the outgoing B and the
         // incoming C do.
         s.nav->setViewControllers({s.vc["A"], s.make("C")}, false);
     },
     {"B.willDisappear", "C.load", "C.willAppear", "B.didDisappear", "C.didAppear"}},
    {"FormSheetLeavesThePresenterOnScreen",
     {"A"},
     [](Stage& s) {
         // The style must be set before presenting. A form sheet does not cover A, so A gets no
         // appearance calls, unlike in the full-screen flow that follows.
         auto* d = s.make("D");
         d->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
         s.vc["A"]->presentViewController(d, true, [&s] { s.log.push_back("completion"); });
     },
     {"D.load", "D.willAppear", "D.didAppear", "completion"}},
    {"FullScreenCoversThePresenter",
     {"A"},
     [](Stage& s) { s.vc["A"]->presentViewController(s.make("D"), true, [&s] { s.log.push_back("completion"); }); },
     {"A.willDisappear", "D.load", "D.willAppear", "A.didDisappear", "D.didAppear", "completion"}},
    {"DismissFullScreen",
     {"A"},
     [](Stage& s) {
         s.vc["A"]->presentViewController(s.make("D"), false);
         // Presenting is only preparation here; clearing the log leaves just the lines of the
         // dismissal.
         s.log.clear();
         s.vc["D"]->dismissViewController(true, [&s] { s.log.push_back("completion"); });
         kittest::flush();
     },
     {"D.willDisappear", "A.willAppear", "D.didDisappear", "A.didAppear", "completion", "D.destroyed"}},
    {"DismissFromThePresenter",
     {"A"},
     [](Stage& s) {
         // The dismissal is asked of the presenter, which takes down the screen above it. A was
         // not covered and logs nothing, and without a flush there is no "D.destroyed".
         auto* d = s.make("D");
         d->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
         s.vc["A"]->presentViewController(d, false);
         s.log.clear();
         s.vc["A"]->dismissViewController(false, [&s] { s.log.push_back("completion"); });
     },
     {"D.willDisappear", "D.didDisappear", "completion"}},
    {"PresentingOverAPresentedScreenStacks",
     {"A"},
     [](Stage& s) {
         auto* d = s.make("D");
         d->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
         s.vc["A"]->presentViewController(d, false);
         auto* e = s.make("E");
         e->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
         // A already presents D, so E is placed on top of D, and D becomes its presenter although
         // the call was made on A.
         s.vc["A"]->presentViewController(e, false);
         EXPECT_EQ(e->presentingViewController(), d);
         // Called on the bottom of the chain, this removes everything above it from the top down:
         // E leaves before D.
         s.vc["A"]->dismissViewController(false);
     },
     {"D.load", "D.willAppear", "D.didAppear", "E.load", "E.willAppear", "E.didAppear", "E.willDisappear", "E.didDisappear",
      "D.willDisappear", "D.didDisappear"}},
    {"DismissWithNothingPresentedStillCompletes",
     {"A"},
     [](Stage& s) { s.vc["A"]->dismissViewController(true, [&s] { s.log.push_back("completion"); }); },
     {"completion"}},
};

INSTANTIATE_TEST_SUITE_P(Kit, LifecycleFlows, ::testing::ValuesIn(kFlows),
                         [](const auto& param) { return std::string(param.param.name); });

class Controllers : public ::testing::Test {
protected:
    // Keeps animations instant by default; a test that needs them to take time sets a duration
    // scale itself.
    kit::Animation::Instant instant_;
};

TEST_F(Controllers, ViewLoadsLazilyOnce) {
    Log log;
    LoggingController c("A", log);
    EXPECT_FALSE(c.isViewLoaded());
    // The first call to view() creates the view and logs the load. Later calls return the same
    // widget, while isViewLoaded() asks without creating it.
    QWidget* v = c.view();
    EXPECT_TRUE(c.isViewLoaded());
    EXPECT_EQ(c.view(), v);
    EXPECT_EQ(log, (Log{"A.load"}));
}

TEST_F(Controllers, RepeatedAppearanceCallsRunEachHookOnce) {
    Log log;
    LoggingController c("A", log);
    // Loads the view first, hence "A.load" at the head of the log. The repeated begin and end
    // calls find the controller already in that state and must not run a hook again.
    c.beginAppearanceTransition(true, false);
    c.beginAppearanceTransition(true, false);
    c.endAppearanceTransition();
    c.endAppearanceTransition();
    c.beginAppearanceTransition(false, false);
    c.endAppearanceTransition();
    c.endAppearanceTransition();
    EXPECT_EQ(log, (Log{"A.load", "A.willAppear", "A.didAppear", "A.willDisappear", "A.didDisappear"}));
}

TEST_F(Controllers, ChildrenInsideTheParentsViewFollowItsAppearance) {
    Log log;
    kit::Window window;
    auto* parent = new LoggingController("P", log);
    auto* inside = new LoggingController("C", log);
    auto* outside = new LoggingController("X", log);
    parent->addChildViewController(inside);
    parent->addChildViewController(outside);
    // inside->view() is evaluated before the argument parent->view(), which C++17 guarantees, so
    // "C.load" comes before "P.load". The outside controller's view is not placed in the parent,
    // so it gets no load and no appearance calls.
    inside->view()->setParent(parent->view());
    inside->didMoveToParentViewController(parent);
    window.setRootViewController(parent);
    window.show();
    window.hide();
    // At each stage the parent is told just before its child: both "will" calls, then both "did"
    // calls, for showing and for hiding.
    EXPECT_EQ(log, (Log{"C.load", "P.load", "P.willAppear", "C.willAppear", "P.didAppear", "C.didAppear", "P.willDisappear",
                        "C.willDisappear", "P.didDisappear", "C.didDisappear"}));
    EXPECT_EQ(inside->parentViewController(), parent);
    EXPECT_EQ(parent->childViewControllers().size(), 2);

    QPointer<kit::ViewController> gone(outside);
    // The removed child is detached at once but deleted only when events run, so it can still be
    // asked for its parent before the flush.
    outside->removeFromParentViewController();
    EXPECT_EQ(outside->parentViewController(), nullptr);
    kittest::flush();
    EXPECT_TRUE(gone.isNull());
}

TEST_F(Controllers, APoppedControllerTakenByItsOwnerSurvives) {
    Log log;
    QObject owner;
    kit::NavigationController nav(new LoggingController("A", log));
    auto* b = new LoggingController("B", log);
    nav.pushViewController(b, false);
    QPointer<kit::ViewController> kept(nav.popViewController(false));
    // A popped controller is released for later deletion. Giving it a parent before events run
    // keeps it alive, and the same object can then be pushed again.
    kept->setParent(&owner);
    kittest::flush();
    ASSERT_FALSE(kept.isNull());
    nav.pushViewController(kept, false);
    EXPECT_EQ(nav.topViewController(), kept.data());
}

TEST_F(Controllers, ContainersAreFoundFromInside) {
    Log log;
    kit::SplitViewController split;
    auto* a = new LoggingController("A", log);
    auto* b = new LoggingController("B", log);
    auto* master = new kit::NavigationController(a);
    auto* detail = new kit::NavigationController(b);
    split.setViewControllers({master, detail});
    EXPECT_EQ(a->navigationController(), master);
    EXPECT_EQ(b->navigationController(), detail);
    EXPECT_EQ(b->splitViewController(), &split);
    EXPECT_EQ(master->parentViewController(), &split);

    auto* d = new LoggingController("D", log);
    b->presentViewController(d, false);
    // The presentation is carried by the outermost container, the split view, even though B asked
    // for it. Both B and the split view report D as the presented controller.
    EXPECT_EQ(d->presentingViewController(), &split);
    EXPECT_EQ(b->presentedViewController(), d);
    EXPECT_EQ(split.presentedViewController(), d);
}

TEST_F(Controllers, SplitColumnsAndAppearance) {
    Log log;
    kit::Window window;
    auto* split = new kit::SplitViewController;
    auto* master = new kit::NavigationController(new LoggingController("M", log));
    auto* detail = new kit::NavigationController(new LoggingController("D", log));
    split->setViewControllers({master, detail});
    window.setRootViewController(split);
    window.show();
    // The columns share 1024 points: 320 for the menu, one for the divider at x 320, and 703 from
    // x 321. The height is the window's 768 less the 20 of the status strip.
    EXPECT_EQ(master->view()->geometry(), QRect(0, 0, 320, 748));
    EXPECT_EQ(detail->view()->geometry(), QRect(321, 0, 703, 748));
    // Both columns get willAppear before either gets didAppear.
    EXPECT_EQ(log, (Log{"M.load", "D.load", "M.willAppear", "D.willAppear", "M.didAppear", "D.didAppear"}));
}

// Records what the split view tells its delegate about the hidden menu column.
struct SplitLog : kit::SplitViewControllerDelegate {
    // A reference to the test's own log, so delegate calls and controller calls end up in one
    // sequence.
    Log& log;
    kit::BarButtonItem* item = nullptr;
    kit::PopoverController* popover = nullptr;
    explicit SplitLog(Log& l) : log(l) {}
    void willHideViewController(kit::SplitViewController*, kit::ViewController*, kit::BarButtonItem* i,
                                kit::PopoverController* p) override {
        log.push_back("willHide");
        // Kept so that the test can press the item and look at the popover. Both are cleared again
        // in willShow, when the column is back and they no longer apply.
        item = i;
        popover = p;
    }
    void willShowViewController(kit::SplitViewController*, kit::ViewController*, kit::BarButtonItem*) override {
        log.push_back("willShow");
        item = nullptr;
        popover = nullptr;
    }
};

TEST_F(Controllers, PortraitHidesTheMenuColumnAndOffersItInAPopover) {
    Log log;
    kit::Window window;
    auto* split = new kit::SplitViewController;
    auto* master = new LoggingController("M", log);
    auto* detail = new LoggingController("D", log);
    SplitLog delegate(log);
    split->setDelegate(&delegate);
    split->setViewControllers({master, detail});
    window.setRootViewController(split);
    window.show();
    log.clear();
    // Turning upright swaps the sides: the detail column gets the full 768 width and 1024 - 20 =
    // 1004 height, and the menu column goes away.
    kit::Window::setStatusBarOrientation(kit::InterfaceOrientation::Portrait);
    EXPECT_TRUE(split->isMasterHidden());
    EXPECT_EQ(detail->view()->geometry(), QRect(0, 0, 768, 1004));
    ASSERT_NE(delegate.item, nullptr);
    // Pressing the item opens the menu's view in the popover, so that view is visible while the
    // split view still counts the column as hidden.
    delegate.item->trigger();
    ASSERT_TRUE(delegate.popover->isPopoverVisible());
    EXPECT_TRUE(master->view()->isVisible());
    // Turns back with the popover still open. The menu first has to leave the popover and then
    // appear in its column, which is why the log ends with a full disappearance followed by a full
    // appearance.
    kit::Window::setStatusBarOrientation(kit::InterfaceOrientation::LandscapeRight);
    EXPECT_FALSE(split->isMasterHidden());
    EXPECT_EQ(master->view()->geometry(), QRect(0, 0, 320, 748));
    EXPECT_TRUE(master->view()->isVisible());
    EXPECT_EQ(log, (Log{"M.willDisappear", "M.didDisappear", "willHide", "M.willAppear", "M.didAppear", "willShow",
                        "M.willDisappear", "M.didDisappear", "M.willAppear", "M.didAppear"}));
}

// A screen that takes the interface the way it is held, or one way only, and notes the way each appearance sees.
class OrientedController : public LoggingController {
public:
    OrientedController(std::string name, Log& log, bool upright) : LoggingController(std::move(name), log), upright_(upright) {}
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation o) const override {
        // With the flag set it accepts every orientation, without it only the landscape ones.
        return upright_ || kit::isLandscape(o);
    }
    void viewWillAppear(bool animated) override {
        LoggingController::viewWillAppear(animated);
        seen.push_back(kit::Window::statusBarOrientation());
    }
    std::vector<kit::InterfaceOrientation> seen;

private:
    bool upright_;
};

// What of a view its ancestors up to `top` let show, in `top`'s coordinates.
QRect shownPart(QWidget* view, QWidget* top) {
    // Starts from the view's own rectangle and, for each ancestor, moves it into that parent's
    // coordinates and cuts it to the parent's bounds. A 1000x700 view at (0, 0) in a 768x700
    // parent becomes 768x700; if that parent sits at (0, 152) in the top widget, the result is (0,
    // 152, 768, 700).
    QRect r = view->rect();
    for (QWidget* c = view; c != top && c->parentWidget(); c = c->parentWidget())
        r = r.translated(c->pos()) & c->parentWidget()->rect();
    return r;
}

// Held upright, a screen presented over the window lies inside the upright window whatever orientations it takes (a
// desktop window cannot turn): the interface stays upright for both screens; a screen that takes portrait fills
// its sheet; a landscape-only screen keeps its landscape size, and a sheet the size it asks for, where that is
// larger than the sheet, in a scroller that fits the window and reaches all of it; and the split view under it keeps its upright
// columns (no menu column, no divider) before and after.
TEST_F(Controllers, AScreenPresentedUprightLiesInsideTheUprightWindow) {
    using O = kit::InterfaceOrientation;
    // Puts the device orientation back from a destructor, so it also happens when an ASSERT leaves
    // the test early. The orientation is static and would otherwise carry over into later tests.
    struct Restore {
        ~Restore() { kit::Window::setDeviceOrientation(O::LandscapeRight); }
    } restore;
    // The content area of the upright window: 768 wide and 1024 - 20 = 1004 high.
    const QRect content(0, 0, kit::Window::kHeight, kit::Window::kWidth - kit::Window::kStatusStripHeight);
    // Sheets are centred in 768x1004. The default 540x620 lands at x (768 - 540) / 2 = 114 and y
    // (1004 - 620) / 2 = 192. A 1000x700 sheet is wider than the window, so it starts at x 0 with
    // 768 showing, at y (1004 - 700) / 2 = 152; one 600 high starts at y 202. The landscape full
    // screen keeps 1024x748 and shows its left 768.
    const struct {
        const char* name;
        kit::ModalPresentationStyle style;
        bool upright;         // the presented screen takes portrait
        QSize preferred;      // the sheet's preferred size, invalid for the default
        bool sizedOnceShown;  // the size is asked for after the sheet is up
        QSize size;           // the size the presented view is laid out at
        QRect shown;          // what of it shows, in the content area
    } cases[] = {
        {"full screen", kit::ModalPresentationStyle::FullScreen, false, {}, false, QSize(1024, 748), QRect(0, 0, 768, 748)},
        {"form sheet", kit::ModalPresentationStyle::FormSheet, false, {}, false, QSize(540, 620), QRect(114, 192, 540, 620)},
        {"form sheet wider than the window", kit::ModalPresentationStyle::FormSheet, false, QSize(1000, 700), false,
         QSize(1000, 700), QRect(0, 152, 768, 700)},
        {"form sheet taking portrait, wider than the window", kit::ModalPresentationStyle::FormSheet, true, QSize(960, 600),
         false, QSize(960, 600), QRect(0, 202, 768, 600)},
        {"form sheet sized wider once shown", kit::ModalPresentationStyle::FormSheet, true, QSize(960, 600), true,
         QSize(960, 600), QRect(0, 202, 768, 600)},
        {"page sheet", kit::ModalPresentationStyle::PageSheet, false, {}, false, content.size(), content},
        {"taking portrait", kit::ModalPresentationStyle::FullScreen, true, {}, false, content.size(), content},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        // Set before the window is created, so that the split view and the presented screen start
        // out upright.
        kit::Window::setDeviceOrientation(O::Portrait);
        kit::Window window;
        auto* split = new kit::SplitViewController;
        auto* owner = new OrientedController("Owner", log, true);
        split->setViewControllers({new LoggingController("M", log), owner});
        window.setRootViewController(split);
        window.show();
        auto* board = new OrientedController("Board", log, c.upright);
        board->setModalPresentationStyle(c.style);
        if (c.preferred.isValid() && !c.sizedOnceShown) board->setPreferredContentSize(c.preferred);
        owner->presentViewController(board, false);
        // Asking for the size after the sheet is up must lead to the same layout as asking for it
        // beforehand.
        if (c.sizedOnceShown) board->setPreferredContentSize(c.preferred);
        EXPECT_EQ(kit::Window::statusBarOrientation(), O::Portrait);
        EXPECT_EQ(window.size(), QSize(kit::Window::kHeight, kit::Window::kWidth));
        // Exactly one entry, and it is portrait: the screen appeared once, and the interface had
        // not been turned for it.
        EXPECT_EQ(board->seen, std::vector<O>{O::Portrait});
        EXPECT_EQ(board->view()->size(), c.size);
        EXPECT_EQ(shownPart(board->view(), window.contentArea()), c.shown);
        // Only a view that is partly cut off needs a scroller, so cases that show whole skip this
        // block.
        if (c.size.width() > c.shown.width() || c.size.height() > c.shown.height()) {
            // The scroller is the grandparent of the view, not its direct parent. The cast gives
            // null if something else is there, and the assertion then stops before it is used.
            auto* scroller = qobject_cast<kit::ScrollView*>(board->view()->parentWidget()->parentWidget());
            ASSERT_NE(scroller, nullptr) << "a part of the screen out of reach";
            EXPECT_EQ(scroller->contentSize(), c.size);
            scroller->setContentOffset(scroller->maximumContentOffset());
            // The point (width, height) lies one past the view's last pixel, so the scroller's
            // rectangle is made one larger each way to accept it when the scroller is at its
            // furthest offset.
            EXPECT_TRUE(QRect(0, 0, scroller->width() + 1, scroller->height() + 1)
                            .contains(board->view()->mapTo(scroller, QPoint(c.size.width(), c.size.height()))))
                << "its far corner comes into the scroller";
        }
        board->dismissViewController(false);
        EXPECT_EQ(window.size(), QSize(kit::Window::kHeight, kit::Window::kWidth));
        // After the dismissal the layout underneath must be as before: menu column still hidden
        // and the detail view over the whole content area.
        EXPECT_TRUE(split->isMasterHidden());
        EXPECT_EQ(owner->view()->geometry(), content) << "the detail column fills the upright window";
        EXPECT_EQ(owner->seen.back(), O::Portrait);
    }
}

TEST_F(Controllers, TheDisappearingScreenIsToldBeforeTheOwnerIsCalledBack) {
    // Animations really run here: the leaving steps must still come before dismissViewController returns.
    kit::Animation::setDurationScale(0.05);
    Log log;
    kit::Window window;
    auto* owner = new LoggingController("Owner", log);
    window.setRootViewController(owner);
    window.show();
    auto* board = new LoggingController("Board", log);
    owner->presentViewController(board, true);
    // The presentation is animated too, so the test waits until the screen has fully appeared;
    // dismissing earlier would mix the two sets of calls.
    ASSERT_TRUE(kittest::waitFor([&] { return board->appearance() == kit::ViewController::Appearance::Appeared; }));
    log.clear();
    board->dismissViewController(true, [&] { log.push_back("completion"); });
    // Marks the moment the call came back. What stands before it in the log ran inside
    // dismissViewController(), what stands after it ran once the animation was over.
    log.push_back("returned");
    ASSERT_TRUE(kittest::waitFor([&] { return log.back() == "Board.destroyed"; })) << ::testing::PrintToString(log);
    EXPECT_EQ(log, (Log{"Board.willDisappear", "Owner.willAppear", "returned", "Board.didDisappear", "Owner.didAppear",
                        "completion", "Board.destroyed"}));
}

TEST_F(Controllers, PresentingDuringADismissalFinishesTheDismissalFirst) {
    // Long enough for the dismissal to be still running when the next screen is presented.
    kit::Animation::setDurationScale(0.5);
    Log log;
    kit::Window window;
    auto* owner = new LoggingController("Owner", log);
    window.setRootViewController(owner);
    window.show();
    auto* first = new LoggingController("First", log);
    owner->presentViewController(first, false);
    log.clear();
    first->dismissViewController(true, [&] { log.push_back("dismissed"); });
    // The call first completes the running dismissal, including its completion block, and only
    // then starts the new presentation. The log is compared without waiting, so all of this must
    // happen before the call returns.
    owner->presentViewController(new LoggingController("Second", log), false);
    EXPECT_EQ(log, (Log{"First.willDisappear", "Owner.willAppear", "First.didDisappear", "Owner.didAppear", "dismissed",
                        "Owner.willDisappear", "Second.load", "Second.willAppear", "Owner.didDisappear", "Second.didAppear"}));
}

TEST_F(Controllers, AnimatedPushCompletesAfterTheSlide) {
    kit::Animation::setDurationScale(0.05);
    Log log;
    kit::Window window;
    auto* nav = new kit::NavigationController(new LoggingController("A", log));
    window.setRootViewController(nav);
    window.show();
    log.clear();
    nav->pushViewController(new LoggingController("B", log), true);
    EXPECT_TRUE(nav->isTransitioning());
    // Only the first half of the push has run when the call returns; the two "did" calls wait for
    // the slide to end.
    EXPECT_EQ(log, (Log{"A.willDisappear", "B.load", "B.willAppear"}));
    ASSERT_TRUE(kittest::waitFor([&] { return !nav->isTransitioning(); }));
    EXPECT_EQ(log.back(), "B.didAppear");
    // A second change during a slide ends the first at once.
    nav->pushViewController(new LoggingController("C", log), true);
    // The pop arrives while C is still sliding in. C's push is finished at once and then undone,
    // which leaves B on top.
    nav->popViewController(true);
    EXPECT_EQ(nav->topViewController()->objectName(), QString());
    ASSERT_TRUE(kittest::waitFor([&] { return !nav->isTransitioning(); }));
    // The stack holds nothing but logging controllers here, so the static cast is valid.
    EXPECT_EQ(static_cast<LoggingController*>(nav->topViewController())->name(), "B");
}

TEST_F(Controllers, BackButtonReadsThePreviousTitleAndPops) {
    Log log;
    kit::Window window;
    auto* a = new LoggingController("A", log);
    auto* nav = new kit::NavigationController(a);
    window.setRootViewController(nav);
    window.show();
    nav->pushViewController(new LoggingController("B", log), false);
    kit::NavigationBar* bar = nav->navigationBar();
    ASSERT_NE(bar->backButton(), nullptr);
    // The previous screen has no title yet, so the button shows the default text. Setting a title
    // later updates the button already on the bar.
    EXPECT_EQ(bar->backButton()->text(), "Atrás");
    a->setTitle("Menú");
    EXPECT_EQ(bar->backButton()->text(), "Menú");
    // The back item belongs to the screen being returned to, A, and wins over that screen's title.
    // Hiding the button, by contrast, is set on the item of the screen on top.
    a->navigationItem()->setBackBarButtonItem(new kit::BarButtonItem(QStringLiteral("Volver")));
    EXPECT_EQ(bar->backButton()->text(), "Volver");
    nav->topViewController()->navigationItem()->setHidesBackButton(true);
    EXPECT_EQ(bar->backButton(), nullptr);
    nav->topViewController()->navigationItem()->setHidesBackButton(false);
    // Pressing the button pops the stack without any action being attached by the test.
    bar->backButton()->click();
    EXPECT_EQ(nav->topViewController(), a);
}

TEST_F(Controllers, BarsTakeTheApplicationsAppearanceUnlessGivenTheirOwn) {
    const QColor green(90, 187, 0);
    // These are static settings that bars without a tint of their own fall back on, so the test
    // has to clear them before it ends.
    kit::NavigationBar::setAppearanceBarTintColor(green);
    kit::NavigationBar::setAppearanceTitleColor(Qt::white);
    kit::NavigationBar styled;
    EXPECT_EQ(styled.tintColor(), green);
    styled.setTintColor(Qt::red);
    EXPECT_EQ(styled.tintColor(), QColor(Qt::red));
    styled.setTintColor(QColor());  // back to the application's look, not the kit's
    EXPECT_EQ(styled.tintColor(), green);

    // An invalid colour removes the application's setting, and a new bar then shows the kit's own
    // look.
    kit::NavigationBar::setAppearanceBarTintColor(QColor());
    kit::NavigationBar::setAppearanceTitleColor(QColor());
    kit::NavigationBar plain;
    EXPECT_NE(plain.tintColor(), green);
    EXPECT_EQ(kit::NavigationBar::appearanceTitleColor(), QColor(Qt::white));
}

TEST_F(Controllers, BarItemsAndHiddenBar) {
    Log log;
    auto* a = new LoggingController("A", log);
    kit::NavigationController nav(a);
    int taps = 0;
    auto* right = new kit::BarButtonItem(QStringLiteral("Filtros"), kit::BarButtonItem::Style::Bordered, [&] { ++taps; });
    a->navigationItem()->setRightBarButtonItem(right);
    // An item is not a widget; the bar makes one for it. The item's placedView() must give that
    // same widget, which other code can use to find where the item is drawn.
    QWidget* shown = nav.navigationBar()->widgetForItem(right);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(right->placedView(), shown);
    // The right item must lie near the right end of the 1024-wide bar.
    EXPECT_GT(shown->x(), 900);
    static_cast<QAbstractButton*>(shown)->click();
    EXPECT_EQ(taps, 1);

    // The bar takes the top 44, so the screen starts at y 44 and gets 748 - 44 = 704. With the bar
    // hidden it gets the whole 1024x748.
    EXPECT_EQ(QRect(a->view()->mapTo(nav.view(), QPoint()), a->view()->size()), QRect(0, 44, 1024, 704));
    nav.setNavigationBarHidden(true);
    EXPECT_EQ(QRect(a->view()->mapTo(nav.view(), QPoint()), a->view()->size()), QRect(0, 0, 1024, 748));
}

// A bar keeps the items nobody owns and leaves alone those that have an owner.
TEST_F(Controllers, ABarOwnsTheItemsNobodyElseOwns) {
    QObject owner;
    QPointer<kit::NavigationItem> loose = new kit::NavigationItem(QStringLiteral("Suelto"));
    QPointer<kit::NavigationItem> owned = new kit::NavigationItem(QStringLiteral("Con dueño"), &owner);
    {
        kit::NavigationBar bar;
        bar.pushNavigationItem(loose, false);
        bar.pushNavigationItem(owned, false);
        // Pushing an item that already has a parent must not change that parent. When the bar is
        // destroyed, the item without an owner goes with it and the owned one stays.
        EXPECT_EQ(owned->parent(), &owner);
    }
    EXPECT_TRUE(loose.isNull());
    EXPECT_FALSE(owned.isNull());
}

// Records the popover delegate calls; can refuse a dismissal.
struct PopoverLog : kit::PopoverControllerDelegate {
    Log& log;
    bool allow = true;
    explicit PopoverLog(Log& l) : log(l) {}
    bool popoverControllerShouldDismissPopover(kit::PopoverController*) override {
        // Logged before the answer is given, so a refused tap leaves a "should" line with nothing
        // after it.
        log.push_back("should");
        return allow;
    }
    void popoverControllerDidDismissPopover(kit::PopoverController*) override { log.push_back("didDismiss"); }
};

TEST_F(Controllers, PopoverTapOutsideAsksAndTellsTheDelegate) {
    Log log;
    kit::Window window;
    auto* root = new LoggingController("Root", log);
    window.setRootViewController(root);
    window.show();
    PopoverLog delegate(log);
    auto* content = new LoggingController("P", log);
    content->setPreferredContentSize(QSize(300, 200));
    kit::PopoverController popover(content);
    popover.setDelegate(&delegate);
    log.clear();
    popover.presentPopoverFromRect(QRect(100, 100, 40, 40), root->view(), kit::PopoverController::ArrowDirection::Up, true);
    EXPECT_TRUE(popover.isPopoverVisible());
    EXPECT_EQ(popover.popoverArrowDirection(), kit::PopoverController::ArrowDirection::Up);
    EXPECT_EQ(content->view()->size(), QSize(300, 200));

    delegate.allow = false;
    // The point lies well away from a 300x200 popover anchored at (100, 100), so it counts as a
    // tap outside. The first tap is refused and the popover stays; the second is allowed.
    kittest::click(&window, QPoint(900, 600));
    EXPECT_TRUE(popover.isPopoverVisible());
    delegate.allow = true;
    kittest::click(&window, QPoint(900, 600));
    EXPECT_FALSE(popover.isPopoverVisible());
    EXPECT_EQ(log, (Log{"P.load", "P.willAppear", "P.didAppear", "should", "should", "P.willDisappear", "P.didDisappear",
                        "didDismiss"}));
}

TEST_F(Controllers, PopoverDismissedInCodeDoesNotCallTheDelegate) {
    Log log;
    kit::Window window;
    auto* root = new LoggingController("Root", log);
    window.setRootViewController(root);
    window.show();
    PopoverLog delegate(log);
    kit::PopoverController popover(new LoggingController("P", log));
    popover.setDelegate(&delegate);
    popover.presentPopoverFromRect(QRect(500, 300, 10, 10), root->view(), kit::PopoverController::ArrowDirection::Any, false);
    log.clear();
    // The delegate is neither asked nor told when code closes the popover, so a caller that needs
    // to react has to do so itself.
    popover.dismissPopover(false);
    EXPECT_EQ(log, (Log{"P.willDisappear", "P.didDisappear"}));
}

// A window with a root screen and a popover of content "P" ready to be shown over it.
struct PopoverOverRoot {
    // Comes first so that it outlives the window, the controllers and the popover, which may still
    // log while they are destroyed.
    Log log;
    kit::Window window;
    LoggingController* root = new LoggingController("Root", log);
    LoggingController* content = new LoggingController("P", log);
    kit::PopoverController popover{content};
    // Leaves the popover unshown: the size is set, and the test picks the anchor and the permitted
    // sides.
    explicit PopoverOverRoot(QSize size) {
        window.setRootViewController(root);
        window.show();
        popover.setPopoverContentSize(size);
    }
};

TEST_F(Controllers, PopoverFollowsContentSizeAndStaysOnScreen) {
    PopoverOverRoot on(QSize(320, 500));
    // Anchored near the bottom right: only room above and to the left.
    on.popover.presentPopoverFromRect(QRect(1000, 700, 10, 10), on.root->view(), kit::PopoverController::ArrowDirection::Any,
                                      false);
    const QRect frame = on.popover.popoverFrame();
    EXPECT_TRUE(QRect(0, 0, 1024, 748).contains(frame)) << frame.x() << "," << frame.y();
    EXPECT_EQ(on.content->view()->size(), QSize(320, 500));
    // Changing the size while the popover is up must resize the content view at once.
    on.popover.setPopoverContentSize(QSize(320, 300));
    EXPECT_EQ(on.content->view()->size(), QSize(320, 300));
}

// Asked for on a side with no room (a row that starts at the window's edge), a popover shows whole on a side that
// has room instead of squeezed to a sliver; with room on the asked side it stays there.
TEST_F(Controllers, PopoverWithNoRoomOnItsPermittedSideTakesOneWithRoom) {
    using D = kit::PopoverController::ArrowDirection;
    // An arrow pointing right means the popover stands to the left of its anchor. The first row
    // starts at x 40, so 320 does not fit there; it ends at 768, leaving only 256 on the right,
    // while the 408 below it hold a height of 132, hence an upward arrow. The second row has 500
    // on its left, so the side asked for is kept.
    const struct {
        const char* where;
        QRect anchor;
        D arrow;
    } cases[] = {
        {"row at the left edge", QRect(40, 300, 728, 40), D::Up},
        {"row with room on its left", QRect(500, 300, 200, 40), D::Right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        PopoverOverRoot on(QSize(320, 132));
        on.popover.presentPopoverFromRect(c.anchor, on.root->view(), D::Right, false);
        // The content must have its full size in both cases; moving to another side is preferred
        // to shrinking it.
        EXPECT_EQ(on.content->view()->size(), QSize(320, 132));
        EXPECT_EQ(on.popover.popoverArrowDirection(), c.arrow);
    }
}

// A stack in a popover takes the size of the screen on top as screens are pushed and popped inside it; a size the
// popover was given stays.
TEST_F(Controllers, PopoverOfAStackFollowsTheScreenOnTop) {
    Log log;
    kit::Window window;
    auto* root = new LoggingController("Root", log);
    window.setRootViewController(root);
    window.show();
    auto* first = new LoggingController("A", log);
    first->setPreferredContentSize(QSize(305, 370));
    auto* stack = new kit::NavigationController(first);
    // Without a bar the size of the stack's view is just that of the screen on top, which keeps
    // the numbers directly comparable.
    stack->setNavigationBarHidden(true);
    kit::PopoverController popover(stack);
    popover.presentPopoverFromRect(QRect(700, 20, 10, 10), root->view(), kit::PopoverController::ArrowDirection::Up, false);
    EXPECT_EQ(stack->view()->size(), QSize(305, 370));
    auto* second = new LoggingController("B", log);
    second->setPreferredContentSize(QSize(305, 515));
    stack->pushViewController(second, false);
    EXPECT_EQ(stack->view()->size(), QSize(305, 515));
    stack->pushViewController(new LoggingController("C", log), false);  // no size of its own: the default
    EXPECT_EQ(stack->view()->size(), kit::PopoverController::kDefaultContentSize);
    stack->popToRootViewController(false);
    EXPECT_EQ(stack->view()->size(), QSize(305, 370));
    // A size set on the popover itself wins from here on. D has no preferred size and would
    // otherwise bring back the default.
    popover.setPopoverContentSize(QSize(320, 400));
    stack->pushViewController(new LoggingController("D", log), false);
    EXPECT_EQ(stack->view()->size(), QSize(320, 400));
}

TEST_F(Controllers, FormSheetIsCentredAndFollowsItsPreferredSize) {
    Log log;
    kit::Window window;
    auto* root = new LoggingController("Root", log);
    window.setRootViewController(root);
    window.show();
    auto* sheet = new LoggingController("S", log);
    sheet->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
    root->presentViewController(sheet, false);
    // Centred in the 1024x748 content area: (1024 - 540) / 2 = 242 and (748 - 620) / 2 = 64.
    EXPECT_EQ(sheet->view()->mapTo(window.contentArea(), QPoint(0, 0)), QPoint(242, 64));
    EXPECT_EQ(sheet->view()->size(), QSize(540, 620));
    // Changing the preferred size while the sheet is up resizes and centres it again: x becomes
    // (1024 - 900) / 2 = 62, and y stays at 64 because the height is the same.
    sheet->setPreferredContentSize(QSize(900, 620));
    EXPECT_EQ(sheet->view()->size(), QSize(900, 620));
    EXPECT_EQ(sheet->view()->mapTo(window.contentArea(), QPoint(0, 0)), QPoint(62, 64));
}

}  // namespace
