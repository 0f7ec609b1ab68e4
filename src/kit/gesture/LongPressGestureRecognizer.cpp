/*
 * Turns a touch that stays down and nearly still into a gesture. A touch arms hold_, whose
 * callback moves the state from Possible to Began; moves before that are only measured against the
 * allowed drift, and moves after it are passed on as Changed. Release, cancellation and reset each
 * stop hold_, so that a late callback can't begin a gesture for a touch that is over.
 */
#include "kit/gesture/LongPressGestureRecognizer.h"

#include <QLineF>
#include <QWidget>
#include <cmath>

namespace kit {

LongPressGestureRecognizer::LongPressGestureRecognizer(std::function<void(LongPressGestureRecognizer*)> action, QObject* parent)
    : GestureRecognizer(Kind::LongPress, parent) {
    if (action) addTarget([action](GestureRecognizer* g) { action(static_cast<LongPressGestureRecognizer*>(g)); });
}

void LongPressGestureRecognizer::touchesBegan(const Touch&) {
    // Seconds become whole milliseconds by rounding: 0.5 gives 500.
    const auto ms = std::chrono::milliseconds(std::llround(minimumPressDuration_ * 1000.0));
    hold_.start(ms, [this] {
        if (state() == GestureState::Possible && tracking_) setState(GestureState::Began);
    });
}

void LongPressGestureRecognizer::touchesMoved(const Touch& touch) {
    if (state() == GestureState::Possible) {
        // Measured straight from the first touch, so slow drift adds up; at the default, exactly
        // 10 points still passes.
        if (QLineF(touch.globalPosition, firstTouch_.globalPosition).length() > allowableMovement_) {
            hold_.stop();
            fail();
        }
        return;
    }
    setState(GestureState::Changed);
}

void LongPressGestureRecognizer::touchesEnded(const Touch&) {
    hold_.stop();
    if (state() == GestureState::Possible)
        fail();
    else
        setState(GestureState::Ended);
}

void LongPressGestureRecognizer::touchesCancelled(const Touch& touch) {
    hold_.stop();
    GestureRecognizer::touchesCancelled(touch);
}

void LongPressGestureRecognizer::reset() {
    GestureRecognizer::reset();
    hold_.stop();
}

void LongPressGestureRecognizer::simulateLongPress(QPointF pointInView, const QList<QPointF>& moves) {
    if (pointInView == QPointF(-1, -1)) pointInView = view() ? QPointF(view()->rect().center()) : QPointF();
    simulateBegin(pointInView);
    hold_.fireNow();
    QPointF last = pointInView;
    for (const QPointF& p : moves) {
        simulateMove(p);
        last = p;
    }
    simulateEnd(last);
}

}  // namespace kit
