#pragma once
// Clips a view to its bounds with chosen corners rounded (bits: 1 top-left, 2 top-right, 4 bottom-left,
// 8 bottom-right); a corner without its bit stays sharp.
#include <QPainterPath>
#include <QRectF>

class QWidget;

namespace RoundedCorners {

QPainterPath path(const QRectF& bounds, int corners, qreal radius);
void setRoundedCorners(QWidget* view, int corners, qreal radius);

}  // namespace RoundedCorners
