// Durations from one place: instant animations end before the call returns and completions keep their
// order; real ones end later. Every presentation and transition runs to its end and leaves nothing behind.
#include "KitTestSupport.h"

#include "kit/Window.h"
#include "kit/controller/Animation.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/TransitionOverlay.h"
#include "kit/controller/ViewTransition.h"

#include <gtest/gtest.h>
#include <QPropertyAnimation>

namespace {

using kittest::Log;
using kittest::LoggingController;

TEST(Animation, InstantAnimationsEndBeforeTheCallReturnsAndKeepTheirOrder) {
    kit::Animation::Instant instant;
    EXPECT_EQ(kit::Animation::milliseconds(0.3), 0);
    QWidget w;
    Log log;
    kit::Animation::animate(&w, "windowOpacity", 0.5, 0.3, [&] { log.push_back("first"); });
    auto* slide = new QPropertyAnimation(&w, "pos");
    slide->setDuration(kit::Animation::milliseconds(0.5));
    slide->setEndValue(QPoint(40, 50));
    kit::Animation::start(slide, [&] { log.push_back("second"); });
    log.push_back("returned");
    EXPECT_EQ(log, (Log{"first", "second", "returned"}));
    EXPECT_EQ(w.pos(), QPoint(40, 50));
}

TEST(Animation, RealAnimationsEndLater) {
    kit::Animation::setDurationScale(0.05);
    QWidget w;
    bool done = false;
    auto* slide = new QPropertyAnimation(&w, "pos");
    slide->setDuration(kit::Animation::milliseconds(0.3));
    slide->setEndValue(QPoint(40, 50));
    kit::Animation::start(slide, [&] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_TRUE(kittest::waitFor([&] { return done; }));
    EXPECT_EQ(w.pos(), QPoint(40, 50));
    kit::Animation::setDurationScale(1.0);
}

TEST(ViewTransition, FadeHoldsTheOldLookThenGoes) {
    QWidget view;
    view.resize(200, 100);
    view.show();
    {
        kit::Animation::Instant instant;
        kit::ViewTransition::fade(&view);
        EXPECT_TRUE(view.findChildren<kit::TransitionOverlay*>().isEmpty());
    }
    kit::Animation::setDurationScale(0.05);
    kit::ViewTransition::fade(&view, 0.3);
    EXPECT_EQ(view.findChildren<kit::TransitionOverlay*>().size(), 1);
    EXPECT_TRUE(kittest::waitFor([&] { return view.findChildren<kit::TransitionOverlay*>().isEmpty(); }));
    kit::Animation::setDurationScale(1.0);
}

struct PresentationCase {
    const char* name;
    kit::ModalPresentationStyle style;
    kit::ModalTransitionStyle transition;
};

class Presentations : public ::testing::TestWithParam<PresentationCase> {};

TEST_P(Presentations, RunToTheirEndAndLeaveNothingBehind) {
    kit::Animation::setDurationScale(0.05);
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
    ASSERT_TRUE(kittest::waitFor([&] {
        window.repaint();
        return presented;
    }));
    shown->dismissViewController(true, [&] { dismissed = true; });
    ASSERT_TRUE(kittest::waitFor([&] {
        window.repaint();
        return dismissed;
    }));
    kittest::flush();
    EXPECT_TRUE(window.contentArea()->findChildren<kit::TransitionOverlay*>().isEmpty());
    EXPECT_EQ(window.contentArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(),
              1);  // the root view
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

INSTANTIATE_TEST_SUITE_P(Kit, Presentations, ::testing::ValuesIn(kPresentations),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
