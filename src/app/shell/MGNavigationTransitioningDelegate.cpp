/*
 * Slides a column between two still pictures of itself while the real change is made underneath in
 * one step. perform() pictures the column, runs the change without animation, pictures it again
 * and hands both to the animation object through a SnapshotContext laid over the column. The push
 * and pop helpers only wrap their navigation call in a closure for perform(). When no slide can
 * run, that closure gets the animated flag and the navigation controller makes the change alone. A
 * context keeps itself alive until completeTransition(), so an animation object has to call that
 * when it ends.
 */
#include "app/shell/MGNavigationTransitioningDelegate.h"

#include "kit/controller/Animation.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/ViewTransition.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace {
namespace FILE_LOCAL {

// A transition context over snapshots: the container covers the column under its bar, and the two views are
// pictures of the column before and after the change. It removes itself when the animation completes.
class SnapshotContext : public TransitionContext {
public:
    SnapshotContext(QWidget* host, const QRect& area, const QPixmap& before, const QPixmap& after, kit::ViewController* from,
                    kit::ViewController* to)
        : from_(from), to_(to) {
        container_ = new QWidget(host);
        container_->setGeometry(area);
        // The real column under the pictures has already changed, so mouse events go through to
        // it.
        container_->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto picture = [this](const QPixmap& pixmap) {
            auto* label = new QLabel(container_);
            label->setPixmap(pixmap);
            label->setGeometry(container_->rect());
            return label;
        };
        out_ = picture(before);
        in_ = picture(after);
        // The later label lies on top, so the new look would cover the old one at once if it were
        // not hidden; the animation shows it after moving it to its starting edge.
        in_->hide();
        container_->show();
        container_->raise();
    }
    // The incoming picture goes with the container as its child. Pointers already cleared because
    // the host went first make these deletes do nothing.
    ~SnapshotContext() override {
        delete out_.data();  // taken out of the container at the end of a pop
        delete container_.data();
    }

    kit::ViewController* fromViewController() const override { return from_; }
    kit::ViewController* toViewController() const override { return to_; }
    QWidget* fromView() const override { return out_; }
    QWidget* toView() const override { return in_; }
    QWidget* containerView() const override { return container_; }
    // The change is made before the context exists, so there is nothing left to call off.
    bool transitionWasCancelled() const override { return false; }
    // The animation that calls this still holds the pictures: they go once it has returned.
    void completeTransition(bool) override {
        // Hiding uncovers the real column at once. The empty timer closure takes over the last
        // reference, and the context is destroyed with it on a later turn of the event loop.
        if (container_) container_->hide();
        QTimer::singleShot(0, qApp, [keep = std::move(self_)] {});
    }

    // A deliberate reference to itself: perform() drops its own pointer on return while the slide
    // still runs, and only completeTransition() ends this one.
    std::shared_ptr<SnapshotContext> self_;

private:
    // Guarded pointers, because the controllers or the host view with its children may be deleted
    // during a slide; they then read as null.
    QPointer<kit::ViewController> from_;
    QPointer<kit::ViewController> to_;
    QPointer<QWidget> container_;
    QPointer<QLabel> out_;
    QPointer<QLabel> in_;
};

// The part of the column below its bar, in the view's own coordinates. Were the bar 44 high, a 320
// by 700 view would give x 0, y 44, 320 by 656; with the bar hidden it is the whole view.
QRect columnArea(kit::NavigationController* navigation) {
    QWidget* v = navigation->view();
    const int bar = navigation->isNavigationBarHidden() ? 0 : kit::NavigationBar::kHeight;
    return QRect(0, bar, v->width(), v->height() - bar);
}

}  // namespace FILE_LOCAL
}  // namespace

MGNavigationTransitioningDelegate::MGNavigationTransitioningDelegate()
    : pushTransitioning_(MGSlideAnimatedTransitioning::transitioningWithReverse(false)),
      popTransitioning_(MGSlideAnimatedTransitioning::transitioningWithReverse(true)) {}

AnimatedTransitioning* MGNavigationTransitioningDelegate::animationControllerForOperation(kit::NavigationController*,
                                                                                          Operation operation,
                                                                                          kit::ViewController*,
                                                                                          kit::ViewController*) const {
    return operation == Operation::Push ? pushTransitioning_.get() : popTransitioning_.get();
}

void MGNavigationTransitioningDelegate::perform(kit::NavigationController* navigation, Operation operation, bool animated,
                                                const std::function<void(bool)>& change) {
    // Without a navigation controller the change is not run at all.
    if (!navigation) return;
    auto* slide = dynamic_cast<MGNavigationTransitioningDelegate*>(navigation->delegate());
    const bool shown = navigation->isViewLoaded() && navigation->view()->isVisible();
    // A column that is not on screen has no look to slide from. In each of these cases the change
    // still has to happen, so it is run here with the caller's flag.
    if (!animated || !slide || !shown || kit::Animation::isInstant()) {
        change(animated);
        return;
    }
    // Comes before the top controller and the first picture are read, so that neither is taken in
    // the middle of an earlier transition.
    navigation->finishTransition();
    kit::ViewController* from = navigation->topViewController();
    const QRect area = FILE_LOCAL::columnArea(navigation);
    kit::ViewTransition::drawPending(navigation->view());
    const QPixmap before = kit::ViewTransition::snapshot(navigation->view()).copy(area);
    // From here the navigation stack is in its final state; the early returns below lose only the
    // slide, not the change.
    change(false);
    kit::ViewController* to = navigation->topViewController();
    // The top did not change, as when popping to the root from the root.
    if (from == to) return;
    AnimatedTransitioning* animation = slide->animationControllerForOperation(navigation, operation, from, to);
    if (!animation) return;
    const QPixmap after = kit::ViewTransition::snapshot(navigation->view()).copy(area);
    auto context = std::make_shared<FILE_LOCAL::SnapshotContext>(navigation->view(), area, before, after, from, to);
    // Set before the animation starts, as the completion may come after this method has returned.
    context->self_ = context;
    animation->animateTransition(*context);
}

// However many screens are popped, there is one slide, since only the looks before and after are
// pictured.
void MGNavigationTransitioningDelegate::popToRoot(kit::NavigationController* navigation, bool animated) {
    perform(navigation, Operation::Pop, animated, [navigation](bool a) { navigation->popToRootViewController(a); });
}

void MGNavigationTransitioningDelegate::popOne(kit::NavigationController* navigation, bool animated) {
    perform(navigation, Operation::Pop, animated, [navigation](bool a) { navigation->popViewController(a); });
}

// The closure holds plain pointers, which is enough because perform() runs it before returning.
void MGNavigationTransitioningDelegate::push(kit::NavigationController* navigation, kit::ViewController* controller,
                                             bool animated) {
    perform(navigation, Operation::Push, animated,
            [navigation, controller](bool a) { navigation->pushViewController(controller, a); });
}
