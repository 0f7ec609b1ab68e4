/*
 * Sizes a pill to its text and paints it in layers: a shadowed outer pill, the body inside it, the
 * gloss and then the text. Text and scale determine the widget's size, so changing either goes
 * through autoBadgeSizeWithString; colours and flags only need a repaint.
 */
#include "kit/controls/BadgeView.h"

#include "kit/drawing/Fonts.h"
#include "kit/drawing/Painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kit {

BadgeView::BadgeView(const QString& text, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    autoBadgeSizeWithString(text);
}

// At least 1, since a tiny scale would round the font size down to 0.
QFont BadgeView::badgeFont() const { return Fonts::bold(std::max(1, static_cast<int>(std::lround(13 * scale_)))); }

QSize BadgeView::sizeForText(const QString& text) const {
    const qreal h = 24 * scale_;
    const qreal textWidth = QFontMetricsF(badgeFont()).horizontalAdvance(text);
    // Never narrower than high, so short texts get a square box. At scale 1 a text 7 wide needs 21
    // and gets 24x24; one 20 wide gets 34x24.
    const qreal w = std::max(h, textWidth + 14 * scale_);
    return QSize(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
}

void BadgeView::autoBadgeSizeWithString(const QString& text) {
    text_ = text;
    resize(sizeForText(text));
    update();
}

void BadgeView::setTextColor(const QColor& color) {
    textColor_ = color;
    update();
}

void BadgeView::setBadgeColor(const QColor& color) {
    badgeColor_ = color;
    update();
}

void BadgeView::setFrameColor(const QColor& color) {
    frameColor_ = color;
    update();
}

void BadgeView::setFrame(bool frame) {
    frame_ = frame;
    update();
}

void BadgeView::setShining(bool shining) {
    shining_ = shining;
    update();
}

void BadgeView::setScaleFactor(qreal scale) {
    // Zero or a negative scale falls back to 1.
    scale_ = scale > 0 ? scale : 1.0;
    autoBadgeSizeWithString(text_);
}

void BadgeView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The extra pixel at the bottom leaves room for the shadow, which is shifted down by one.
    const QRectF outer = QRectF(rect()).adjusted(1, 1, -1, -2);
    const qreal radius = outer.height() / 2.0;
    Shadow shadow{QColor(0, 0, 0, 110), QPointF(0, 1), 1.5};
    Painter::drawWithShadow(p, QRectF(rect()), shadow, [&](QPainter& lp) {
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setPen(Qt::NoPen);
        // Without a frame the inset below is 0, so this pill and the body coincide and must share
        // one colour.
        lp.setBrush(frame_ ? frameColor_ : badgeColor_);
        lp.drawPath(Painter::roundedRect(outer, radius));
    });
    const qreal inset = frame_ ? 2.0 * scale_ : 0.0;
    const QRectF inner = outer.adjusted(inset, inset, -inset, -inset);
    const QPainterPath body = Painter::roundedRect(inner, inner.height() / 2.0);
    p.fillPath(body, badgeColor_);
    if (shining_) {
        p.save();
        // The clip keeps the gloss rectangle inside the rounded ends; restore lifts it before the
        // text is drawn.
        p.setClipPath(body);
        Painter::drawLinearGradient(p, QRectF(inner.left(), inner.top(), inner.width(), inner.height() / 2.0),
                                    QColor(255, 255, 255, 150), QColor(255, 255, 255, 25));
        p.restore();
    }
    p.setPen(textColor_);
    p.setFont(badgeFont());
    p.drawText(inner, Qt::AlignCenter, text_);
}

}  // namespace kit
