#pragma once
// Taps: `numberOfTapsRequired` clicks close together (a double tap is two); recognised on the last release.
#include "kit/gesture/GestureRecognizer.h"
#include "kit/gesture/GestureTimer.h"

namespace kit {

class TapGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    static constexpr qreal kAllowableMovement = 10;  // a press that moves further is not a tap
    static constexpr qreal kMaxTapDistance = 45;     // between the taps of a multiple tap
    static constexpr int kMaxTapIntervalMs = 350;    // to the next tap of a multiple tap

    explicit TapGestureRecognizer(std::function<void(TapGestureRecognizer*)> action = {}, QObject* parent = nullptr);

    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int taps) { tapsRequired_ = taps < 1 ? 1 : taps; }
    // Only one touch comes from the mouse: more than one is recognised by simulateTap only.
    int numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int touches) { touchesRequired_ = touches < 1 ? 1 : touches; }

    // Taps `numberOfTapsRequired` times at `pointInView` (the view's centre by default).
    void simulateTap(QPointF pointInView = QPointF(-1, -1));

protected:
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void reset() override;

private:
    int tapsRequired_ = 1;
    int touchesRequired_ = 1;
    int taps_ = 0;
    bool simulating_ = false;
    GestureTimer interval_;
};

}  // namespace kit
