/*
 * Counts presses and releases near the first touch until enough taps have come. A release adds to
 * taps_; if more are needed the recogniser waits with interval_ running, and either the next press
 * stops that timer or its expiry fails the gesture. reset() clears the count.
 */
#include "kit/gesture/TapGestureRecognizer.h"

#include <QLineF>
#include <QWidget>

namespace kit {

TapGestureRecognizer::TapGestureRecognizer(std::function<void(TapGestureRecognizer*)> action, QObject* parent)
    : GestureRecognizer(Kind::Tap, parent) {
    if (action) addTarget([action](GestureRecognizer* g) { action(static_cast<TapGestureRecognizer*>(g)); });
}

void TapGestureRecognizer::touchesBegan(const Touch& touch) {
    // Stopped before the distance test, so that the interval can't expire while this press is
    // down.
    interval_.stop();
    setWaiting(false);
    if (taps_ > 0 && QLineF(touch.globalPosition, firstTouch_.globalPosition).length() > kMaxTapDistance) {
        fail();
        return;
    }
}

void TapGestureRecognizer::touchesMoved(const Touch& touch) {
    if (QLineF(touch.globalPosition, firstTouch_.globalPosition).length() > kAllowableMovement) fail();
}

void TapGestureRecognizer::touchesEnded(const Touch&) {
    if (touchesRequired_ > 1 && !simulating_) {
        fail();
        return;
    }
    ++taps_;
    // With two taps required, the first release makes 1 and waits, the second makes 2 and ends.
    if (taps_ >= tapsRequired_) {
        setState(GestureState::Ended);
        return;
    }
    // Undecided until the next tap comes or the interval runs out.
    setWaiting(true);
    interval_.start(std::chrono::milliseconds(kMaxTapIntervalMs), [this] { fail(); });
}

void TapGestureRecognizer::reset() {
    GestureRecognizer::reset();
    interval_.stop();
    taps_ = 0;
}

void TapGestureRecognizer::simulateTap(QPointF pointInView) {
    if (pointInView == QPointF(-1, -1)) pointInView = view() ? QPointF(view()->rect().center()) : QPointF();
    simulating_ = true;
    for (int i = 0; i < tapsRequired_; ++i) {
        simulateBegin(pointInView);
        simulateEnd(pointInView);
    }
    simulating_ = false;
}

}  // namespace kit
