// Drag and drop with a floating view: hover targets across widgets, the drop point, cancelling.
#include "KitInput.h"

#include "kit/controller/Animation.h"
#include "kit/gesture/DragController.h"
#include "kit/gesture/PanGestureRecognizer.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <vector>

namespace {

// Drives a DragController over a host window holding one source label and three drop targets, and
// checks what it reports. The fixture connects to the controller's signals and records hover
// changes, drops and cancels, so the tests compare those records with the pointer positions they
// fed in. The pointer arrives in three ways: by direct moveTo calls, by mouse events the
// controller follows itself, and through a pan recogniser. Positions given to the controller are
// in host coordinates, while drop points come back in the target's own.
class DragFixture : public ::testing::Test {
protected:
    void SetUp() override {
        host.resize(600, 400);
        source = new QLabel(QStringLiteral("bloque"), &host);
        source->setGeometry(20, 20, 100, 50);
        left = new QWidget(&host);
        left->setGeometry(150, 100, 200, 250);
        right = new QWidget(&host);
        right->setGeometry(380, 100, 200, 250);
        inner = new QWidget(right);
        inner->setGeometry(50, 50, 100, 100);
        host.show();
        controller = new kit::DragController(&host);
        // inner lies inside right and both are registered, so a point over inner matches two
        // targets and the controller has to choose the deeper one.
        for (QWidget* t : {left, right, inner}) controller->addDropTarget(t);
        QObject::connect(controller, &kit::DragController::hoverTargetChanged, &host,
                         [this](QWidget* t, QPoint) { hovers.push_back(t); });
        QObject::connect(controller, &kit::DragController::dropped, &host, [this](QWidget* t, QPoint p, QPoint) {
            drops.push_back({t, p});
        });
        QObject::connect(controller, &kit::DragController::cancelled, &host, [this] { ++cancels; });
    }

    // Declared before the widgets, so it is constructed before them and outlives them.
    kit::Animation::Instant instant;
    QWidget host;
    QLabel* source = nullptr;
    QWidget* left = nullptr;
    QWidget* right = nullptr;
    QWidget* inner = nullptr;
    kit::DragController* controller = nullptr;
    std::vector<QWidget*> hovers;
    std::vector<std::pair<QWidget*, QPoint>> drops;
    int cancels = 0;
};

TEST_F(DragFixture, FloatingSnapshotFollowsThePointerAndDropsOnTheDeepestTarget) {
    QWidget* floating = controller->liftSnapshot(source, QPoint(70, 45));
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->geometry(), source->geometry());
    EXPECT_TRUE(floating->testAttribute(Qt::WA_TransparentForMouseEvents));

    controller->moveTo(QPoint(200, 150));  // over the left target
    // The view keeps the offset at which it was grabbed: (70, 45) is (50, 25) into the label, so a
    // pointer at (200, 150) puts its corner at (150, 125).
    EXPECT_EQ(floating->pos(), QPoint(20 + 130, 20 + 105));
    controller->moveTo(QPoint(365, 150));  // between the two
    controller->moveTo(QPoint(400, 120));  // over the right target
    controller->moveTo(QPoint(460, 180));  // over the inner target, inside the right one
    // Only changes are recorded. Lifting over no target adds nothing, and the gap from x = 350 to
    // 380 gives the nullptr entry.
    EXPECT_EQ(hovers, (std::vector<QWidget*>{left, nullptr, right, inner}));

    const auto result = controller->drop();
    EXPECT_EQ(result.target, inner);
    // inner starts at (430, 150) in the host: right's (380, 100) plus its own (50, 50). The
    // pointer at (460, 180) is therefore (30, 30) into it.
    EXPECT_EQ(result.pointInTarget, QPoint(30, 30));
    EXPECT_EQ(drops.size(), 1u);
    controller->finish(false);
    EXPECT_EQ(controller->floatingView(), nullptr);
    EXPECT_FALSE(controller->isDragging());
}

TEST_F(DragFixture, CancelReturnsTheViewAndDropsNothing) {
    auto* block = new QWidget(&host);
    block->setGeometry(30, 300, 80, 40);
    // Here the widget itself is lifted, not a picture of it. It is held at (10, 10) inside, hence
    // the position (290, 190) for a pointer at (300, 200).
    controller->lift(block, QPoint(40, 310));
    controller->moveTo(QPoint(300, 200));
    EXPECT_EQ(block->pos(), QPoint(290, 190));
    controller->cancel(true);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(drops.empty());
    EXPECT_EQ(block->geometry(), QRect(30, 300, 80, 40)) << "back where it was lifted";
    EXPECT_TRUE(block->isHidden());
}

TEST_F(DragFixture, FollowsTheMouseUntilReleaseOrEscape) {
    controller->setFollowsMouse(true);
    controller->liftSnapshot(source, QPoint(70, 45));
    // Source coordinates (50, 25) are (70, 45) in the host, the same point the snapshot was lifted
    // at.
    kittest::press(source, QPoint(50, 25));
    kittest::move(&host, QPoint(200, 160));
    kittest::move(&host, QPoint(420, 200));
    EXPECT_EQ(controller->hoverTarget(), right);
    kittest::release(&host, QPoint(420, 200));
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].first, right);
    // x = 420 stops short of inner, which begins at 430, so right takes the drop at (420 - 380,
    // 200 - 100).
    EXPECT_EQ(drops[0].second, QPoint(40, 100));
    EXPECT_FALSE(controller->isDragging());

    controller->liftSnapshot(source, QPoint(70, 45));
    kittest::press(source, QPoint(50, 25));
    kittest::move(&host, QPoint(200, 160));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&host, &escape);
    // The release after Escape must not count as a drop: drops still holds just the one from the
    // first drag.
    kittest::release(&host, QPoint(200, 160));
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(drops.size(), 1u);
}

TEST_F(DragFixture, DrivenByAPanRecogniser) {
    // The planner's way: lift on Began, move on Changed, drop on Ended.
    auto* pan = new kit::PanGestureRecognizer([this](kit::PanGestureRecognizer* g) {
        const QPoint at = g->locationInView(&host).toPoint();
        switch (g->state()) {
            case kit::GestureState::Began:
                controller->liftSnapshot(source, at);
                break;
            case kit::GestureState::Changed:
                controller->moveTo(at);
                break;
            case kit::GestureState::Ended:
                // Moves once more before dropping, so the drop uses the place of release even if
                // the last Changed came earlier.
                controller->moveTo(at);
                controller->drop();
                controller->finish();
                break;
            default:
                controller->cancel();
                break;
        }
    });
    kit::addGestureRecognizer(source, pan);
    kittest::drag(source, QPoint(50, 25), QPoint(250, 175), 8);  // ends at (270, 195) in the host
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].first, left);
    EXPECT_EQ(drops[0].second, QPoint(120, 95));
}

}  // namespace
