// Durations from one place: instant animations end before the call returns and completions keep their
// order; real ones end later. Every presentation and transition runs to its end and leaves nothing behind.
#include "KitTestSupport.h"

#include "kit/Window.h"
#include "kit/controller/Animation.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/TransitionOverlay.h"
#include "kit/controller/ViewTransition.h"

#include <gtest/gtest.h>
#include <QPainter>
#include <QPropertyAnimation>

#include <algorithm>
#include <functional>

namespace {

using kittest::Log;
using kittest::LoggingController;

TEST(Animation, InstantAnimationsEndBeforeTheCallReturnsAndKeepTheirOrder) {
    // While this object lives, durations come out as 0. It works by scope, so it must stay alive
    // for the whole test.
    kit::Animation::Instant instant;
    EXPECT_EQ(kit::Animation::milliseconds(0.3), 0);
    QWidget w;
    Log log;
    kit::Animation::animate(&w, "windowOpacity", 0.5, 0.3, [&] { log.push_back("first"); });
    auto* slide = new QPropertyAnimation(&w, "pos");
    // The length goes through milliseconds(), which is where the instant mode and the scale apply.
    // A plain number here would run at full length.
    slide->setDuration(kit::Animation::milliseconds(0.5));
    slide->setEndValue(QPoint(40, 50));
    kit::Animation::start(slide, [&] { log.push_back("second"); });
    log.push_back("returned");
    // "returned" comes last, which shows that both completions ran inside the calls that started
    // them.
    EXPECT_EQ(log, (Log{"first", "second", "returned"}));
    EXPECT_EQ(w.pos(), QPoint(40, 50));
}

TEST(Animation, RealAnimationsEndLater) {
    // Shortens durations without making them zero: 0.3 seconds becomes about 15 ms. The animation
    // stays a real one that needs the event loop.
    kit::Animation::setDurationScale(0.05);
    QWidget w;
    bool done = false;
    auto* slide = new QPropertyAnimation(&w, "pos");
    slide->setDuration(kit::Animation::milliseconds(0.3));
    slide->setEndValue(QPoint(40, 50));
    kit::Animation::start(slide, [&] { done = true; });
    // No events have been handled since the start, so the animation cannot have advanced to its
    // end. The wait below is what lets it run.
    EXPECT_FALSE(done);
    EXPECT_TRUE(kittest::waitFor([&] { return done; }));
    EXPECT_EQ(w.pos(), QPoint(40, 50));
    // The scale is shared by the whole process, so it is put back for the tests that follow.
    kit::Animation::setDurationScale(1.0);
}

TEST(ViewTransition, FadeHoldsTheOldLookThenGoes) {
    QWidget view;
    view.resize(200, 100);
    view.show();
    {
        // The inner block limits the instant mode to the first fade. The second one, after the
        // brace, runs for real.
        kit::Animation::Instant instant;
        kit::ViewTransition::fade(&view);
        EXPECT_TRUE(view.findChildren<kit::TransitionOverlay*>().isEmpty());
    }
    kit::Animation::setDurationScale(0.05);
    kit::ViewTransition::fade(&view, 0.3);
    // The overlay is a child of the view and exists as soon as fade returns. Its disappearance
    // later is the sign that the transition has ended.
    EXPECT_EQ(view.findChildren<kit::TransitionOverlay*>().size(), 1);
    EXPECT_TRUE(kittest::waitFor([&] { return view.findChildren<kit::TransitionOverlay*>().isEmpty(); }));
    kit::Animation::setDurationScale(1.0);
}

struct PresentationCase {
    // Also used as the suffix of the test's name, so it must be unique and made of characters
    // GoogleTest accepts there: no spaces or dashes.
    const char* name;
    kit::ModalPresentationStyle style;
    kit::ModalTransitionStyle transition;
};

class Presentations : public ::testing::TestWithParam<PresentationCase> {};

TEST_P(Presentations, RunToTheirEndAndLeaveNothingBehind) {
    kit::Animation::setDurationScale(0.05);
    // Declared before the window so that it outlives it: the controllers write into it while they
    // are being destroyed.
    Log log;
    kit::Window window;
    auto* nav = new kit::NavigationController(new LoggingController("A", log));
    window.setRootViewController(nav);
    window.show();
    auto* shown = new LoggingController("P", log);
    shown->setModalPresentationStyle(GetParam().style);
    shown->setModalTransitionStyle(GetParam().transition);
    bool presented = false, dismissed = false;
    nav->presentViewController(shown, true, [&] { presented = true; });
    window.repaint();
    // The window is repainted on each poll, so the transition has to draw its steps while it runs.
    // The assertion stops the test if it does not end, since dismissing makes sense after the
    // presentation is complete.
    ASSERT_TRUE(kittest::waitFor([&] {
        window.repaint();
        return presented;
    }));
    shown->dismissViewController(true, [&] { dismissed = true; });
    ASSERT_TRUE(kittest::waitFor([&] {
        window.repaint();
        return dismissed;
    }));
    // Lets pending work finish before the counts, because widgets and controllers that were let go
    // may still be waiting to be deleted.
    kittest::flush();
    EXPECT_TRUE(window.contentArea()->findChildren<kit::TransitionOverlay*>().isEmpty());
    // Direct children are counted, so a dimming view or a container left by a sheet would show up
    // even though it is not an overlay.
    EXPECT_EQ(window.contentArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(),
              1);  // the root view
    // The presented controller must be gone, not just hidden, and nothing may be logged after its
    // end.
    EXPECT_EQ(log.back(), "P.destroyed");
    kit::Animation::setDurationScale(1.0);
}

const PresentationCase kPresentations[] = {
    {"FullScreenCover", kit::ModalPresentationStyle::FullScreen, kit::ModalTransitionStyle::CoverVertical},
    {"FormSheetCover", kit::ModalPresentationStyle::FormSheet, kit::ModalTransitionStyle::CoverVertical},
    {"FormSheetDissolve", kit::ModalPresentationStyle::FormSheet, kit::ModalTransitionStyle::CrossDissolve},
    {"PageSheetFlip", kit::ModalPresentationStyle::PageSheet, kit::ModalTransitionStyle::FlipHorizontal},
    {"FullScreenFlip", kit::ModalPresentationStyle::FullScreen, kit::ModalTransitionStyle::FlipHorizontal},
};

// Names each test after its row, as in
// Kit/Presentations.RunToTheirEndAndLeaveNothingBehind/FormSheetCover, so a failure tells which
// pair broke.
INSTANTIATE_TEST_SUITE_P(Kit, Presentations, ::testing::ValuesIn(kPresentations),
                         [](const auto& param) { return std::string(param.param.name); });

// A widget that writes its name into the log each time it paints.
class PaintProbe : public QWidget {
public:
    PaintProbe(std::string name, Log& log, QWidget* parent) : QWidget(parent), name_(std::move(name)), log_(log) {}

protected:
    // Rendering a widget into an image runs paintEvent too, so a snapshot leaves an entry just as
    // drawing on screen does. That makes the order of the two visible in the log.
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::gray);
        log_.push_back(name_);
    }

private:
    std::string name_;
    // A reference, so the log must outlive the probe.
    Log& log_;
};

// An animated transition started from a touch: what the touch changed on screen (the control beside the moving
// view) is drawn before the transition's snapshots, which hold the main thread on a real window.
struct TouchedTransition {
    const char* name;
    // Receives both the navigation controller and the moving view. Each row uses the one its kind
    // of transition needs.
    std::function<void(kit::NavigationController& nav, QWidget* moving)> start;
};

const TouchedTransition kTouchedTransitions[] = {
    {"a flip",
     [](kit::NavigationController&, QWidget* moving) {
         kit::ViewTransition::transition(moving, kit::ViewTransition::Kind::FlipFromLeft, 1.0, [] {});
     }},
    {"a fade", [](kit::NavigationController&, QWidget* moving) { kit::ViewTransition::fade(moving, 0.3); }},
    {"a push", [](kit::NavigationController& nav, QWidget*) { nav.pushViewController(new kit::ViewController, true); }},
};

TEST(ViewTransition, WhatATouchChangedIsOnScreenBeforeTheSnapshots) {
    kit::Animation::setDurationScale(0.05);
    for (const TouchedTransition& c : kTouchedTransitions) {
        SCOPED_TRACE(c.name);
        // Ahead of the window for the same reason as above: the probes inside it refer to this
        // log.
        Log log;
        kit::Window window;
        auto* first = new kit::ViewController;
        auto* nav = new kit::NavigationController(first);
        window.setRootViewController(nav);
        window.show();
        auto* moving = new PaintProbe("snapshot", log, first->view());
        // Covers 0 to 200 in both directions, far from the control at 600, 600, so drawing one
        // does not bring the other along by overlap.
        moving->setGeometry(0, 0, 200, 200);
        // The touched control lies outside what moves, over the window's content.
        auto* touched = new PaintProbe("control", log, window.contentArea());
        touched->setGeometry(600, 600, 80, 40);
        touched->show();
        // The control and the root view share the content area, and the control must be on top to
        // be drawn as seen.
        touched->raise();
        // The first paints of both probes happen here and are then cleared. Otherwise an old
        // "control" entry would satisfy the check below.
        kittest::flush();
        log.clear();
        // update() just schedules a paint for a later turn of the event loop. The transition
        // started next must have it carried out before it takes its snapshots.
        touched->update();  // the pressed look, as a control asks for it
        c.start(*nav, moving);
        const auto drawn = std::find(log.begin(), log.end(), "control");
        const auto snapshot = std::find(log.begin(), log.end(), "snapshot");
        // A log of "control", "snapshot" passes. The reverse order fails, and so does a log
        // without "control", since drawn is then the end of the list.
        EXPECT_TRUE(drawn != log.end() && drawn < snapshot)
            << "the touched control was not drawn before the transition's snapshots";
        // The transition is left to finish before the window is destroyed at the end of this
        // round.
        kittest::waitFor([&] { return window.findChildren<kit::TransitionOverlay*>().isEmpty(); });
    }
    kit::Animation::setDurationScale(1.0);
}

}  // namespace
