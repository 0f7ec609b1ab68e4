/*
 * Paints a strip 8 points high in three passes: a gradient clipped to the arc shape, white side
 * lines, then the shadow below the arc. The shadow comes last, under a clip that excludes the arc
 * shape, so it does not darken the gradient.
 */
#include "app/common/CustomFooter.h"

#include "app/common/Common.h"
#include "kit/drawing/Painter.h"

#include <QPainter>

CustomFooter::CustomFooter(const QRect& frame, QWidget* parent) : QWidget(parent) {
    setGeometry(frame);
    setAttribute(Qt::WA_TranslucentBackground);
}

void CustomFooter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor white(255, 255, 255);
    const QColor lightGrey(230, 230, 230);
    const QColor darkGrey(187, 187, 187);
    const QColor shadowColor(51, 51, 51, 128);

    const QRectF paper = QRectF(rect()).adjusted(9, 0, -9, 0);
    const QRectF footer(paper.x(), paper.y(), paper.width(), 8);
    // The arc meets the sides at y 8 and rises to y 4 in the middle.
    const QPainterPath arc = createArcPathFromBottomOfRect(footer, 4);

    p.save();
    p.setClipPath(arc);
    // The gradient spans the whole widget height, so a tall footer shows just its light upper part
    // in the strip.
    drawLinearGradient(p, paper, lightGrey, darkGrey);
    p.restore();

    draw1PxStroke(p, QPointF(footer.x(), footer.y() + 7), QPointF(footer.x(), footer.y()), white);
    draw1PxStroke(p, QPointF(footer.x() + footer.width() - 1, footer.y()),
                  QPointF(footer.x() + footer.width() - 1, footer.y() + 7), white);

    // Only the arc's shadow shows: the fill itself is clipped away outside the arc.
    QPainterPath outside;
    outside.addRect(paper);
    outside.addPath(arc);
    outside.setFillRule(Qt::OddEvenFill);
    p.save();
    p.setClipPath(outside);
    kit::Shadow shadow;
    shadow.color = shadowColor;
    shadow.offset = QPointF(0, 2);
    shadow.blur = 3;
    kit::Painter::drawWithShadow(p, footer, shadow, [&](QPainter& lp) { lp.fillPath(arc, white); });
    p.restore();
}
