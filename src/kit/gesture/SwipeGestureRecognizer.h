#pragma once
// Swipe: a quick straight drag of at least kMinimumDistance in one of the allowed directions.
#include "kit/gesture/GestureRecognizer.h"

namespace kit {

class SwipeGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    enum Direction : unsigned { Right = 1, Left = 2, Up = 4, Down = 8 };
    static constexpr qreal kMinimumDistance = 50;
    static constexpr int kMaximumDurationMs = 500;

    explicit SwipeGestureRecognizer(std::function<void(SwipeGestureRecognizer*)> action = {}, QObject* parent = nullptr);

    // Allowed directions, a combination of Direction (Right by default).
    unsigned direction() const { return direction_; }
    void setDirection(unsigned directions) { direction_ = directions; }
    int numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int touches) { touchesRequired_ = touches < 1 ? 1 : touches; }
    // The direction of the swipe that was recognised (0 before).
    unsigned recognizedDirection() const { return recognized_; }

    // A quick drag of 100 points from `pointInView` in `direction`.
    void simulateSwipe(Direction direction, QPointF pointInView = QPointF(-1, -1));

protected:
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void reset() override;

private:
    unsigned direction_ = Right;
    int touchesRequired_ = 1;
    unsigned recognized_ = 0;
};

}  // namespace kit
