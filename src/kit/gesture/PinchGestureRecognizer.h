#pragma once
// Pinch: the scale relative to the start (1 = unchanged). On the desktop each Ctrl+wheel notch scales by
// kWheelStep; the pinch ends when Ctrl is released or the wheel rests for kWheelEndMs.
#include "kit/gesture/GestureRecognizer.h"
#include "kit/gesture/GestureTimer.h"

namespace kit {

class PinchGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    static constexpr double kWheelStep = 1.1;
    static constexpr int kWheelEndMs = 300;

    explicit PinchGestureRecognizer(std::function<void(PinchGestureRecognizer*)> action = {}, QObject* parent = nullptr);

    double scale() const { return scale_; }
    // Handlers often reset the scale to 1 to apply it step by step.
    void setScale(double scale) { scale_ = scale; }
    // Scale per second.
    double velocity() const { return velocity_; }

    // Begins with the first scale, changes through the others and ends, centred at `pointInView`.
    void simulatePinch(const QList<double>& scales, QPointF pointInView = QPointF(-1, -1));

protected:
    void wheelPinch(double notches, const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;
    void reset() override;

private:
    void step(double factor, const Touch& touch);
    void finish();

    double scale_ = 1;
    double velocity_ = 0;
    qint64 lastTimestamp_ = 0;
    GestureTimer rest_;
};

}  // namespace kit
