#pragma once
// A custom animation of a navigation change: the context hands the animation the two screens, their views and
// the container in which they move; the animation moves them and tells the context when it is done.
class QWidget;

namespace kit {
class ViewController;
}

class TransitionContext {
public:
    virtual ~TransitionContext() = default;
    virtual kit::ViewController* fromViewController() const = 0;
    virtual kit::ViewController* toViewController() const = 0;
    // The outgoing and incoming views.
    virtual QWidget* fromView() const = 0;
    virtual QWidget* toView() const = 0;
    virtual QWidget* containerView() const = 0;
    virtual bool transitionWasCancelled() const = 0;
    virtual void completeTransition(bool finished) = 0;
};

class AnimatedTransitioning {
public:
    virtual ~AnimatedTransitioning() = default;
    // Seconds.
    virtual double transitionDuration(TransitionContext& context) const = 0;
    virtual void animateTransition(TransitionContext& context) = 0;
};
