/*
 * Runs a drag as a small state machine: a lift stores the floating view, its origin and the
 * pointer, moves shift the view by pointer deltas, and a drop or cancel ends the drag. Every
 * position is kept in host coordinates and mapped through global ones to reach a target. Hover is
 * worked out again after each lift and move, and signalled only when the target changes. After
 * drop() the floating view remains until finish() or cancel() removes it; the mouse-following mode
 * makes these same calls from an application-wide event filter.
 */
#include "kit/gesture/DragController.h"

#include "kit/controller/Animation.h"
#include "kit/drawing/ViewAnimation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace kit {

// Without an explicit parent the host owns the controller and destroys it.
DragController::DragController(QWidget* host, QObject* parent) : QObject(parent ? parent : host), host_(host) {}

DragController::~DragController() {
    setFollowsMouse(false);
    // A snapshot is deleted with the controller, while a view supplied by the caller is left
    // alone.
    if (floating_ && ownsFloating_) delete floating_;
}

void DragController::addDropTarget(QWidget* target) {
    if (target && !targets_.contains(target)) targets_.append(target);
}

void DragController::removeDropTarget(QWidget* target) {
    targets_.removeAll(target);
    // The target is already off the list, so this moves the hover to the next best target or to
    // none.
    if (hover_ == target) updateHover();
}

QWidget* DragController::liftSnapshot(QWidget* source, const QPoint& pointerInHost, qreal alpha) {
    if (!source || !host_) return nullptr;
    auto* snapshot = new QLabel(host_);
    snapshot->setPixmap(source->grab());
    snapshot->setGeometry(QRect(host_->mapFromGlobal(source->mapToGlobal(QPoint(0, 0))), source->size()));
    ViewAnimation::setAlpha(snapshot, alpha);
    lift(snapshot, pointerInHost);
    // Must follow lift(), which resets the flag because it treats the view it is given as the
    // caller's.
    ownsFloating_ = true;
    return snapshot;
}

void DragController::lift(QWidget* floating, const QPoint& pointerInHost) {
    if (!floating || !host_) return;
    // A different view still floating from an earlier drag is removed at once, under its own
    // ownership flag, before the fields are overwritten.
    if (floating_ && floating_ != floating) removeFloating(false, false);
    if (floating->parentWidget() != host_) {
        // Taken before reparenting, because the position is relative to the parent and would mean
        // another place afterwards.
        const QPoint onScreen = floating->mapToGlobal(QPoint(0, 0));
        const bool shown = floating->parentWidget() ? floating->isVisible() : true;
        floating->setParent(host_);
        floating->move(host_->mapFromGlobal(onScreen));
        floating->setVisible(shown);
    }
    // The floating view must not hide the widgets under the pointer from hit testing.
    floating->setAttribute(Qt::WA_TransparentForMouseEvents);
    floating->raise();
    floating->show();
    floating_ = floating;
    ownsFloating_ = false;
    // Recorded after the move into the host, so it is in host coordinates and cancel() can animate
    // straight back to it.
    origin_ = floating->geometry();
    pointer_ = pointerInHost;
    dragging_ = true;
    updateHover();
}

void DragController::moveTo(const QPoint& pointerInHost) {
    if (!dragging_) return;
    // Moving by the difference keeps the grab point under the pointer: from (10, 10) to (14, 7)
    // the view shifts by (4, -3).
    const QPoint delta = pointerInHost - pointer_;
    pointer_ = pointerInHost;
    if (floating_ && !delta.isNull()) floating_->move(floating_->pos() + delta);
    Q_EMIT moved(pointer_);
    updateHover();
}

void DragController::moveToGlobal(const QPointF& globalPointer) {
    if (!host_) return;
    moveTo(host_->mapFromGlobal(globalPointer).toPoint());
}

QWidget* DragController::targetAt(const QPoint& pointerInHost) const {
    if (!host_) return nullptr;
    QWidget* best = nullptr;
    int bestDepth = -1;
    const QPoint global = host_->mapToGlobal(pointerInHost);
    for (const auto& t : targets_) {
        if (!t || !t->isVisible()) continue;
        if (!t->rect().contains(t->mapFromGlobal(global))) continue;
        int depth = 0;
        for (QWidget* w = t; w; w = w->parentWidget()) ++depth;
        // Depth counts the widget and its ancestors, so a target nested in another target wins
        // over it. At equal depth the one registered first stays.
        if (depth > bestDepth) {
            best = t;
            bestDepth = depth;
        }
    }
    return best;
}

void DragController::updateHover() {
    QWidget* now = dragging_ ? targetAt(pointer_) : nullptr;
    if (now == hover_) return;
    hover_ = now;
    const QPoint inTarget = now && host_ ? now->mapFromGlobal(host_->mapToGlobal(pointer_)) : QPoint();
    Q_EMIT hoverTargetChanged(now, inTarget);
}

DragController::Drop DragController::drop() {
    Drop result;
    if (!dragging_) return result;
    QWidget* target = targetAt(pointer_);
    result.target = target;
    result.pointInHost = pointer_;
    if (target && host_) result.pointInTarget = target->mapFromGlobal(host_->mapToGlobal(pointer_));
    // The state is cleared before the signal, so slots see the drag as over. The hover ends
    // without a hoverTargetChanged.
    dragging_ = false;
    hover_ = nullptr;
    Q_EMIT dropped(target, result.pointInTarget, result.pointInHost);
    return result;
}

void DragController::finish(bool animated) {
    dragging_ = false;
    hover_ = nullptr;
    removeFloating(animated, false);
}

void DragController::cancel(bool animated) {
    // Still acts after a drop while the floating view remains. The cancelled signal does not wait
    // for the fade to end.
    if (!dragging_ && !floating_) return;
    dragging_ = false;
    hover_ = nullptr;
    removeFloating(animated, true);
    Q_EMIT cancelled();
}

void DragController::removeFloating(bool animated, bool toOrigin) {
    QPointer<QWidget> view = floating_;
    const bool owned = ownsFloating_;
    // Cleared before the fade starts, so a new drag can begin while the old view is still fading.
    // The dispose callback carries its own weak pointer and ownership flag.
    floating_ = nullptr;
    ownsFloating_ = false;
    if (!view) return;
    auto dispose = [view, owned](bool) {
        if (!view) return;
        view->hide();
        // A caller's view is only hidden.
        if (owned) view->deleteLater();
    };
    if (!animated) {
        dispose(true);
        return;
    }
    const QRect origin = origin_;
    // Capturing by reference is fine for the changes, which run before animate() returns; dispose
    // may run much later and holds copies.
    ViewAnimation::animate(
        Animation::kFade,
        [&] {
            ViewAnimation::setAlpha(view, 0);
            if (toOrigin) ViewAnimation::setFrame(view, origin);
        },
        dispose);
}

void DragController::setFollowsMouse(bool follow) {
    if (follow == followsMouse_) return;
    followsMouse_ = follow;
    if (follow)
        qApp->installEventFilter(this);
    else if (qApp)
        qApp->removeEventFilter(this);
}

bool DragController::eventFilter(QObject* watched, QEvent* event) {
    // Qt delivers mouse events to the window object as well as to widgets, so other receivers are
    // passed over.
    if (!dragging_ || !qobject_cast<QWidget*>(watched)) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->buttons() & Qt::LeftButton) moveToGlobal(me->globalPosition());
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton) {
                // Brings the pointer to the release position first, so the drop is judged there
                // and not at the last move.
                moveToGlobal(me->globalPosition());
                drop();
                finish(false);
            }
            break;
        }
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                cancel(true);
                // Escape is consumed during a drag; the mouse events still go on to their widgets.
                return true;
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kit
