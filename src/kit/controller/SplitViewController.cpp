/*
 * Keeps a menu controller and a detail controller side by side and swaps the menu for a popover in
 * portrait. Each resize of the view leads to layoutColumns(), which decides whether the menu is
 * hidden, calls setMasterHidden() when that changes, and then sets the frames. setMasterHidden()
 * creates or destroys the bar item and popover as a pair and tells the delegate. Changes of
 * controllers or of the menu's visibility send appearance calls only while the split view is on
 * screen.
 */
#include "kit/controller/SplitViewController.h"

#include "kit/Window.h"
#include "kit/controller/Autoresizing.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/PopoverController.h"

#include <QPainter>

namespace kit {

namespace {

// Lays the columns out again whenever its size changes (rotation, window size).
class SplitView : public QWidget {
public:
    explicit SplitView(SplitViewController* owner) : owner_(owner) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(40, 40, 40));
        setPalette(pal);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        // The QPointer turns null once the controller is destroyed, so a late resize of the view
        // does nothing.
        if (owner_) owner_->layoutColumns();
    }

private:
    QPointer<SplitViewController> owner_;
};

}  // namespace

SplitViewController::SplitViewController(QObject* parent) : ViewController(parent) {}

SplitViewController::~SplitViewController() {
    if (popover_) popover_->dismissPopover(false);
}

void SplitViewController::loadView() {
    auto* v = new SplitView(this);
    v->setGeometry(0, 0, Window::kWidth, Window::kHeight - Window::kStatusStripHeight);
    // The view has to be set before place(), which parents each column to viewIfLoaded(). The
    // explicit layout is needed because Qt holds back the resize event of a widget that is not yet
    // shown.
    setView(v);
    if (master_) place(master_);
    if (detail_) place(detail_);
    layoutColumns();
}

void SplitViewController::setViewControllers(const QList<ViewController*>& controllers) {
    ViewController* master = controllers.value(0);
    ViewController* detail = controllers.value(1);
    const bool onScreen = isOnScreen();
    for (ViewController* old : {master_.data(), detail_.data()}) {
        if (!old || old == master || old == detail) continue;
        if (onScreen) old->beginAppearanceTransition(false, false);
        // The old view is detached only if it still sits under the split view; one that has since
        // moved elsewhere is left where it is. Clearing the parent also keeps it from being
        // destroyed along with the split view.
        if (QWidget* v = old->viewIfLoaded(); v && viewIfLoaded() && viewIfLoaded()->isAncestorOf(v)) {
            v->hide();
            v->setParent(nullptr);
        }
        if (onScreen) old->endAppearanceTransition();
        old->willMoveToParentViewController(nullptr);
        old->removeFromParentViewController();
    }
    QList<ViewController*> fresh;
    for (ViewController* c : {master, detail}) {
        // A controller that is already a child keeps its place and gets no containment or
        // appearance calls, so passing the same menu with a new detail disturbs only the detail
        // column.
        if (!c || c->parentViewController() == this) continue;
        if (c->parentViewController()) c->removeFromParentViewController();
        c->willMoveToParentViewController(this);
        adoptChild(c);
        fresh.append(c);
    }
    master_ = master;
    detail_ = detail;
    QList<ViewController*> order;
    if (master) order.append(master);
    if (detail) order.append(detail);
    setChildOrder(order);
    if (isViewLoaded()) {
        for (ViewController* c : fresh) place(c);
        layoutColumns();
    }
    // The new children appear only after their views are placed and framed, so viewWillAppear()
    // already sees the final geometry.
    for (ViewController* c : fresh) {
        if (onScreen) {
            c->beginAppearanceTransition(true, false);
            c->endAppearanceTransition();
        }
        c->didMoveToParentViewController(this);
    }
}

QList<ViewController*> SplitViewController::viewControllers() const { return childViewControllers(); }

// A hidden menu is left out, so the split view's own appearing and disappearing does not reach it;
// setMasterHidden() sends the menu its calls directly.
QList<ViewController*> SplitViewController::appearanceChildren() const {
    QList<ViewController*> out;
    if (master_ && !masterHidden_) out.append(master_);
    if (detail_) out.append(detail_);
    return out;
}

void SplitViewController::place(ViewController* controller) {
    QWidget* v = controller->view();
    v->setParent(viewIfLoaded());
    v->show();
}

void SplitViewController::layoutColumns() {
    QWidget* v = viewIfLoaded();
    if (!v) return;
    // Both tests must agree: if the orientation already reads portrait while the view is still
    // 1024 by 748, the menu stays until the resize arrives.
    const bool portrait = isPortrait(Window::statusBarOrientation()) && v->width() < v->height();
    if (portrait != masterHidden_) setMasterHidden(portrait);
    const int h = v->height();
    int detailX = 0;
    if (master_ && !masterHidden_) {
        QWidget* m = master_->view();
        if (m->parentWidget() != v) place(master_);
        Autoresizing::setFrame(m, QRect(0, 0, kMasterWidth, h));
        // In a view 1024 wide the detail column starts at 321 and is 703 wide; the uncovered pixel
        // at 320 shows the dark background as the divider.
        detailX = kMasterWidth + kDividerWidth;
    }
    if (detail_) {
        QWidget* d = detail_->view();
        if (d->parentWidget() != v) place(detail_);
        Autoresizing::setFrame(d, QRect(detailX, 0, v->width() - detailX, h));
    }
}

void SplitViewController::setMasterHidden(bool hidden) {
    // Recorded first, so that a layoutColumns() call arriving from inside the steps below finds
    // the state already switched and does not start it again.
    masterHidden_ = hidden;
    if (!master_) return;
    const bool onScreen = isOnScreen();
    if (hidden) {
        if (onScreen) master_->beginAppearanceTransition(false, false);
        if (QWidget* m = master_->viewIfLoaded()) m->hide();
        if (onScreen) master_->endAppearanceTransition();
        masterItem_ = std::make_unique<BarButtonItem>(QString());
        popover_ = std::make_unique<PopoverController>(master_.data());
        PopoverController* popover = popover_.get();
        BarButtonItem* item = masterItem_.get();
        // The action captures raw pointers, so the item and the popover have to live and die
        // together; the branch below resets both.
        masterItem_->setAction(
            [popover, item] { popover->presentPopoverFromBarButtonItem(item, PopoverController::ArrowDirection::Any, true); });
        if (delegate_) delegate_->willHideViewController(this, master_, masterItem_.get(), popover_.get());
    } else {
        // The delegate hears of it while the item still exists, giving it the chance to take the
        // item out of its bar before the reset destroys it.
        if (delegate_) delegate_->willShowViewController(this, master_, masterItem_.get());
        if (popover_) popover_->dismissPopover(false);
        popover_.reset();
        masterItem_.reset();
        if (viewIfLoaded()) place(master_);
        if (onScreen) {
            master_->beginAppearanceTransition(true, false);
            master_->endAppearanceTransition();
        }
    }
}

}  // namespace kit
