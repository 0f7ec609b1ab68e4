#pragma once
// Drag and drop inside the window without a platform drag session: a floating view (a snapshot of the
// dragged view, or a view of the caller's) is moved with the pointer over a host view, the registered
// drop target under the pointer is reported as the pointer crosses widgets, and the drag ends with a drop
// (target and point) or a cancel (the view goes back where it came from).
//
// Drive it from a pan recogniser (lift on Began, moveTo on Changed, drop on Ended, cancel on Cancelled),
// or let it follow the mouse by itself (followMouse: release drops, Escape cancels).
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace kit {

class DragController : public QObject {
    Q_OBJECT
public:
    struct Drop {
        QPointer<QWidget> target;  // null when released over no target
        QPoint pointInTarget;
        QPoint pointInHost;
    };

    explicit DragController(QWidget* host, QObject* parent = nullptr);
    ~DragController() override;

    QWidget* host() const { return host_; }

    // Hover and drop report the deepest visible registered target under the pointer.
    void addDropTarget(QWidget* target);
    void removeDropTarget(QWidget* target);

    // Lifts a snapshot of `source` where it is, with the pointer at `pointerInHost`. Returns the floating view.
    QWidget* liftSnapshot(QWidget* source, const QPoint& pointerInHost, qreal alpha = 0.8);
    // Makes `floating` follow the pointer; it is moved into the host, keeping its place on screen.
    void lift(QWidget* floating, const QPoint& pointerInHost);

    // Moves the floating view with the pointer (host coordinates / global coordinates).
    void moveTo(const QPoint& pointerInHost);
    void moveToGlobal(const QPointF& globalPointer);

    // Ends the drag over whatever is under the pointer. The floating view stays until finish().
    Drop drop();
    // Removes the floating view, fading it out where it is when animated.
    void finish(bool animated = false);
    // Abandons the drag: the floating view returns to where it was lifted (animated) and is removed.
    void cancel(bool animated = true);

    // Follow the mouse without a recogniser: moves with the pointer while the button is held; the release
    // drops (and finishes), Escape cancels.
    void setFollowsMouse(bool follow);
    bool followsMouse() const { return followsMouse_; }

    bool isDragging() const { return dragging_; }
    QWidget* floatingView() const { return floating_; }
    QWidget* hoverTarget() const { return hover_; }
    QPoint pointer() const { return pointer_; }

Q_SIGNALS:
    void hoverTargetChanged(QWidget* target, QPoint pointInTarget);
    void moved(QPoint pointerInHost);
    void dropped(QWidget* target, QPoint pointInTarget, QPoint pointInHost);
    void cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* targetAt(const QPoint& pointerInHost) const;
    void updateHover();
    void removeFloating(bool animated, bool toOrigin);

    QPointer<QWidget> host_;
    QList<QPointer<QWidget>> targets_;
    QPointer<QWidget> floating_;
    QPointer<QWidget> hover_;
    bool ownsFloating_ = false;
    bool dragging_ = false;
    bool followsMouse_ = false;
    QPoint pointer_;
    QRect origin_;
};

}  // namespace kit
