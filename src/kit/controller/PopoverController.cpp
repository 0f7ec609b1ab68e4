/*
 * Shows a content controller's view inside a frame laid over a host widget, with a transparent
 * backdrop between the two that catches outside taps. Both ways of presenting end in present(),
 * which stores the anchor in host coordinates, builds backdrop and frame, and leaves side, size
 * and position to layout(). Later changes of size or content run layout() again while the popover
 * is visible. Dismissal clears the visible state at once, then a fade's completion releases the
 * content's view and the frame. Appearance calls to the content are made in begin and end pairs
 * around each of these steps.
 */
#include "kit/controller/PopoverController.h"

#include "foundation/OwnerGuard.h"
#include "kit/Window.h"
#include "kit/controller/Animation.h"
#include "kit/controller/Autoresizing.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/PopoverView.h"
#include "kit/controller/ViewController.h"
#include "mobile/log/Logger.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <functional>

namespace kit {

namespace {

// Transparent cover of the screen under a popover: a tap on it is a tap outside the popover.
class PopoverBackdrop : public QWidget {
public:
    // Being a child of the host, the cover is destroyed with it at the latest.
    PopoverBackdrop(QWidget* host, std::function<void()> onTap) : QWidget(host), onTap_(std::move(onTap)) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // Accepting the press keeps it from propagating to the host, so the tap that dismisses
        // does nothing else there.
        e->accept();
        if (onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

// Without a view, or a host from it, the key window's content area is used, and the result is null
// when there is no key window. A top-level widget that isn't a kit Window serves as host itself.
QWidget* popoverHostOf(QWidget* view) {
    QWidget* top = view ? view->window() : nullptr;
    if (!top) {
        Window* key = Window::keyWindow();
        return key ? key->contentArea() : nullptr;
    }
    if (auto* w = qobject_cast<Window*>(top)) return w->contentArea();
    return top;
}

// A null widget means "no animation": callers pass it for unanimated changes, and `done` then runs
// before this returns. Otherwise `done` runs from the completion handed to Animation::start, so
// callers must not rely on it having run.
void fadePopover(QWidget* widget, qreal from, qreal to, std::function<void()> done) {
    if (Animation::isInstant() || !widget) {
        if (done) done();
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(from);
    widget->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity");
    animation->setDuration(Animation::milliseconds(Animation::kPopover));
    animation->setStartValue(from);
    animation->setEndValue(to);
    QPointer<QWidget> guard(widget);
    Animation::start(animation, [guard, done = std::move(done)] {
        // Replacing the effect with null also deletes it, so the widget paints directly again. The
        // guard covers a widget destroyed during the fade.
        if (guard) guard->setGraphicsEffect(nullptr);
        if (done) done();
    });
}

// The list holds plain pointers, so every popover has to take itself out on dismissal and in its
// destructor; otherwise a dead one would stay listed.
QList<PopoverController*>& shownPopovers() {
    static QList<PopoverController*> shown;
    return shown;
}

}  // namespace

// Returns a copy, so dismissing popovers while walking the result doesn't disturb the loop.
QList<PopoverController*> PopoverController::visiblePopovers() { return shownPopovers(); }

PopoverController::PopoverController(ViewController* content, QObject* parent) : QObject(parent) {
    setContentViewController(content, false);
}

PopoverController::~PopoverController() {
    shownPopovers().removeAll(this);
    // Gone without a word to the delegate, as any dismissal in code.
    if (visible_ && content_) {
        content_->beginAppearanceTransition(false, false);
        content_->endAppearanceTransition();
    }
    // The content's view is a child of the frame and would be deleted along with it, so it is
    // taken out first. This also covers a popover destroyed during its fade-out, when visible_ is
    // already false but the view still sits in the frame.
    detachContent();
    if (frame_) delete frame_.data();
    if (backdrop_) delete backdrop_.data();
}

// Swaps the content, in place when the popover is visible: the frame and backdrop stay and the new
// view moves into the same frame. Null leaves the popover without content, and present() then does
// nothing.
void PopoverController::setContentViewController(ViewController* content, bool) {
    if (content == content_) return;
    if (content_) {
        // Drops the size connections made below, so the old content can no longer trigger a layout
        // here.
        content_->disconnect(this);
        if (visible_) {
            content_->beginAppearanceTransition(false, false);
            detachContent();
            content_->endAppearanceTransition();
        }
        // Content is deleted only if it was adopted here and is still a child; one that was given
        // another parent since then belongs to that parent.
        if (ownsContent_ && content_->parent() == this) content_->deleteLater();
    }
    content_ = content;
    ownsContent_ = false;
    if (!content) return;
    if (!content->parent()) {
        content->setParent(this);
        ownsContent_ = true;
    }
    connect(content, &ViewController::preferredContentSizeChanged, this, [this] {
        // A size set on the popover wins, so the content's own wishes matter only while
        // contentSize_ is invalid.
        if (visible_ && !contentSize_.isValid()) layout();
    });
    // A stack without a size of its own takes its top's: a screen pushed inside the popover resizes it.
    if (auto* stack = qobject_cast<NavigationController*>(content))
        connect(stack, &NavigationController::topViewControllerChanged, this, [this] {
            if (visible_ && !contentSize_.isValid()) layout();
        });
    if (visible_) {
        content->beginAppearanceTransition(true, false);
        content->view()->setParent(frame_);
        content->view()->show();
        layout();
        content->endAppearanceTransition();
    }
}

QSize PopoverController::effectiveContentSize() const {
    // A default QSize is invalid, so setting QSize() hands the choice back to the content.
    // QSize(0, 0) is valid and counts as set; layout() raises it to 1x1.
    if (contentSize_.isValid()) return contentSize_;
    if (!content_) return kDefaultContentSize;
    if (content_->preferredContentSize().isValid()) return content_->preferredContentSize();
    if (auto* nav = qobject_cast<NavigationController*>(content_.data())) {
        if (ViewController* top = nav->topViewController(); top && top->preferredContentSize().isValid()) {
            // The top screen's size leaves out the bar above it, so the bar's height is added
            // unless the bar is hidden.
            const int bar = nav->isNavigationBarHidden() ? 0 : NavigationBar::kHeight;
            return top->preferredContentSize() + QSize(0, bar);
        }
    }
    return kDefaultContentSize;
}

QSize PopoverController::popoverContentSize() const { return effectiveContentSize(); }

void PopoverController::setPopoverContentSize(const QSize& size, bool) {
    contentSize_ = size;
    if (visible_) layout();
}

void PopoverController::presentPopoverFromBarButtonItem(BarButtonItem* item, ArrowDirections directions, bool animated) {
    QWidget* view = item ? item->placedView() : nullptr;
    if (!view) {
        MLOG_INFO("kit: popover from a bar item that is not on screen; shown at the top of the screen");
        QWidget* host = popoverHostOf(nullptr);
        if (!host) return;
        // A one-pixel anchor at the top middle of the host stands in for the item. If only Down is
        // permitted, the room there is 0 - 10 = -10, and layout() looks for another side.
        presentPopoverFromRect(QRect(host->width() / 2, 0, 1, 1), host, directions, animated);
        return;
    }
    present(view->rect(), view, item, directions, animated);
}

void PopoverController::presentPopoverFromRect(const QRect& rect, QWidget* view, ArrowDirections directions, bool animated) {
    present(rect, view, nullptr, directions, animated);
}

void PopoverController::present(const QRect& rect, QWidget* view, BarButtonItem* item, ArrowDirections directions,
                                bool animated) {
    if (!content_) return;
    QWidget* host = popoverHostOf(view);
    if (!host) {
        MLOG_INFO("kit: popover with no screen to show it on");
        return;
    }
    // Going through global coordinates works for a view at any depth under the host. Without a
    // view, the rectangle is taken as already being in host coordinates.
    const QPoint topLeft = view ? host->mapFromGlobal(view->mapToGlobal(rect.topLeft())) : rect.topLeft();
    anchor_ = QRect(topLeft, rect.size());
    anchorView_ = view;
    anchorItem_ = item;
    fromView_ = view != nullptr;
    // No direction given means all of them are permitted.
    permitted_ = directions == ArrowDirections() ? ArrowDirections(ArrowDirection::Any) : directions;
    // Already shown on this host: the frame just moves to the new anchor, with no second round of
    // appearance calls.
    if (visible_ && host == host_) {
        layout();
        return;
    }
    // The unanimated dismissal finishes before it returns, so the content's view has left the old
    // frame before the new one is built.
    if (visible_) dismissPopover(false);

    host_ = host;
    backdrop_ = new PopoverBackdrop(host, [this] { tapOutside(); });
    backdrop_->setGeometry(host->rect());
    Autoresizing::setMask(backdrop_, Autoresizing::kFlexibleSize);
    backdrop_->show();
    backdrop_->raise();
    frame_ = new PopoverView(host);
    visible_ = true;
    // Removing before appending keeps one entry per popover, with the latest shown at the end.
    shownPopovers().removeAll(this);
    shownPopovers().append(this);
    content_->beginAppearanceTransition(true, animated);
    QWidget* v = content_->view();
    v->setParent(frame_);
    v->show();
    // Laid out before the frame is shown, so it first appears in its final place.
    layout();
    frame_->show();
    // Raised after the backdrop, so the frame lies above it and taps on the frame don't count as
    // outside.
    frame_->raise();
    // The completion holds the content weakly and not the popover, since either may be gone when
    // the fade ends.
    QPointer<ViewController> content(content_);
    fadePopover(animated ? frame_.data() : nullptr, 0.0, 1.0, [content] {
        if (content) content->endAppearanceTransition();
    });
}

// Picks the side, shrinks the content if it must, then places frame and arrow. Take a 1024x768
// host, 320x480 content and an anchor at (100, 0) sized 44x44. Up needs 480 + 16 + 13 = 509 and
// has 757 - 43 = 714, so it is chosen. The frame is 336x509 at y 44; centring would put x at 121 -
// 168 = -47, which is clamped to 10, and the arrow offset becomes 121 - 10 = 111.
void PopoverController::layout() {
    if (!frame_ || !host_) return;
    using D = ArrowDirection;
    const int fw = kFrameWidth, al = kArrowLength;
    const QRect area = host_->rect().adjusted(kScreenMargin, kScreenMargin, -kScreenMargin, -kScreenMargin);
    QSize c = effectiveContentSize();
    // Leaves room for the border and arrow on both axes, since the side isn't known yet; the lower
    // bound keeps a tiny host from giving a zero or negative size.
    c = c.boundedTo(QSize(area.width() - 2 * fw - al, area.height() - 2 * fw - al)).expandedTo(QSize(1, 1));

    struct Option {
        D direction;
        int space;
        int needed;
    };
    // A direction names where the arrow points, so Up means the popover lies below the anchor. The
    // order here is the preference: the first side that fits wins, even if a later one has more
    // room.
    const Option options[] = {
        {D::Up, area.bottom() - anchor_.bottom(), c.height() + 2 * fw + al},
        {D::Down, anchor_.top() - area.top(), c.height() + 2 * fw + al},
        {D::Left, area.right() - anchor_.right(), c.width() + 2 * fw + al},
        {D::Right, anchor_.left() - area.left(), c.width() + 2 * fw + al},
    };
    const Option* chosen = nullptr;
    for (const Option& o : options)
        if (permitted_.testFlag(o.direction) && o.space >= o.needed) {
            chosen = &o;
            break;
        }
    // No permitted side has room (a row as wide as an upright window, a popover asked for on its left): a side
    // with room shows the whole content rather than a permitted one squeezing it to a sliver nobody can use.
    if (!chosen)
        for (const Option& o : options)
            if (o.space >= o.needed) {
                chosen = &o;
                break;
            }
    // Nothing fits anywhere, so the permitted side with the most room is taken; on a tie the
    // earlier one stays.
    if (!chosen)
        for (const Option& o : options)
            if (permitted_.testFlag(o.direction) && (!chosen || o.space > chosen->space)) chosen = &o;
    if (!chosen) chosen = &options[0];
    arrow_ = chosen->direction;
    const bool vertical = arrow_ == D::Up || arrow_ == D::Down;
    if (chosen->space < chosen->needed) {
        // With 509 needed and 300 available, 209 comes off: the height drops from 480 to 271, and
        // with border and arrow the frame is exactly 300. The inner maximum leaves at least one
        // pixel of content when there is hardly any room.
        const int shrink = chosen->needed - std::max(chosen->space, 2 * fw + al + 1);
        if (vertical)
            c.setHeight(std::max(1, c.height() - shrink));
        else
            c.setWidth(std::max(1, c.width() - shrink));
    }
    const int w = c.width() + 2 * fw + (vertical ? 0 : al);
    const int h = c.height() + 2 * fw + (vertical ? al : 0);
    int x = 0, y = 0, offset = 0;
    const int edge = 9 + 13;  // corner radius plus half the arrow
    if (vertical) {
        // std::clamp requires its upper bound not to be below the lower one, hence the inner
        // maximum for a frame wider than the area.
        x = std::clamp(anchor_.center().x() - w / 2, area.left(), std::max(area.left(), area.right() - w + 1));
        // QRect::bottom() is the last row inside the rectangle, so the frame starts one below it.
        y = arrow_ == D::Up ? anchor_.bottom() + 1 : anchor_.top() - h;
        // The offset is measured from the frame's left edge, so the arrow still points at the
        // anchor after x was clamped, as far as the corners allow.
        offset = std::clamp(anchor_.center().x() - x, edge, std::max(edge, w - edge));
    } else {
        y = std::clamp(anchor_.center().y() - h / 2, area.top(), std::max(area.top(), area.bottom() - h + 1));
        x = arrow_ == D::Left ? anchor_.right() + 1 : anchor_.left() - w;
        offset = std::clamp(anchor_.center().y() - y, edge, std::max(edge, h - edge));
    }
    frame_->setGeometry(x, y, w, h);
    frame_->setArrow(arrow_, offset);
    frame_->setAnchor(anchor_, anchorView_, anchorItem_, fromView_);
    if (content_ && content_->viewIfLoaded()) Autoresizing::setFrame(content_->viewIfLoaded(), frame_->contentRect());
}

void PopoverController::detachContent() {
    if (!content_ || !content_->viewIfLoaded() || !frame_) return;
    QWidget* v = content_->viewIfLoaded();
    // A view that has been moved to another parent is left where it is.
    if (v->parentWidget() == frame_) {
        v->hide();
        v->setParent(nullptr);
    }
}

void PopoverController::dismissPopover(bool animated) { dismiss(animated, {}); }

void PopoverController::dismiss(bool animated, std::function<void()> done) {
    if (!visible_) return;
    // Cleared before any call to the content, so a dismissal made from within one of those calls
    // returns at once.
    visible_ = false;
    shownPopovers().removeAll(this);
    arrow_ = ArrowDirection::Unknown;
    QPointer<ViewController> content(content_);
    if (content) content->beginAppearanceTransition(false, animated);
    if (backdrop_) {
        // Hidden right away, so the screen takes taps again during the fade. Deletion is deferred
        // because a tap gets here from the backdrop's own mousePressEvent.
        backdrop_->hide();
        backdrop_->deleteLater();
    }
    QPointer<PopoverView> frame(frame_);
    fadePopover(animated ? frame.data() : nullptr, 1.0, 0.0, [frame, content, done = std::move(done)] {
        // The frame is captured, not read from frame_, which may already point to a new one if the
        // popover was presented again during the fade. The parent check then leaves a view that
        // has moved to the new frame alone.
        if (content && content->viewIfLoaded() && frame && content->viewIfLoaded()->parentWidget() == frame) {
            content->viewIfLoaded()->hide();
            content->viewIfLoaded()->setParent(nullptr);
        }
        if (frame) {
            frame->hide();
            frame->deleteLater();
        }
        if (content) content->endAppearanceTransition();
        if (done) done();
    });
}

// The one path that involves the delegate: it may refuse, and it is told after the fade, once the
// view is released. With no delegate the tap dismisses.
void PopoverController::tapOutside() {
    if (!visible_) return;
    if (delegate_ && !delegate_->popoverControllerShouldDismissPopover(this)) return;
    dismiss(true, foundation::guard(this, [this] {
                // delegate_ is read again here, so the delegate set when the fade ends is the one
                // that hears of it.
                if (delegate_) delegate_->popoverControllerDidDismissPopover(this);
            }));
}

// Empty as soon as dismissal begins, whereas popoverView() goes on returning the fading frame
// until it is deleted.
QRect PopoverController::popoverFrame() const { return visible_ && frame_ ? frame_->geometry() : QRect(); }

QWidget* PopoverController::popoverView() const { return frame_; }

QWidget* PopoverController::backdropView() const { return visible_ ? backdrop_.data() : nullptr; }

}  // namespace kit
