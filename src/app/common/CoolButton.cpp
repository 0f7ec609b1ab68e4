/*
 * Draws a button as stacked rounded layers: shadow, outer gradient, inner gradient, highlight ring
 * and strokes, with the base class painting last. The colours are derived from hue, saturation and
 * effective brightness during painting, so changed values show at the next paint. The mouse and
 * cancel handlers let the base class update its state first and then ask for a repaint, because
 * the drawing depends on isHighlighted().
 */
#include "app/common/CoolButton.h"

#include "app/common/Common.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/Painter.h"
#include "kit/gesture/TouchCancelEvent.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>

CoolButton::CoolButton(QWidget* parent) : CoolButton(0, 1, 1, parent) {}

CoolButton::CoolButton(double hue, double saturation, double brightness, QWidget* parent)
    : kit::Button(kit::Button::Type::Custom, parent), hue_(hue), saturation_(saturation), brightness_(brightness) {
    // The outer shape is inset by 5, so the margin and the corners must stay see-through around
    // it.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

CoolButton* CoolButton::initWithGreen(QWidget* parent) { return new CoolButton(0.4, 1, 0.7, parent); }

void CoolButton::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Brightness 0.7 drops to 0.6 while highlighted, which takes the outer bottom colour from 0.56
    // to 0.48.
    const double b = effectiveBrightness();
    const double h = hue_, s = saturation_;
    const QColor outerTop = kit::Color::hsb(h, s, b);
    const QColor outerBottom = kit::Color::hsb(h, s, 0.8 * b);
    const QColor innerStroke = kit::Color::hsb(h, s, 0.8 * b);
    const QColor innerTop = kit::Color::hsb(h, s, 0.9 * b);
    const QColor innerBottom = kit::Color::hsb(h, s, 0.7 * b);
    const QColor highlightStart = kit::Color::white(1.0, 0.4);
    const QColor highlightEnd = kit::Color::white(1.0, 0.1);

    const QRectF outer = QRectF(rect()).adjusted(5, 5, -5, -5);
    const QRectF inner = outer.adjusted(3, 3, -3, -3);
    const QRectF highlight = outer.adjusted(2, 2, -2, -2);
    const QPainterPath outerPath = createRoundedRectForRect(outer, 6);
    const QPainterPath innerPath = createRoundedRectForRect(inner, 6);
    const QPainterPath highlightPath = createRoundedRectForRect(highlight, 6);

    if (!isHighlighted()) {
        kit::Shadow shadow;
        shadow.color = kit::Color::rgb(0.2, 0.2, 0.2, 0.5);
        shadow.offset = QPointF(0, 2);
        shadow.blur = 3;
        // This fill is there to cast the shadow; the gradients below cover it.
        kit::Painter::drawWithShadow(p, outer, shadow, [&](QPainter& lp) { lp.fillPath(outerPath, outerTop); });
    }
    p.save();
    p.setClipPath(outerPath);
    drawGlossAndGradient(p, outer, outerTop, outerBottom);
    p.restore();
    p.save();
    p.setClipPath(innerPath);
    drawGlossAndGradient(p, inner, innerTop, innerBottom);
    p.restore();
    if (!isHighlighted()) {
        // With the odd-even rule the area inside both paths is left out, so the highlight lands on
        // the 2-point band between them.
        QPainterPath ring = outerPath;
        ring.addPath(highlightPath);
        ring.setFillRule(Qt::OddEvenFill);
        p.save();
        p.setClipPath(ring);
        drawLinearGradient(p, outer, highlightStart, highlightEnd);
        p.restore();
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 2));
    p.drawPath(outerPath);
    p.save();
    p.setClipPath(innerPath);
    p.setPen(QPen(innerStroke, 2));
    p.drawPath(innerPath);
    p.restore();
    // A widget can have one active painter at a time, so this one ends before the base class
    // paints.
    p.end();
    kit::Button::paintEvent(event);  // the title over the drawing
}

void CoolButton::hesitateUpdate() { update(); }

void CoolButton::mousePressEvent(QMouseEvent* event) {
    kit::Button::mousePressEvent(event);
    update();
}

void CoolButton::mouseMoveEvent(QMouseEvent* event) {
    kit::Button::mouseMoveEvent(event);
    update();
}

void CoolButton::mouseReleaseEvent(QMouseEvent* event) {
    kit::Button::mouseReleaseEvent(event);
    update();
    // The released look follows the final state a moment later.
    QTimer::singleShot(100, this, [this] { hesitateUpdate(); });
}

// A cancelled touch arrives as its own event type and not as a mouse release, so the repaints of a
// release are repeated here.
bool CoolButton::event(QEvent* event) {
    const bool cancel = event->type() == kit::TouchCancelEvent::eventType();
    const bool handled = kit::Button::event(event);
    if (cancel) {
        update();
        // With the button as context object, the timer's call is dropped if the button is
        // destroyed first.
        QTimer::singleShot(100, this, [this] { hesitateUpdate(); });
    }
    return handled;
}
