/*
 * Paints a white gloss over the lower half of the frame and then a grey rim with a shadow, both
 * cut to a pill whose radius is half the height.
 */
#include "app/common/DCRoundSwitchOutlineLayer.h"

#include "kit/drawing/Color.h"
#include "kit/drawing/Painter.h"

#include <QPainter>

void DCRoundSwitchOutlineLayer::draw(QPainter& p) const {
    const qreal w = frame.width();
    const qreal h = frame.height();
    const QRectF bounds(0, 0, w, h);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Intersecting respects a clip the caller has already set.
    p.setClipPath(kit::Painter::roundedRect(bounds, h / 2), Qt::IntersectClip);

    // A frame of 77 by 27 gives a gloss that starts at 3.85, 13.5 and is 69.3 wide.
    const QRectF gloss(0.05 * w, h / 2, w - 0.1 * w, h / 2);
    const QPainterPath glossPath = kit::Painter::roundedRect(gloss, kit::CornerRadii{0.3 * h, 0.3 * h, 0, 0});
    QLinearGradient gradient(gloss.topLeft(), gloss.bottomLeft());
    gradient.setColorAt(0, kit::Color::white(1.0, 0.14));
    gradient.setColorAt(1, kit::Color::white(1.0, 0.5));
    p.fillPath(glossPath, gradient);

    kit::Shadow shadow;
    shadow.color = kit::Color::rgb(0.1, 0.1, 0.1, 1);
    shadow.offset = QPointF(0, 1);
    shadow.blur = 2;
    const QPainterPath rim = kit::Painter::roundedRect(bounds.translated(-0.5, 0), h / 2);
    kit::Painter::drawWithShadow(p, bounds, shadow, [&](QPainter& lp) {
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setPen(QPen(kit::Color::white(0.6), 0.5));
        lp.setBrush(Qt::NoBrush);
        lp.drawPath(rim);
        // The second pass over the same path builds up the coverage of the thin antialiased pen,
        // so the rim comes out stronger than after one stroke.
        lp.drawPath(rim);
    });
    p.restore();
}
