#pragma once
// The delegate of the two column navigation controllers that gives their animated changes the horizontal
// slide: it answers the animation object for a push or a pop, and runs animated changes of the shell through
// it on snapshots of the column. Whoever installs it keeps it for the life of the columns (a navigation
// controller holds its delegate weakly).
#include "app/shell/MGSlideAnimatedTransitioning.h"
#include "kit/controller/NavigationController.h"

#include <functional>
#include <memory>

class MGNavigationTransitioningDelegate : public kit::NavigationControllerDelegate {
public:
    enum class Operation { None, Push, Pop };

    MGNavigationTransitioningDelegate();

    std::shared_ptr<AnimatedTransitioning> pushTransitioning() const { return pushTransitioning_; }
    void setPushTransitioning(std::shared_ptr<AnimatedTransitioning> t) { pushTransitioning_ = std::move(t); }
    std::shared_ptr<AnimatedTransitioning> popTransitioning() const { return popTransitioning_; }
    void setPopTransitioning(std::shared_ptr<AnimatedTransitioning> t) { popTransitioning_ = std::move(t); }

    // The push animation for a push, the pop animation for anything else.
    AnimatedTransitioning* animationControllerForOperation(kit::NavigationController* navigation, Operation operation,
                                                           kit::ViewController* from, kit::ViewController* to) const;

    // Runs `change` (a push or pop made without animation) and, when `animated` and `navigation`'s delegate is
    // one of these, slides from the column's look before to its look after through the delegate's animation
    // object. Otherwise the change is made animated by the navigation controller itself, which slides alike.
    static void perform(kit::NavigationController* navigation, Operation operation, bool animated,
                        const std::function<void(bool animated)>& change);
    // The common changes through perform().
    static void popToRoot(kit::NavigationController* navigation, bool animated);
    static void popOne(kit::NavigationController* navigation, bool animated);
    static void push(kit::NavigationController* navigation, kit::ViewController* controller, bool animated);

private:
    std::shared_ptr<AnimatedTransitioning> pushTransitioning_;
    std::shared_ptr<AnimatedTransitioning> popTransitioning_;
};
