#pragma once
// A stack of screens under a navigation bar: push, pop (to the root, to a screen, to an index) and replace,
// with or without the horizontal slide. The stack's controllers are its children; popped ones are deleted
// after the transition unless something has taken them.
#include "kit/controller/ViewController.h"
#include "kit/controller/WeakAnchor.h"

#include <QPointer>

namespace kit {

class NavigationBar;
class NavigationController;
class TransitionOverlay;

class NavigationControllerDelegate : public WeakAnchor {
public:
    virtual void willShowViewController(NavigationController* navigation, ViewController* controller, bool animated) {
        Q_UNUSED(navigation);
        Q_UNUSED(controller);
        Q_UNUSED(animated);
    }
    virtual void didShowViewController(NavigationController* navigation, ViewController* controller, bool animated) {
        Q_UNUSED(navigation);
        Q_UNUSED(controller);
        Q_UNUSED(animated);
    }
};

class NavigationController : public ViewController {
    Q_OBJECT
public:
    explicit NavigationController(ViewController* root = nullptr, QObject* parent = nullptr);
    ~NavigationController() override;

    void pushViewController(ViewController* controller, bool animated);
    template <class T>
    T* pushViewController(std::unique_ptr<T> controller, bool animated) {
        T* raw = controller.release();
        pushViewController(static_cast<ViewController*>(raw), animated);
        return raw;
    }
    // Each returns what it removed (nothing at the root); removed controllers live until the next event.
    ViewController* popViewController(bool animated);
    QList<ViewController*> popToRootViewController(bool animated);
    QList<ViewController*> popToViewController(ViewController* controller, bool animated);
    QList<ViewController*> popToIndex(int index, bool animated);
    void setViewControllers(const QList<ViewController*>& controllers, bool animated = false);

    QList<ViewController*> viewControllers() const { return childViewControllers(); }
    ViewController* topViewController() const;
    // The top controller, or what it presents.
    ViewController* visibleViewController() const;

    NavigationBar* navigationBar();
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    NavigationControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(NavigationControllerDelegate* delegate) { delegate_ = delegate; }

    // A transition still running is taken to its end (before any new change of the stack).
    bool isTransitioning() const;
    void finishTransition();

Q_SIGNALS:
    // Another controller came on top: what sizes itself by the top (a popover) follows it.
    void topViewControllerChanged();

protected:
    void loadView() override;
    QList<ViewController*> appearanceChildren() const override;

private:
    enum class Motion { None, Push, Pop };
    // Shows `to` in place of `from`, with appearance calls when on screen; `removed` leave the stack.
    void transition(ViewController* from, ViewController* to, Motion motion, bool animated, QList<ViewController*> removed,
                    QList<ViewController*> added);
    void install(ViewController* controller);
    void layoutContent();
    void updateBar();

    QPointer<QWidget> content_;
    QPointer<NavigationBar> bar_;
    bool barHidden_ = false;
    Weak<NavigationControllerDelegate> delegate_;
    QPointer<TransitionOverlay> overlay_;
    int generation_ = 0;  // counts stack changes, to notice one made during another's calls
};

}  // namespace kit
