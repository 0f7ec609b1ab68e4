/*
 * Recognises a quick, nearly straight drag while the finger is still down. touchesMoved() judges a
 * move against the first touch: too late fails, too short waits, and a long enough drag is either
 * recognised or failed for its direction or slant. The winning direction is stored in recognized_
 * before the state goes to Ended, and a release that comes before a decision fails the gesture.
 */
#include "kit/gesture/SwipeGestureRecognizer.h"

#include <QPointer>
#include <QWidget>
#include <cmath>

namespace kit {

SwipeGestureRecognizer::SwipeGestureRecognizer(std::function<void(SwipeGestureRecognizer*)> action, QObject* parent)
    : GestureRecognizer(Kind::Swipe, parent) {
    if (action) addTarget([action](GestureRecognizer* g) { action(static_cast<SwipeGestureRecognizer*>(g)); });
}

void SwipeGestureRecognizer::touchesMoved(const Touch& touch) {
    if (touch.timestamp - firstTouch_.timestamp > kMaximumDurationMs) {
        fail();
        return;
    }
    const QPointF d = touch.globalPosition - firstTouch_.globalPosition;
    // A tie counts as horizontal, though an exact diagonal is then turned down as too slanted.
    const bool horizontal = std::abs(d.x()) >= std::abs(d.y());
    const qreal along = horizontal ? std::abs(d.x()) : std::abs(d.y());
    const qreal across = horizontal ? std::abs(d.y()) : std::abs(d.x());
    if (along < kMinimumDistance) return;
    const unsigned dir = horizontal ? (d.x() > 0 ? Right : Left) : (d.y() > 0 ? Down : Up);
    // Drift across may be at most half the distance along: 60 right with 30 down passes, 60 with
    // 31 fails.
    if (!(direction_ & dir) || across > along / 2) {
        fail();
        return;
    }
    recognized_ = dir;
    setState(GestureState::Ended);
}

void SwipeGestureRecognizer::touchesEnded(const Touch&) {
    if (state() == GestureState::Possible) fail();
}

void SwipeGestureRecognizer::reset() {
    GestureRecognizer::reset();
    recognized_ = 0;
}

void SwipeGestureRecognizer::simulateSwipe(Direction direction, QPointF pointInView) {
    if (pointInView == QPointF(-1, -1)) pointInView = view() ? QPointF(view()->rect().center()) : QPointF();
    QPointF unit;
    switch (direction) {
        case Right:
            unit = {1, 0};
            break;
        case Left:
            unit = {-1, 0};
            break;
        case Up:
            unit = {0, -1};
            break;
        case Down:
            unit = {0, 1};
            break;
    }
    // The action may delete the recognizer with its view (a calendar rebuilding its week): the drag ends there.
    QPointer<SwipeGestureRecognizer> self(this);
    simulatedStepMs_ = 10;
    simulateBegin(pointInView);
    // The moves go to 20, 40, 60 points and on, so the third is the first past kMinimumDistance.
    for (int i = 1; i <= 5 && self; ++i) simulateMove(pointInView + unit * (20.0 * i));
    if (!self) return;
    simulateEnd(pointInView + unit * 100.0);
    simulatedStepMs_ = 16;
}

}  // namespace kit
