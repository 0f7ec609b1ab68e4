/*
 * Builds a closed outline with chosen corners rounded, and setRoundedCorners turns it into a
 * widget mask.
 */
#include "app/agreements/RoundedCorners.h"

#include <QRegion>
#include <QWidget>

namespace RoundedCorners {

QPainterPath path(const QRectF& b, int corners, qreal radius) {
    auto r = [&](int bit) { return (corners & bit) ? radius : 0.0; };
    const qreal tl = r(1), tr = r(2), bl = r(4), br = r(8);
    QPainterPath p;
    // From the middle of the left edge, clockwise: top-left, top-right, bottom-right, bottom-left.
    p.moveTo(b.left(), b.center().y());
    p.lineTo(b.left(), b.top() + tl);
    // Qt counts angles anticlockwise from three o'clock, so a sweep of -90 runs clockwise, here
    // from left to top. With radius 8 at the origin it goes from (0,8) to (8,0).
    if (tl > 0) p.arcTo(QRectF(b.left(), b.top(), 2 * tl, 2 * tl), 180, -90);
    p.lineTo(b.right() - tr, b.top());
    if (tr > 0) p.arcTo(QRectF(b.right() - 2 * tr, b.top(), 2 * tr, 2 * tr), 90, -90);
    p.lineTo(b.right(), b.bottom() - br);
    if (br > 0) p.arcTo(QRectF(b.right() - 2 * br, b.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    p.lineTo(b.left() + bl, b.bottom());
    if (bl > 0) p.arcTo(QRectF(b.left(), b.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    p.closeSubpath();
    return p;
}

void setRoundedCorners(QWidget* view, int corners, qreal radius) {
    if (!view) return;
    view->clearMask();
    // The mask is cut from the present size, so call this again after a resize.
    view->setMask(QRegion(path(QRectF(view->rect()), corners, radius).toFillPolygon().toPolygon()));
}

}  // namespace RoundedCorners
