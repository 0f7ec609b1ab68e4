/*
 * Paints two halves that meet at the centre line, the ring around the knob's place on that line,
 * and a text on either side. Drawing is in the layer's own coordinates; the frame's x is used just
 * to move the clip the opposite way, so the visible window stays put while the content slides.
 */
#include "app/common/DCRoundSwitchToggleLayer.h"

#include "app/common/ZColorSelector.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/Painter.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

DCRoundSwitchToggleLayer::DCRoundSwitchToggleLayer(QString onStringArg, QString offStringArg, QColor onTint)
    : onString(std::move(onStringArg)), offString(std::move(offStringArg)), onTintColor(std::move(onTint)) {}

QFont DCRoundSwitchToggleLayer::labelFont() const {
    // Depends on the frame, so set its height before measuring with this font: 27 gives 16.2,
    // rounded up to 17.
    return ZColorSelector::fontForTextWithSize(static_cast<int>(std::ceil(0.6 * frame.height())));
}

void DCRoundSwitchToggleLayer::draw(QPainter& p) const {
    const qreal t = frame.width();
    const qreal h = frame.height();
    const qreal r = h - 2;
    const qreal c = t / 2;
    const QRectF knob(c - r / 2, 1, r, r);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Subtracting the frame's x cancels the slide: with x at -1 the clip starts at 1.5 here, which
    // is 0.5 in the switch, and it is 0.5 there for other positions too.
    if (clip) p.setClipPath(kit::Painter::roundedRect(QRectF(0.5 - frame.x(), 0, t / 2 + h / 2 - 1.5, h), h / 2));
    if (drawOnTint) p.fillRect(QRectF(0, 0, c, h), onTintColor);
    p.fillRect(QRectF(c, 0, t - c, h), kit::Color::white(0.963));

    kit::Shadow ring;
    ring.color = kit::Color::white(0.2);
    ring.offset = QPointF(0, 0);
    ring.blur = 1.5;
    kit::Painter::drawWithShadow(p, knob.adjusted(-1, -1, 1, 1), ring, [&](QPainter& lp) {
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setPen(QPen(kit::Color::white(0.42), 1));
        lp.setBrush(Qt::NoBrush);
        lp.drawEllipse(knob);
    });

    if (!drawTexts) {
        p.restore();
        return;
    }
    const QFont font = labelFont();
    p.setFont(font);
    const QFontMetricsF metrics(font);
    // Room for a text between the layer's edge and the knob: a width of 100 and a height of 27
    // give r = 25 and s = 37.5.
    const qreal s = t / 2 - r / 2;
    const auto drawAt = [&](const QString& text, qreal x, qreal y, const QColor& color) {
        p.setPen(color);
        p.drawText(QRectF(x, y, metrics.horizontalAdvance(text) + 1, metrics.height()), Qt::AlignLeft | Qt::AlignTop, text);
    };
    {
        const qreal w = metrics.horizontalAdvance(onString);
        // Centred in the left room, then moved towards the knob: with s = 37.5, r = 25 and a text
        // 20 wide, x is 8.75 + 3.75 = 12.5.
        const qreal x = (s - w) / 2 + 0.15 * r;
        const qreal y = std::floor((h - metrics.height()) / 2) + 1;
        drawAt(onString, x, y - 1, kit::Color::white(0.45));
        drawAt(onString, x, y, kit::Color::white(1.0));
    }
    {
        const qreal w = metrics.horizontalAdvance(offString);
        // Exact centring right of the knob would add the whole r; 0.86 of it draws the text 0.14 r
        // closer to the knob.
        const qreal x = s + (s - w) / 2 + 0.86 * r;
        const qreal y = std::floor((h - metrics.height()) / 2) + 1;
        // The offset copy goes first so that the text proper covers it and just an edge shows.
        drawAt(offString, x, y + 1, kit::Color::white(1.0));
        drawAt(offString, x, y, kit::Color::white(0.52));
    }
    p.restore();
}
