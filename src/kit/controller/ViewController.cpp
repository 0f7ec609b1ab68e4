/*
 * Manages a controller's view, its appearance state, its children and the screens presented over
 * it. The view is loaded on first use and marked with its controller, so owning() can find the way
 * back from a widget. Appearance changes come in pairs, beginAppearanceTransition() then
 * endAppearanceTransition(), and each passes down to the children that appearanceChildren() names.
 * Presenting links two controllers through presented_ and presenting_, and the closing half of
 * each appearance pair runs in the callback given to the presentation. Controllers that leave a
 * parent or presenter go through releaseLater(), which deletes them only if nothing has taken them
 * up again.
 */
#include "kit/controller/ViewController.h"

#include "kit/Window.h"
#include "kit/controller/ModalPresentation.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/SplitViewController.h"
#include "kit/controller/ViewTag.h"
#include "mobile/log/Logger.h"

#include <QTimer>

namespace kit {

ViewController::ViewController(QObject* parent) : QObject(parent) {}

ViewController::~ViewController() {
    presentation_.reset();
    if (view_) delete view_.data();
}

QWidget* ViewController::view() {
    // The flag stops recursion: a loadView() that calls view() before setView() gets null back
    // instead of loading again.
    if (!view_ && !loadingView_) {
        loadingView_ = true;
        loadView();
        // A subclass whose loadView() sets no view still gets a plain widget, so viewDidLoad() can
        // rely on having one.
        if (!view_) setView(new QWidget);
        loadingView_ = false;
        viewDidLoad();
    }
    return view_;
}

void ViewController::loadView() {
    auto* v = new QWidget;
    v->setGeometry(0, 0, Window::kWidth, Window::kHeight - Window::kStatusStripHeight);
    v->setAutoFillBackground(true);
    QPalette pal = v->palette();
    pal.setColor(QPalette::Window, Qt::white);
    v->setPalette(pal);
    setView(v);
}

namespace {
constexpr const char* kControllerProperty = "kit_viewController";
}

void ViewController::setView(QWidget* view) {
    if (view_ == view) return;
    if (view_) {
        // The old view lives on until the event loop deletes it; removing the mark keeps owning()
        // from leading to this controller through it in the meantime.
        view_->setProperty(kControllerProperty, {});
        view_->deleteLater();
    }
    view_ = view;
    if (view_) view_->setProperty(kControllerProperty, QVariant::fromValue(static_cast<QObject*>(this)));
}

// The nearest owner wins. The property is needed because a view's QObject parent is normally
// another widget, so the parent chain alone would pass its controller by.
ViewController* ViewController::owning(const QObject* object) {
    for (const QObject* o = object; o; o = o->parent()) {
        if (auto* controller = qobject_cast<ViewController*>(const_cast<QObject*>(o))) return controller;
        const QVariant owner = o->property(kControllerProperty);
        if (owner.isValid()) return qobject_cast<ViewController*>(owner.value<QObject*>());
    }
    return nullptr;
}

QWidget* ViewController::viewWithTag(int tag) { return ViewTag::find(view(), tag); }

InterfaceOrientation ViewController::interfaceOrientation() const { return Window::statusBarOrientation(); }

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    if (appearing) {
        // A repeated request stops here and does not reach the children either. A reversal is let
        // through: going from Appearing to Disappearing skips viewDidAppear().
        if (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared) return;
        // Loading comes first, so viewWillAppear() has a view and the default appearanceChildren()
        // does not return an empty list.
        view();
        appearance_ = Appearance::Appearing;
        appearanceAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared) return;
        appearance_ = Appearance::Disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
    for (ViewController* child : appearanceChildren())
        if (child) child->beginAppearanceTransition(appearing, animated);
}

// Closes whichever transition is open, using the animated flag saved when it began. With none open
// it returns before the children, so an unmatched call has no effect.
void ViewController::endAppearanceTransition() {
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        return;
    }
    for (ViewController* child : appearanceChildren())
        if (child) child->endAppearanceTransition();
}

QList<ViewController*> ViewController::appearanceChildren() const {
    QList<ViewController*> out;
    if (!view_) return out;
    for (const auto& c : children_)
        if (c && c->view_ && view_->isAncestorOf(c->view_)) out.append(c.data());
    return out;
}

void ViewController::addChildViewController(ViewController* child) {
    if (!child || child == this || child->parent_ == this) return;
    if (child->parent_) child->removeFromParentViewController();
    // Adding sends only the "will move" call and leaves didMoveToParentViewController() to the
    // caller. Removal is the mirror image: it sends the "did move" call and leaves
    // willMoveToParentViewController(nullptr) to the caller.
    child->willMoveToParentViewController(this);
    adoptChild(child);
}

void ViewController::removeFromParentViewController() {
    ViewController* p = parent_;
    if (!p) return;
    p->releaseChild(this);
    didMoveToParentViewController(nullptr);
    releaseLater(this);
}

QList<ViewController*> ViewController::childViewControllers() const {
    QList<ViewController*> out;
    for (const auto& c : children_)
        if (c) out.append(c.data());
    return out;
}

void ViewController::adoptChild(ViewController* child) {
    child->setParent(this);
    child->parent_ = this;
    // Removing first means a child is listed once, and adopting it again moves it to the end.
    children_.removeAll(child);
    children_.append(child);
}

void ViewController::releaseChild(ViewController* child) {
    // The QObject parent is left alone on purpose of ownership: releaseLater() reads it to tell
    // whether the kit owned the controller and whether someone else has taken it since.
    children_.removeAll(child);
    if (child->parent_ == this) child->parent_ = nullptr;
}

void ViewController::setChildOrder(const QList<ViewController*>& children) {
    // Only the list is replaced. A child left out keeps its parent_ pointer until forgetParent()
    // clears it, which that method does only for controllers no longer listed.
    children_.clear();
    for (ViewController* c : children) children_.append(c);
}

void ViewController::forgetParent(ViewController* child) {
    if (child && child->parent_ == this && !children_.contains(child)) child->parent_ = nullptr;
}

bool ViewController::isContained() const { return parent_ || presenting_; }

void ViewController::releaseLater(ViewController* controller) {
    if (!controller) return;
    QPointer<ViewController> guard(controller);
    QPointer<QObject> formerOwner(controller->parent());
    if (!formerOwner) return;  // never owned by the kit: its creator keeps it
    // Waiting for the event loop lets a move complete. A child that presentNow() takes from its
    // container is scheduled here, but presenting_ is set before the timer fires, so isContained()
    // keeps it. If the controller is destroyed first, the timer does not fire.
    QTimer::singleShot(0, controller, [guard, formerOwner] {
        if (!guard || !formerOwner || guard->isContained()) return;
        // Taken by something else (another container, a popover, a window, a screen) in the meantime.
        if (guard->parent() != formerOwner.data()) return;
        guard->deleteLater();
    });
}

NavigationItem* ViewController::navigationItem() {
    if (!navigationItem_) navigationItem_ = new NavigationItem(title_, this);
    return navigationItem_;
}

void ViewController::setTitle(const QString& title) {
    // Stored first because navigationItem() may create the item at this point, and it does so from
    // title_.
    title_ = title;
    navigationItem()->setTitle(title);
}

NavigationController* ViewController::navigationController() const {
    // The search starts at the parent, so a navigation controller asking gets the one around it,
    // not itself.
    for (ViewController* p = parent_; p; p = p->parent_)
        if (auto* nav = qobject_cast<NavigationController*>(p)) return nav;
    return nullptr;
}

SplitViewController* ViewController::splitViewController() const {
    for (ViewController* p = parent_; p; p = p->parent_)
        if (auto* split = qobject_cast<SplitViewController*>(p)) return split;
    return nullptr;
}

ViewController* ViewController::rootAncestor() {
    ViewController* p = this;
    while (p->parent_) p = p->parent_;
    return p;
}

void ViewController::setPreferredContentSize(const QSize& size) {
    // Stopping on an equal size keeps a listener that sets the same size again from causing an
    // endless round of layouts and signals.
    if (size == preferredSize_) return;
    preferredSize_ = size;
    if (presentation_) presentation_->relayout();
    Q_EMIT preferredContentSizeChanged(size);
}

ViewController* ViewController::presentingViewController() const {
    // A child inside a presented container has no presenter of its own, so the search climbs and
    // returns the container's.
    for (const ViewController* p = this; p; p = p->parent_)
        if (p->presenting_) return p->presenting_;
    return nullptr;
}

ViewController* ViewController::presentedViewController() const {
    for (const ViewController* p = this; p; p = p->parent_)
        if (p->presented_) return p->presented_;
    return nullptr;
}

void ViewController::presentViewController(ViewController* controller, bool animated, std::function<void()> completion) {
    if (!controller || controller == this) return;
    // Unless the style is CurrentContext, the outermost container presents, so a screen shown from
    // a child covers the whole container and not just that child.
    ViewController* target =
        controller->modalPresentationStyle() == ModalPresentationStyle::CurrentContext ? this : rootAncestor();
    if (target->presented_) {
        // Refusing would lose the screen; it goes over whatever is on top instead.
        while (target->presented_) target = target->presented_;
        MLOG_INFO("kit: a screen is already presented; presenting over the top one");
    }
    target->presentNow(controller, animated, std::move(completion));
}

void ViewController::presentNow(ViewController* controller, bool animated, std::function<void()> completion) {
    // The controller first leaves its earlier parent or presenter, because it has room for one of
    // each link and dismissPresented() relies on the two ends matching.
    if (controller->parent_) controller->removeFromParentViewController();
    if (controller->presenting_) controller->presenting_->dismissPresented(false, {});
    auto presentation = std::make_shared<ModalPresentation>(controller, this);
    // A transition still running over the same screen ends first, with all its calls.
    presentation->finishTransitions();
    presented_ = controller;
    controller->presenting_ = this;
    controller->setParent(this);
    controller->presentation_ = presentation;
    // A presenter that stays visible gets no appearance calls. The answer is kept for the
    // callback, so the end call is made exactly when the begin call was.
    const bool covers = presentation->coversPresenter();
    if (covers) beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);
    // Either controller may be destroyed before the callback runs; the guards skip its end call,
    // and the completion still runs.
    QPointer<ViewController> self(this);
    QPointer<ViewController> shown(controller);
    presentation->show(animated, [self, shown, covers, completion = std::move(completion)] {
        if (covers && self) self->endAppearanceTransition();
        if (shown) shown->endAppearanceTransition();
        if (completion) completion();
    });
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
    // A screen lying over this controller or an ancestor goes first; only without one does the
    // controller's own presentation end. If A presents B and B presents C, B's call removes C and
    // leaves B, and a second call then removes B.
    for (ViewController* p = this; p; p = p->parent_) {
        if (p->presented_) {
            p->dismissPresented(animated, std::move(completion));
            return;
        }
    }
    for (ViewController* p = this; p; p = p->parent_) {
        if (p->presenting_) {
            p->presenting_->dismissPresented(animated, std::move(completion));
            return;
        }
    }
    if (completion) completion();
}

void ViewController::dismissPresented(bool animated, std::function<void()> completion) {
    ViewController* gone = presented_;
    if (!gone) {
        if (completion) completion();
        return;
    }
    // Whatever the presented screen presents goes first, at once.
    if (gone->presented_) gone->dismissPresented(false, {});
    // This copy, also held by the callback, keeps the presentation alive when the callback resets
    // the controller's own pointer to it.
    auto presentation = gone->presentation_;
    const bool covers = presentation && presentation->coversPresenter();
    if (presentation) presentation->finishTransitions();
    // Cleared before the hiding starts, so another screen can be presented meanwhile. The
    // presenting_ link of the leaving screen stays until the callback, so isContained() still
    // holds for it.
    presented_ = nullptr;
    Q_EMIT gone->dismissing();
    gone->beginAppearanceTransition(false, animated);
    if (covers) beginAppearanceTransition(true, animated);
    QPointer<ViewController> self(this);
    QPointer<ViewController> goneGuard(gone);
    auto finish = [self, goneGuard, covers, presentation, completion = std::move(completion)] {
        if (goneGuard) {
            goneGuard->endAppearanceTransition();
            goneGuard->presentation_.reset();
        }
        if (covers && self) self->endAppearanceTransition();
        // This has to come before releaseLater(), whose check would otherwise find the controller
        // contained and never delete it. The completion runs in between and may present the
        // controller again, which then keeps it alive.
        if (goneGuard) goneGuard->presenting_ = nullptr;
        if (completion) completion();
        if (goneGuard) releaseLater(goneGuard);
    };
    if (presentation)
        presentation->hide(animated, std::move(finish));
    else
        finish();
}

}  // namespace kit
