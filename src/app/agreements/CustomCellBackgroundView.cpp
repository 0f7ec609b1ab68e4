/*
 * Paints a cell background from two colours and a position value. A static function builds the
 * outline for the widget's current rectangle, and the paint step fills and strokes it. The outline
 * is computed afresh on each paint, so it follows a resize without any stored geometry.
 */
#include "app/agreements/CustomCellBackgroundView.h"

#include <QPainter>

namespace {

constexpr qreal kRadius = 10;

}  // namespace

CustomCellBackgroundView::CustomCellBackgroundView(const QRect& frame, QWidget* parent) : QWidget(parent) {
    if (frame.isValid()) setGeometry(frame);
    // Not opaque: what lies outside the rounded outline shows the content behind it.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QPainterPath CustomCellBackgroundView::pathFor(const QRectF& r, int position) {
    // The sides are inset by one unit so that the stroke is not clipped at the widget's edge: a
    // cell 300 wide gives minX 1 and maxX 299.
    const qreal minX = r.left() + 1, maxX = r.right() - 1;
    QPainterPath p;
    // arcTo through a corner: the arc of radius kRadius between the corner's two edges.
    // Angles count counter-clockwise from three o'clock: 90 is the top, 270 the bottom.
    auto corner = [&](QPointF c, int startAngle, int sweep) {
        p.arcTo(QRectF(c.x() - kRadius, c.y() - kRadius, 2 * kRadius, 2 * kRadius), startAngle, sweep);
    };
    switch (position) {
        // Runs clockwise from the bottom left and rounds only the upper corners. The close adds
        // the straight lower edge, which lies on r.bottom() with no inset, so the next cell can
        // adjoin it.
        case kTop: {
            const qreal top = r.top() + 1;
            p.moveTo(minX, r.bottom());
            p.lineTo(minX, top + kRadius);
            corner({minX + kRadius, top + kRadius}, 180, -90);
            p.lineTo(maxX - kRadius, top);
            corner({maxX - kRadius, top + kRadius}, 90, -90);
            p.lineTo(maxX, r.bottom());
            p.closeSubpath();
            break;
        }
        case kMiddle:
            p.addPolygon(QPolygonF(
                {QPointF(minX, r.top()), QPointF(maxX, r.top()), QPointF(maxX, r.bottom()), QPointF(minX, r.bottom())}));
            p.closeSubpath();
            break;
        case kBottom: {
            const qreal bottom = r.bottom() - 1;
            p.moveTo(minX, r.top());
            p.lineTo(minX, bottom - kRadius);
            corner({minX + kRadius, bottom - kRadius}, 180, 90);
            p.lineTo(maxX - kRadius, bottom);
            corner({maxX - kRadius, bottom - kRadius}, 270, 90);
            p.lineTo(maxX, r.top());
            p.closeSubpath();
            break;
        }
        case kSingle:
            p.addRoundedRect(QRectF(QPointF(minX, r.top() + 1), QPointF(maxX, r.bottom() - 1)), kRadius, kRadius);
            break;
        default:
            break;
    }
    return p;
}

void CustomCellBackgroundView::paintEvent(QPaintEvent*) {
    const QPainterPath path = pathFor(QRectF(rect()), position_);
    // A position outside the four cases gives an empty path, and then neither fill nor border is
    // drawn.
    if (path.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(borderColor_, 0.5));
    p.setBrush(fillColor_);
    p.drawPath(path);
}
