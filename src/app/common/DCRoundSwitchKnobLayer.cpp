/*
 * Paints the knob in three passes over one inset circle: a grey stroke, a vertical gradient body
 * that covers the inner half of that stroke, and a white ring just inside the edge. Gripping
 * changes the lower shade of the body alone.
 */
#include "app/common/DCRoundSwitchKnobLayer.h"

#include "kit/drawing/Color.h"

#include <QPainter>
#include <QPainterPath>

bool DCRoundSwitchKnobLayer::setGripped(bool gripped) {
    const bool changed = gripped_ != gripped;
    gripped_ = gripped;
    return changed;
}

void DCRoundSwitchKnobLayer::draw(QPainter& p) const {
    const qreal k = frame.width();
    // The inset of 2 leaves room for the 0.75 of the stroke that falls outside the circle; a frame
    // 29 wide gives a circle of 25.
    const QRectF knob = QRectF(0, 0, k, frame.height()).adjusted(2, 2, -2, -2);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kit::Color::white(0.62), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(knob);

    QLinearGradient body(0, 0, 0, k);
    body.setColorAt(0, kit::Color::white(0.82));
    body.setColorAt(1, kit::Color::white(gripped_ ? 0.894 : 0.996));
    QPainterPath ellipse;
    ellipse.addEllipse(knob);
    p.fillPath(ellipse, body);

    QPainterPath ring;
    ring.addEllipse(knob.adjusted(0.5, 0.5, -0.5, -0.5));
    ring.addEllipse(knob.adjusted(1.5, 1.5, -1.5, -1.5));
    // Odd-even filling keeps the inner ellipse empty, so the highlight is a band one unit wide.
    ring.setFillRule(Qt::OddEvenFill);
    QLinearGradient highlight(0, 0, 0, k);
    highlight.setColorAt(0, kit::Color::white(1.0));
    highlight.setColorAt(1, kit::Color::white(1.0, 0.5));
    p.fillPath(ring, highlight);

    p.restore();
}
