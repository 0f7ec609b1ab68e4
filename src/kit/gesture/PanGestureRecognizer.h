#pragma once
// Drag: begins once the touch has moved `kHysteresis` points, reports every move with the translation from
// the start and the velocity, and ends on release.
#include "kit/gesture/GestureRecognizer.h"
#include "kit/gesture/VelocityTracker.h"

namespace kit {

class PanGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    static constexpr qreal kHysteresis = 10;
    static constexpr int kVelocityWindowMs = VelocityTracker::kWindowMs;

    explicit PanGestureRecognizer(std::function<void(PanGestureRecognizer*)> action = {}, QObject* parent = nullptr);

    int minimumNumberOfTouches() const { return minimumTouches_; }
    void setMinimumNumberOfTouches(int touches) { minimumTouches_ = touches; }
    int maximumNumberOfTouches() const { return maximumTouches_; }
    void setMaximumNumberOfTouches(int touches) { maximumTouches_ = touches; }

    // Movement since the start (or since the last setTranslation), in `view`'s coordinates.
    QPointF translationInView(const QWidget* view) const;
    void setTranslation(const QPointF& translation, const QWidget* view);
    // Points per second over the last moments of the drag (zero when the pointer rested before release).
    QPointF velocityInView(const QWidget* view) const;

    // Touches down at the first point, moves through the others, releases at the last; `stepMs` between
    // consecutive points (for the velocity).
    void simulatePan(const QList<QPointF>& pointsInView, int stepMs = 16);
    // Cancels a pan under way (the input was taken away).
    void simulateCancel();

protected:
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void reset() override;

private:
    void addSample(const Touch& touch);

    int minimumTouches_ = 1;
    int maximumTouches_ = 1000;
    QPointF base_;  // global position where the translation is zero
    VelocityTracker velocity_;
};

}  // namespace kit
