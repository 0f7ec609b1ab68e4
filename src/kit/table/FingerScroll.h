#pragma once
// A list moved by the finger along one axis: while dragged the content follows the finger exactly (the offset at
// the press less how far the finger has gone since), and let go at speed it coasts on and slows down.
#include "kit/gesture/FlickMotion.h"
#include "kit/gesture/VelocityTracker.h"

#include <QPoint>
#include <QWheelEvent>
#include <functional>

namespace kit {

class FingerScroll {
public:
    FingerScroll(Qt::Orientation axis, std::function<int()> offset, std::function<void(int)> setOffset);

    // A finger came down: a coast under way stops there. Answers whether one did (such a press is no tap).
    bool press(const QPoint& pos, qint64 timestampMs);
    // Every move of the finger, dragging or not (the speed at the release comes from them).
    void track(const QPoint& pos, qint64 timestampMs);
    // While dragging: the content where the finger has taken it.
    void follow(const QPoint& pos);
    // The finger lifted after a drag: the content coasts at the finger's last speed; `rested` runs when it stops.
    void release(qint64 timestampMs, std::function<void()> rested = {});
    // A turn of the wheel, `line` points a line: a coast under way stops and the content moves along the axis (a
    // vertical wheel moves a sideways list too). Answers whether it moved; a Ctrl wheel is a pinch, not a scroll.
    bool wheel(const QWheelEvent& event, int line);
    void stop() { flick_.stop(); }
    bool isCoasting() const { return flick_.isCoasting(); }

private:
    int along(const QPointF& p) const { return static_cast<int>(axis_ == Qt::Vertical ? p.y() : p.x()); }

    Qt::Orientation axis_;
    std::function<int()> offset_;
    std::function<void(int)> setOffset_;
    QPoint pressPos_;
    QPoint lastPos_;
    int pressOffset_ = 0;
    VelocityTracker velocity_;
    FlickMotion flick_;
};

}  // namespace kit
