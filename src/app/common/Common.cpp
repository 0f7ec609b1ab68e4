/*
 * Paints gradients and one-pixel lines through a caller's QPainter and builds outline paths for
 * callers to fill, stroke or clip with. The painting functions save and restore the painter, so
 * pen and clip changes do not leak to the caller. The gloss is two calls of the plain gradient,
 * one over the other.
 */
#include "app/common/Common.h"

#include "kit/drawing/Painter.h"

#include <cmath>
#include <numbers>

QRectF rectFor1PxStroke(const QRectF& rect) {
    // A pen of width 1 reaches 0.5 to either side of its path: a 10 by 10 rectangle at 0,0 becomes
    // 9 by 9 at 0.5,0.5, and its stroke fills the outermost pixels without leaving the rectangle.
    return QRectF(rect.x() + 0.5, rect.y() + 0.5, rect.width() - 1, rect.height() - 1);
}

void drawLinearGradient(QPainter& p, const QRectF& rect, const QColor& start, const QColor& end) {
    QLinearGradient gradient(QPointF(rect.center().x(), rect.top()), QPointF(rect.center().x(), rect.bottom()));
    gradient.setColorAt(0, start);
    gradient.setColorAt(1, end);
    gradient.setSpread(QGradient::PadSpread);
    p.save();
    // Intersecting keeps a clip the caller has set, such as a rounded path; replacing it would
    // paint the corners too.
    p.setClipRect(rect, Qt::IntersectClip);
    p.fillRect(rect, gradient);
    p.restore();
}

void draw1PxStroke(QPainter& p, const QPointF& start, const QPointF& end, const QColor& color) {
    p.save();
    QPen pen(color, 1);
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.drawLine(start + QPointF(0.5, 0.5), end + QPointF(0.5, 0.5));
    p.restore();
}

void drawGlossAndGradient(QPainter& p, const QRectF& rect, const QColor& start, const QColor& end) {
    drawLinearGradient(p, rect, start, end);
    const QRectF topHalf(rect.x(), rect.y(), rect.width(), rect.height() / 2);
    drawLinearGradient(p, topHalf, QColor(255, 255, 255, qRound(0.35 * 255)), QColor(255, 255, 255, qRound(0.1 * 255)));
}

QPainterPath createArcPathFromBottomOfRect(const QRectF& rect, qreal arcHeight) {
    const QRectF arc(rect.x(), rect.bottom() - arcHeight, rect.width(), arcHeight);
    // Radius of the circle through both bottom corners and the raised middle: width 80 and arc
    // height 4 give 2 + 6400 / 32 = 202. The arc height is a divisor, so it must be above zero.
    const qreal radius = arc.height() / 2 + arc.width() * arc.width() / (8 * arc.height());
    const QPointF centre(arc.x() + arc.width() / 2, arc.y() + radius);
    const double angle = std::acos(arc.width() / (2 * radius)) * 180.0 / std::numbers::pi;
    // In y-down coordinates the arc runs from 180 + angle to 360 - angle through the top (270); Qt counts
    // angles the other way round.
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path;
    path.arcMoveTo(circle, -(180.0 + angle));
    path.arcTo(circle, -(180.0 + angle), -(180.0 - 2 * angle));
    path.lineTo(rect.right(), rect.top());
    path.lineTo(rect.left(), rect.top());
    path.lineTo(rect.left(), rect.bottom());
    return path;
}

QPainterPath createRoundedRectForRect(const QRectF& rect, qreal radius) { return kit::Painter::roundedRect(rect, radius); }

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
