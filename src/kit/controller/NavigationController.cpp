/*
 * Keeps a stack of child controllers and shows the view of the last one under a navigation bar.
 * Push and the pop calls work out a new list and hand it to setViewControllers(), which finds what
 * was added and removed and passes that to transition(). The stack can change before the view is
 * loaded; loadView() then installs the top controller. generation_ counts the changes, so that a
 * transition overtaken by another from one of its callbacks can tell. The closing calls run in one
 * closure, at once or when the animation ends.
 */
#include "kit/controller/NavigationController.h"

#include "kit/Window.h"
#include "kit/controller/Animation.h"
#include "kit/controller/Autoresizing.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/TransitionOverlay.h"
#include "kit/controller/ViewTransition.h"

namespace kit {

NavigationController::NavigationController(ViewController* root, QObject* parent) : ViewController(parent) {
    if (root) setViewControllers({root}, false);
}

NavigationController::~NavigationController() = default;

void NavigationController::loadView() {
    auto* v = new QWidget;
    v->setGeometry(0, 0, Window::kWidth, Window::kHeight - Window::kStatusStripHeight);
    v->setAutoFillBackground(true);
    QPalette pal = v->palette();
    pal.setColor(QPalette::Window, Qt::white);
    v->setPalette(pal);
    content_ = new QWidget(v);
    bar_ = new NavigationBar(v);
    connect(bar_, &NavigationBar::backRequested, this, [this] { popViewController(true); });
    setView(v);
    // Must follow setView(), because layoutContent() returns early while no view is set.
    layoutContent();
    Autoresizing::setMask(bar_, AutoresizingFlag::FlexibleWidth);
    Autoresizing::setMask(content_, Autoresizing::kFlexibleSize);
    // Controllers stacked before the view was loaded have not been installed, since transition()
    // does that only for a loaded view.
    if (ViewController* top = topViewController()) install(top);
    updateBar();
}

// Asking for the view first loads it if needed, which is what creates bar_.
NavigationBar* NavigationController::navigationBar() {
    view();
    return bar_;
}

void NavigationController::layoutContent() {
    QWidget* v = viewIfLoaded();
    if (!v) return;
    const int barHeight = barHidden_ ? 0 : NavigationBar::kHeight;
    Autoresizing::setFrame(bar_, QRect(0, 0, v->width(), NavigationBar::kHeight));
    bar_->setVisible(!barHidden_);
    // In a view 748 high the content gets 704 below the bar, or all 748 when the bar is hidden.
    Autoresizing::setFrame(content_, QRect(0, barHeight, v->width(), v->height() - barHeight));
}

void NavigationController::setNavigationBarHidden(bool hidden, bool) {
    // Kept even without a view: layoutContent() then does nothing, and loadView() applies the
    // value later.
    barHidden_ = hidden;
    layoutContent();
}

ViewController* NavigationController::topViewController() const {
    const QList<ViewController*> stack = viewControllers();
    return stack.isEmpty() ? nullptr : stack.last();
}

ViewController* NavigationController::visibleViewController() const {
    if (ViewController* presented = presentedViewController()) return presented;
    return topViewController();
}

QList<ViewController*> NavigationController::appearanceChildren() const {
    ViewController* top = topViewController();
    return top ? QList<ViewController*>{top} : QList<ViewController*>{};
}

bool NavigationController::isTransitioning() const { return !overlay_.isNull(); }

void NavigationController::finishTransition() {
    if (overlay_) overlay_->finish();
}

void NavigationController::pushViewController(ViewController* controller, bool animated) {
    if (!controller || controller == this) return;
    QList<ViewController*> stack = viewControllers();
    // A controller can be on the stack only once, so pushing one that is already there changes
    // nothing.
    if (stack.contains(controller)) return;
    stack.append(controller);
    setViewControllers(stack, animated);
}

ViewController* NavigationController::popViewController(bool animated) {
    QList<ViewController*> stack = viewControllers();
    // The root is not popped, so a tap on back with one controller left is harmless to the stack
    // and gives null.
    if (stack.size() <= 1) return nullptr;
    ViewController* gone = stack.takeLast();
    setViewControllers(stack, animated);
    return gone;
}

// On a stack of A, B, C and D, index 1 keeps A and B and returns C and D. The index of the top, or
// one out of range, returns an empty list and changes nothing.
QList<ViewController*> NavigationController::popToIndex(int index, bool animated) {
    QList<ViewController*> stack = viewControllers();
    if (index < 0 || index >= stack.size() - 1) return {};
    QList<ViewController*> gone = stack.mid(index + 1);
    setViewControllers(stack.mid(0, index + 1), animated);
    return gone;
}

QList<ViewController*> NavigationController::popToRootViewController(bool animated) { return popToIndex(0, animated); }

QList<ViewController*> NavigationController::popToViewController(ViewController* controller, bool animated) {
    const int index = viewControllers().indexOf(controller);
    if (index < 0) return {};
    return popToIndex(index, animated);
}

void NavigationController::setViewControllers(const QList<ViewController*>& controllers, bool animated) {
    // The running transition must make its closing calls first, while its own added and removed
    // controllers still match the stack.
    finishTransition();
    const QList<ViewController*> old = viewControllers();
    QList<ViewController*> stack;
    // Drops nulls, this controller and repeats, keeping the first of each.
    for (ViewController* c : controllers)
        if (c && c != this && !stack.contains(c)) stack.append(c);

    QList<ViewController*> added, removed;
    for (ViewController* c : stack) {
        if (old.contains(c)) continue;
        // A controller has one place at a time, so it leaves its former parent or presentation
        // before it is adopted here.
        if (c->parentViewController()) c->removeFromParentViewController();
        if (c->presentingViewController()) c->dismissViewController(false);
        c->willMoveToParentViewController(this);
        adoptChild(c);
        added.append(c);
    }
    for (ViewController* c : old) {
        if (stack.contains(c)) continue;
        // Only announced here. The view and the parent link are let go in the closure of
        // transition(), because the old view may still be needed for the animation's first
        // picture.
        c->willMoveToParentViewController(nullptr);
        removed.append(c);
    }
    setChildOrder(stack);
    ++generation_;
    ViewController* from = old.isEmpty() ? nullptr : old.last();
    ViewController* to = stack.isEmpty() ? nullptr : stack.last();
    // Going from A, B to A is a pop, since A was already there; going to A, B, C is a push. Going
    // to A, X, B keeps the same top and needs no motion, though the bar is still updated.
    const Motion motion = from == to ? Motion::None : old.contains(to) ? Motion::Pop : Motion::Push;
    transition(from, to, motion, animated, removed, added);
}

void NavigationController::install(ViewController* controller) {
    QWidget* v = controller->view();
    if (v->parentWidget() != content_) v->setParent(content_);
    Autoresizing::setFrame(v, content_->rect());
    Autoresizing::setMask(v, Autoresizing::kFlexibleSize);
    v->show();
}

void NavigationController::updateBar() {
    if (!bar_) return;
    QList<NavigationItem*> items;
    for (ViewController* c : viewControllers()) items.append(c->navigationItem());
    bar_->setItems(items);
}

void NavigationController::transition(ViewController* from, ViewController* to, Motion motion, bool animated,
                                      QList<ViewController*> removed, QList<ViewController*> added) {
    // Read once, so that the begin calls here and the end calls in the closure stay paired even if
    // the controller leaves the screen in between.
    const bool onScreen = isOnScreen();
    const bool loaded = isViewLoaded();
    const bool animate = animated && motion != Motion::None && loaded && from && to && !Animation::isInstant();
    if (animate) ViewTransition::drawPending(content_);
    // Pictures the old top, so it must come before install() changes the content.
    QPixmap before = animate ? ViewTransition::snapshot(content_) : QPixmap();

    // The appearance and delegate calls below may change the stack again, which raises
    // generation_. Comparing with this copy keeps the outdated call from installing its view over
    // the newer one.
    const int generation = generation_;
    if (from != to) {
        if (onScreen) {
            if (from) from->beginAppearanceTransition(false, animated);
            if (to) to->beginAppearanceTransition(true, animated);
        }
        if (delegate_ && to && generation == generation_) delegate_->willShowViewController(this, to, animated);
        // A screen may change the stack from its viewWillAppear (a screen that pops itself): that change has
        // already shown the right view, and this one only completes its calls.
        if (generation == generation_) {
            if (loaded && to) install(to);
            if (loaded && from && from->viewIfLoaded()) from->viewIfLoaded()->hide();
        }
    }
    if (generation == generation_) updateBar();
    if (from != to && generation == generation_) Q_EMIT topViewControllerChanged();

    QPointer<NavigationController> self(this);
    // The closure may run after an animation, by when any of these controllers may be gone, so it
    // holds guarded pointers.
    QPointer<ViewController> fromGuard(from), toGuard(to);
    QList<QPointer<ViewController>> removedGuards, addedGuards;
    for (ViewController* c : removed) removedGuards.append(c);
    for (ViewController* c : added) addedGuards.append(c);
    auto finish = [self, fromGuard, toGuard, onScreen, animated, removedGuards, addedGuards] {
        if (!self) return;
        // Cleared before the callbacks, so that a stack change made from one of them does not try
        // to finish this same overlay.
        self->overlay_ = nullptr;
        if (fromGuard != toGuard && onScreen) {
            if (fromGuard) fromGuard->endAppearanceTransition();
            if (toGuard) toGuard->endAppearanceTransition();
        }
        for (const auto& c : removedGuards) {
            // A controller put back on the stack in the meantime stays, with its view and parent
            // untouched.
            if (!c || self->viewControllers().contains(c)) continue;
            // The view is detached only if it still lies in this content area; one that has been
            // placed elsewhere is not disturbed.
            if (QWidget* v = c->viewIfLoaded(); v && self->content_ && v->parentWidget() == self->content_) {
                v->hide();
                v->setParent(nullptr);
            }
            self->forgetParent(c);
            c->didMoveToParentViewController(nullptr);
            releaseLater(c);
        }
        for (const auto& c : addedGuards)
            if (c && self->viewControllers().contains(c)) c->didMoveToParentViewController(self);
        if (self->delegate_ && toGuard && fromGuard != toGuard) self->delegate_->didShowViewController(self, toGuard, animated);
    };
    if (animate && generation == generation_) {
        const auto kind = motion == Motion::Push ? TransitionOverlay::Kind::PushFromRight : TransitionOverlay::Kind::PushFromLeft;
        // The content already holds the new view, so the second picture shows the screen to
        // arrive. The bar lies outside content_ and has changed already, so it is not part of
        // these pictures.
        overlay_ = TransitionOverlay::start(content_, kind, std::move(before), ViewTransition::snapshot(content_),
                                            Animation::kNavigationTransition, std::move(finish));
    } else {
        finish();
    }
}

}  // namespace kit
