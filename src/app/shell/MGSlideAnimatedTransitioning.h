#pragma once
// The horizontal slide of a navigation change: for a push the new screen comes in from the right while the old
// one leaves to the left; for a pop (reverse) the other way round, and the leaving view is taken out of the
// container at the end. Only x moves.
#include "app/shell/AnimatedTransitioning.h"

#include <memory>

class MGSlideAnimatedTransitioning : public AnimatedTransitioning {
public:
    static constexpr double kDuration = 0.3;

    explicit MGSlideAnimatedTransitioning(bool reverse = false) : reverse_(reverse) {}
    static std::shared_ptr<MGSlideAnimatedTransitioning> transitioningWithReverse(bool reverse) {
        return std::make_shared<MGSlideAnimatedTransitioning>(reverse);
    }

    bool reverse() const { return reverse_; }
    void setReverse(bool reverse) { reverse_ = reverse; }

    double transitionDuration(TransitionContext& context) const override;
    void animateTransition(TransitionContext& context) override;

private:
    bool reverse_ = false;
};
