#pragma once
// Press and hold: begins once the touch has stayed down `minimumPressDuration` without moving more than
// `allowableMovement`; then reports every move and ends on release.
#include "kit/gesture/GestureRecognizer.h"
#include "kit/gesture/GestureTimer.h"

namespace kit {

class LongPressGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    explicit LongPressGestureRecognizer(std::function<void(LongPressGestureRecognizer*)> action = {}, QObject* parent = nullptr);

    double minimumPressDuration() const { return minimumPressDuration_; }  // seconds
    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds < 0 ? 0 : seconds; }
    qreal allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(qreal points) { allowableMovement_ = points; }

    // Presses at `pointInView`, holds past the minimum duration, moves through `moves` and releases at the
    // last point.
    void simulateLongPress(QPointF pointInView = QPointF(-1, -1), const QList<QPointF>& moves = {});

protected:
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;
    void reset() override;

private:
    double minimumPressDuration_ = 0.5;
    qreal allowableMovement_ = 10;
    GestureTimer hold_;
};

}  // namespace kit
