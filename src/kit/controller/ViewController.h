#pragma once
// A screen: a lazily loaded view, the appearance life cycle, containment (child controllers, navigation and
// split containers), modal presentation and the navigation item. Containers own their controllers through
// QObject parenthood; a controller that leaves every container is deleted once nothing has taken it back.
#include "kit/controller/InterfaceOrientation.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace kit {

class ModalPresentation;
class NavigationController;
class NavigationItem;
class SplitViewController;

enum class ModalPresentationStyle { FullScreen, PageSheet, FormSheet, CurrentContext };
enum class ModalTransitionStyle { CoverVertical, FlipHorizontal, CrossDissolve, PartialCurl };

class ViewController : public QObject {
    Q_OBJECT
public:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    explicit ViewController(QObject* parent = nullptr);
    ~ViewController() override;

    // The view, loaded on first use (loadView, then viewDidLoad).
    QWidget* view();
    QWidget* viewIfLoaded() const { return view_; }
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded() { view(); }
    // Replaces the view; the controller owns it.
    void setView(QWidget* view);
    // The first view with `tag` in this controller's view (the view itself included).
    QWidget* viewWithTag(int tag);

    // Life cycle, overridden by screens. The base versions do nothing.
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void willMoveToParentViewController(ViewController* parent) { Q_UNUSED(parent); }
    virtual void didMoveToParentViewController(ViewController* parent) { Q_UNUSED(parent); }
    virtual bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation o) const { return isLandscape(o); }
    InterfaceOrientation interfaceOrientation() const;

    // Appearance as an owner signals it for a controller whose view it shows or hides itself. Repeated or
    // unmatched calls are ignored, so each hook runs once per appearance.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    Appearance appearance() const { return appearance_; }
    bool isOnScreen() const { return appearance_ == Appearance::Appeared || appearance_ == Appearance::Appearing; }

    // Child controllers: the parent adopts the child; the owner places the child's view and, when the parent
    // is on screen, the child's appearance follows the parent's if its view lies inside the parent's view.
    void addChildViewController(ViewController* child);
    void removeFromParentViewController();
    QList<ViewController*> childViewControllers() const;
    ViewController* parentViewController() const { return parent_; }

    // Navigation.
    NavigationItem* navigationItem();
    QString title() const { return title_; }
    void setTitle(const QString& title);
    NavigationController* navigationController() const;
    SplitViewController* splitViewController() const;

    // Modal presentation. The presented controller is adopted by the presenting one. A disappearing
    // controller's viewWillDisappear runs before dismissViewController returns, so before any completion.
    void presentViewController(ViewController* controller, bool animated, std::function<void()> completion = {});
    template <class T>
    T* presentViewController(std::unique_ptr<T> controller, bool animated, std::function<void()> completion = {}) {
        T* raw = controller.release();
        presentViewController(static_cast<ViewController*>(raw), animated, std::move(completion));
        return raw;
    }
    // Dismisses what this controller (or its container) presents, or else this controller itself.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    ViewController* presentingViewController() const;
    ViewController* presentedViewController() const;
    ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) { presentationStyle_ = style; }
    ModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
    void setModalTransitionStyle(ModalTransitionStyle style) { transitionStyle_ = style; }

    // Preferred size in form sheets and popovers; an invalid size means "as the container chooses".
    QSize preferredContentSize() const { return preferredSize_; }
    void setPreferredContentSize(const QSize& size);
    QSize contentSizeForViewInPopover() const { return preferredSize_; }
    void setContentSizeForViewInPopover(const QSize& size) { setPreferredContentSize(size); }

    // The outermost container of this controller (itself when it has no parent).
    ViewController* rootAncestor();
    // The innermost controller whose view holds `object` (a widget, or an object such as a bar item whose parent
    // chain reaches a controller or a view); null when none does.
    static ViewController* owning(const QObject* object);

Q_SIGNALS:
    void preferredContentSizeChanged(QSize size);
    // On a presented controller, when its dismissal begins (also when another presentation replaces it), before
    // its disappearance calls: for a presenter's flags that last as long as the presentation.
    void dismissing();

protected:
    // Builds the view; the default is an empty 1024x748 view.
    virtual void loadView();
    // The children whose appearance follows this controller's.
    virtual QList<ViewController*> appearanceChildren() const;
    // For containers: adopt or release a contained controller. A container may keep the parent link of a
    // controller that is leaving until its transition ends (forgetParent), so that it still finds its
    // container.
    void adoptChild(ViewController* child);
    void releaseChild(ViewController* child);
    void setChildOrder(const QList<ViewController*>& children);
    void forgetParent(ViewController* child);
    // Deletes `controller` after the current event unless something has taken it in the meantime.
    static void releaseLater(ViewController* controller);
    bool isContained() const;

private:
    friend class ModalPresentation;
    void presentNow(ViewController* controller, bool animated, std::function<void()> completion);
    void dismissPresented(bool animated, std::function<void()> completion);

    QPointer<QWidget> view_;
    bool loadingView_ = false;
    Appearance appearance_ = Appearance::Disappeared;
    bool appearanceAnimated_ = false;
    QPointer<ViewController> parent_;
    QList<QPointer<ViewController>> children_;
    NavigationItem* navigationItem_ = nullptr;
    QString title_;
    QPointer<ViewController> presenting_;
    QPointer<ViewController> presented_;
    std::shared_ptr<ModalPresentation> presentation_;  // on the presented controller
    ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::FullScreen;
    ModalTransitionStyle transitionStyle_ = ModalTransitionStyle::CoverVertical;
    QSize preferredSize_;
};

}  // namespace kit
