/*
 * Draws a popover's frame as one path, a rounded body joined to a triangular arrow, and tells
 * callers where content fits inside it. setArrow() stores the side and offset and requests a
 * repaint; it moves no content, so contentRect() has to be read again afterwards. paintEvent() and
 * contentRect() shift the same edge by the same arrow length, and a change to one has to be
 * matched in the other. While the direction is Unknown no edge moves and no arrow is drawn.
 */
#include "kit/controller/PopoverView.h"

#include "kit/controller/BarButtonItem.h"
#include "kit/controller/Theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kit {

namespace {
constexpr int kPopoverArrowHalf = 13;
constexpr qreal kPopoverRadius = 9;
}  // namespace

PopoverView::PopoverView(QWidget* parent) : QWidget(parent) {}

// An item takes precedence and is asked on each call for its present view; anchorView_ serves when
// no item was set or the item has been destroyed, since the QPointer then reads null.
QWidget* PopoverView::anchorView() const {
    if (anchorItem_) return anchorItem_->placedView();
    return anchorView_;
}

void PopoverView::setArrow(PopoverController::ArrowDirection direction, int offset) {
    direction_ = direction;
    offset_ = offset;
    update();
}

QRect PopoverView::contentRect() const {
    using D = PopoverController::ArrowDirection;
    QRect r = rect().adjusted(PopoverController::kFrameWidth, PopoverController::kFrameWidth, -PopoverController::kFrameWidth,
                              -PopoverController::kFrameWidth);
    const int a = PopoverController::kArrowLength;
    if (direction_ == D::Up) r.adjust(0, a, 0, 0);
    if (direction_ == D::Down) r.adjust(0, 0, 0, -a);
    if (direction_ == D::Left) r.adjust(a, 0, 0, 0);
    if (direction_ == D::Right) r.adjust(0, 0, -a, 0);
    return r;
}

void PopoverView::paintEvent(QPaintEvent*) {
    using D = PopoverController::ArrowDirection;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int a = PopoverController::kArrowLength;
    QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (direction_ == D::Up) body.adjust(0, a, 0, 0);
    if (direction_ == D::Down) body.adjust(0, 0, 0, -a);
    if (direction_ == D::Left) body.adjust(a, 0, 0, 0);
    if (direction_ == D::Right) body.adjust(0, 0, -a, 0);

    QPainterPath path;
    path.addRoundedRect(body, kPopoverRadius, kPopoverRadius);
    QPainterPath arrow;
    const qreal o = offset_;
    if (direction_ == D::Up) {
        // The base sits one pixel inside the body, so united() merges the two shapes and no border
        // line is stroked between them.
        arrow.moveTo(o - kPopoverArrowHalf, body.top() + 1);
        arrow.lineTo(o, 0.5);
        arrow.lineTo(o + kPopoverArrowHalf, body.top() + 1);
    } else if (direction_ == D::Down) {
        arrow.moveTo(o - kPopoverArrowHalf, body.bottom() - 1);
        arrow.lineTo(o, height() - 0.5);
        arrow.lineTo(o + kPopoverArrowHalf, body.bottom() - 1);
    } else if (direction_ == D::Left) {
        arrow.moveTo(body.left() + 1, o - kPopoverArrowHalf);
        arrow.lineTo(0.5, o);
        arrow.lineTo(body.left() + 1, o + kPopoverArrowHalf);
    } else if (direction_ == D::Right) {
        arrow.moveTo(body.right() - 1, o - kPopoverArrowHalf);
        arrow.lineTo(width() - 0.5, o);
        arrow.lineTo(body.right() - 1, o + kPopoverArrowHalf);
    }
    arrow.closeSubpath();
    path = path.united(arrow);

    const QColor frame = Theme::popoverFrame();
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, frame.lighter(190));
    // The light band ends 60 pixels down: at a height of 240 the stop is 0.25. At 60 or less it is
    // 1, and the next call replaces its colour.
    g.setColorAt(60.0 / std::max(60, height()), frame.lighter(120));
    g.setColorAt(1, frame);
    p.fillPath(path, g);
    p.setPen(QPen(QColor(0, 0, 0, 160), 1));
    p.drawPath(path);
}

}  // namespace kit
