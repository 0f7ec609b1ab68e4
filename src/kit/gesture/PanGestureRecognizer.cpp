/*
 * Reports a drag as a translation and a velocity. A touch sets base_, the global point where the
 * translation is zero, and empties the velocity samples. Moves and the release are sampled before
 * the state changes, so the velocity already includes the newest point by then. The drag stays
 * Possible until it is far enough from the first touch, then goes through Began and Changed to
 * Ended.
 */
#include "kit/gesture/PanGestureRecognizer.h"

#include <QLineF>
#include <QWidget>

namespace kit {

PanGestureRecognizer::PanGestureRecognizer(std::function<void(PanGestureRecognizer*)> action, QObject* parent)
    : GestureRecognizer(Kind::Pan, parent) {
    if (action) addTarget([action](GestureRecognizer* g) { action(static_cast<PanGestureRecognizer*>(g)); });
}

QPointF PanGestureRecognizer::translationInView(const QWidget* view) const {
    const QPointF current = touch_.globalPosition;
    if (!view) return current - base_;
    // Both ends are mapped before subtracting, so the view's own position cancels out.
    return view->mapFromGlobal(current) - view->mapFromGlobal(base_);
}

void PanGestureRecognizer::setTranslation(const QPointF& translation, const QWidget* view) {
    const QPointF current = touch_.globalPosition;
    if (!view) {
        base_ = current - translation;
        return;
    }
    // Solves for the base that makes translationInView() return `translation`: with the touch at x
    // 150 and a translation of 20, base_ lands on 130.
    base_ = view->mapToGlobal(view->mapFromGlobal(current) - translation);
}

QPointF PanGestureRecognizer::velocityInView(const QWidget*) const { return velocity_.velocity(); }

void PanGestureRecognizer::addSample(const Touch& touch) { velocity_.add(touch.timestamp, touch.globalPosition); }

void PanGestureRecognizer::touchesBegan(const Touch& touch) {
    base_ = touch.globalPosition;
    velocity_.clear();
    addSample(touch);
}

void PanGestureRecognizer::touchesMoved(const Touch& touch) {
    addSample(touch);
    if (state() == GestureState::Possible) {
        // base_ is not moved here, so the translation at Began already contains the hysteresis
        // distance.
        if (QLineF(touch.globalPosition, firstTouch_.globalPosition).length() >= kHysteresis) setState(GestureState::Began);
        return;
    }
    setState(GestureState::Changed);
}

void PanGestureRecognizer::touchesEnded(const Touch& touch) {
    addSample(touch);
    if (state() == GestureState::Possible)
        fail();
    else
        setState(GestureState::Ended);
}

void PanGestureRecognizer::reset() {
    GestureRecognizer::reset();
    velocity_.clear();
}

void PanGestureRecognizer::simulatePan(const QList<QPointF>& pointsInView, int stepMs) {
    if (pointsInView.isEmpty()) return;
    simulatedStepMs_ = stepMs < 1 ? 1 : stepMs;
    simulateBegin(pointsInView.first());
    for (qsizetype i = 1; i < pointsInView.size(); ++i) simulateMove(pointsInView[i]);
    simulateEnd(pointsInView.last());
    simulatedStepMs_ = 16;
}

void PanGestureRecognizer::simulateCancel() {
    if (tracking_) touchesCancelled(touch_);
    tracking_ = false;
}

}  // namespace kit
