// Autoresizing, tags and the window's orientation.
#include "kit/Window.h"
#include "kit/controller/Autoresizing.h"
#include "kit/controller/ViewTag.h"

#include "foundation/Dates.h"
#include "mobile/core/VirtualClock.h"

#include <gtest/gtest.h>
#include <QTimeZone>
#include <QWidget>

namespace {

using kit::AutoresizingFlag;
using kit::AutoresizingMask;

// Checks the layout basics of the kit: how a child's frame follows its parent's size, how a tagged
// view is found, and how a window reacts to its orientation and to the clock. The resize rule is
// tried first as a plain calculation over a table of cases, then on live nested widgets. The
// window tests go through state shared by the process, the static orientation and the current
// clock, so the order of their calls matters.
struct ResizeCase {
    const char* name;
    AutoresizingMask mask;
    QRect expected;  // of (10, 20, 100, 50) in a 200x100 parent grown to 300x160
};

class AutoresizingCases : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(AutoresizingCases, SharesTheChangeAmongFlexibleParts) {
    const auto& c = GetParam();
    // The parent grows by 100 across and 60 down. A part without a flag keeps its length, so with
    // a flexible width alone the width takes the whole 100 and becomes 200, while the height stays
    // 50.
    EXPECT_EQ(kit::Autoresizing::resized(QRect(10, 20, 100, 50), QSize(200, 100), QSize(300, 160), c.mask), c.expected);
}

const ResizeCase kResizeCases[] = {
    {"Fixed", {}, QRect(10, 20, 100, 50)},
    {"FlexibleWidth", AutoresizingFlag::FlexibleWidth, QRect(10, 20, 200, 50)},
    {"FlexibleSize", kit::Autoresizing::kFlexibleSize, QRect(10, 20, 200, 110)},
    {"FlexibleLeftMargin", AutoresizingFlag::FlexibleLeftMargin, QRect(110, 20, 100, 50)},
    {"FlexibleTopMargin", AutoresizingFlag::FlexibleTopMargin, QRect(10, 80, 100, 50)},
    // Left 10, right 90 share 100 by their lengths: 10 and 90.
    {"FlexibleLeftAndRight", AutoresizingMask(AutoresizingFlag::FlexibleLeftMargin) | AutoresizingFlag::FlexibleRightMargin,
     QRect(20, 20, 100, 50)},
    // Left 10, width 100, right 90 share 100 as 5, 50, 45.
    {"AllHorizontal",
     AutoresizingMask(AutoresizingFlag::FlexibleLeftMargin) | AutoresizingFlag::FlexibleWidth |
         AutoresizingFlag::FlexibleRightMargin,
     QRect(15, 20, 150, 50)},
};

// GoogleTest builds the test names from these strings, so a new case needs a unique name of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Kit, AutoresizingCases, ::testing::ValuesIn(kResizeCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Autoresizing, HiddenParentsResizeTheirChildrenAtOnce) {
    QWidget parent;
    parent.setGeometry(0, 0, 200, 100);
    auto* child = new QWidget(&parent);
    child->setGeometry(10, 20, 100, 50);
    kit::Autoresizing::setMask(child, kit::Autoresizing::kFlexibleSize);
    auto* grandchild = new QWidget(child);
    grandchild->setGeometry(0, 0, 20, 20);
    kit::Autoresizing::setMask(grandchild, AutoresizingFlag::FlexibleLeftMargin);
    // The parent has not been shown yet, so the new sizes must reach both levels within this call.
    // The child widens from 100 to 200, and the grandchild's left margin takes that 100, moving it
    // from 0 to 100.
    kit::Autoresizing::setFrame(&parent, QRect(0, 0, 300, 160));
    EXPECT_EQ(child->geometry(), QRect(10, 20, 200, 110));
    EXPECT_EQ(grandchild->geometry(), QRect(100, 0, 20, 20));
    // Shown and resized by Qt itself: the same rule, once.
    parent.show();
    // Qt holds back a hidden widget's resize event until it is shown. Had show() applied the
    // growth a second time, the child would be 300 wide and shrink here to 200, not 100.
    parent.resize(200, 100);
    EXPECT_EQ(child->geometry(), QRect(10, 20, 100, 50));
    EXPECT_EQ(grandchild->geometry(), QRect(0, 0, 20, 20));
}

TEST(ViewTag, FindsDepthFirstFromTheRoot) {
    QWidget root;
    auto* a = new QWidget(&root);
    auto* a1 = new QWidget(a);
    auto* b = new QWidget(&root);
    kit::setTag(a1, 707000);
    kit::setTag(b, 707000);
    kit::setTag(&root, 5);
    // Both a1 and b carry this tag. Depth first, a1 is reached through a before its uncle b; a
    // search level by level would return b.
    EXPECT_EQ(kit::viewWithTag(&root, 707000), a1);
    EXPECT_EQ(kit::viewWithTag(&root, 5), &root);
    EXPECT_EQ(kit::viewWithTag(&root, 9), nullptr);
    EXPECT_EQ(kit::tag(b), 707000);
}

TEST(Window, OrientationResizesWindowAndRoot) {
    kit::Window window;
    EXPECT_EQ(kit::Window::statusBarOrientation(), kit::InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(window.contentArea()->geometry(), QRect(0, 20, 1024, 748));
    // The call is static, yet the window that already exists must follow it. The content area
    // gives up 20 points at the top in both orientations: 768 - 20 = 748 and 1024 - 20 = 1004.
    kit::Window::setStatusBarOrientation(kit::InterfaceOrientation::Portrait);
    EXPECT_EQ(window.size(), QSize(768, 1024));
    EXPECT_EQ(window.contentArea()->geometry(), QRect(0, 20, 768, 1004));
    kit::Window::setStatusBarOrientation(kit::InterfaceOrientation::LandscapeLeft);
    EXPECT_TRUE(window.isLandscape());
    EXPECT_EQ(window.size(), QSize(1024, 768));
}

// The status strip's clock keeps time while the window is shown, across an hour and a local midnight.
TEST(Window, StatusClockFollowsTheClock) {
    // Kept so that the tests that follow get their clock back.
    const auto previous = mobile::Clock::currentShared();
    // 22:59:30 UTC on a winter day: 23:59:30 on the device.
    const auto clock = std::make_shared<mobile::VirtualClock>(
        foundation::toSystemTime(QDateTime(QDate(2026, 1, 15), QTime(22, 59, 30), QTimeZone::utc())));
    mobile::Clock::setCurrent(clock);
    {
        // The inner block destroys the window while the virtual clock is still the current one.
        kit::Window window;
        window.show();
        EXPECT_EQ(window.statusTime(), QStringLiteral("23:59"));
        clock->advance(std::chrono::seconds(29));
        EXPECT_EQ(window.statusTime(), QStringLiteral("23:59"));
        clock->advance(std::chrono::seconds(1));
        EXPECT_EQ(window.statusTime(), QStringLiteral("00:00"));
        // From 00:00:00, 61 minutes lead to 01:01:00, so a single step passes a full hour and the
        // text must not stop at an earlier minute.
        clock->advance(std::chrono::minutes(61));
        EXPECT_EQ(window.statusTime(), QStringLiteral("01:01"));
    }
    mobile::Clock::setCurrent(previous);
}

}  // namespace
