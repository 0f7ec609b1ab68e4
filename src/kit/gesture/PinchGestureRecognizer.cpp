/*
 * Builds a pinch from scale factors, whether they come from wheel notches or from simulatePinch().
 * step() begins with the first factor as the scale; later factors multiply scale_, which a handler
 * may have reset in between. A wheel has no release, so wheelPinch() rearms rest_ after a notch,
 * and finish() ends the gesture when that timer runs out or a zero notch count arrives.
 */
#include "kit/gesture/PinchGestureRecognizer.h"

#include <QPointer>
#include <QWidget>
#include <cmath>

namespace kit {

PinchGestureRecognizer::PinchGestureRecognizer(std::function<void(PinchGestureRecognizer*)> action, QObject* parent)
    : GestureRecognizer(Kind::Pinch, parent) {
    if (action) addTarget([action](GestureRecognizer* g) { action(static_cast<PinchGestureRecognizer*>(g)); });
}

void PinchGestureRecognizer::step(double factor, const Touch& touch) {
    const double before = scale_;
    if (state() == GestureState::Possible) {
        scale_ = factor;
        velocity_ = 0;
        lastTimestamp_ = touch.timestamp;
        setState(GestureState::Began);
        return;
    }
    if (!isActive()) return;
    scale_ = scale_ * factor;
    const qint64 dt = touch.timestamp - lastTimestamp_;
    // Change in scale per second: from 1.0 to 1.1 in 50 ms gives 2. Equal timestamps give 0
    // instead of a division by zero.
    velocity_ = dt > 0 ? (scale_ - before) / (static_cast<double>(dt) / 1000.0) : 0;
    lastTimestamp_ = touch.timestamp;
    setState(GestureState::Changed);
}

void PinchGestureRecognizer::finish() {
    rest_.stop();
    if (isActive()) setState(GestureState::Ended);
}

void PinchGestureRecognizer::wheelPinch(double notches, const Touch& touch) {
    if (notches == 0) {
        finish();
        return;
    }
    // A handler may delete this recogniser during the step, so self is tested before a member is
    // touched again.
    QPointer<PinchGestureRecognizer> self(this);
    // Notches are exponents: 2 gives 1.21 and -1 about 0.91, so equal turns in and out cancel.
    step(std::pow(kWheelStep, notches), touch);
    if (self && isActive()) rest_.start(std::chrono::milliseconds(kWheelEndMs), [this] { finish(); });
}

void PinchGestureRecognizer::touchesCancelled(const Touch& touch) {
    rest_.stop();
    GestureRecognizer::touchesCancelled(touch);
}

void PinchGestureRecognizer::reset() {
    GestureRecognizer::reset();
    rest_.stop();
    scale_ = 1;
    velocity_ = 0;
}

void PinchGestureRecognizer::simulatePinch(const QList<double>& scales, QPointF pointInView) {
    if (scales.isEmpty()) return;
    if (pointInView == QPointF(-1, -1)) pointInView = view() ? QPointF(view()->rect().center()) : QPointF();
    simulateBegin(pointInView);
    // Each given scale is absolute: step by the ratio to the previous one.
    double previous = 1;
    for (double s : scales) {
        const Touch t = simulatedTouch(pointInView);
        touch_ = t;
        if (state() == GestureState::Possible)
            step(s, t);
        else
            step(previous != 0 ? s / previous : s, t);
        previous = s;
    }
    finish();
    tracking_ = false;
}

}  // namespace kit
