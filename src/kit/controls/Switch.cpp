/*
 * Keeps a two-state control in two values: on_, the settled answer, and knob_, the position from 0
 * to 1 that paintEvent draws. Tracking notes where the press began, lets knob_ follow the pointer
 * once it counts as a drag, and decides on_ at release. Settling goes through moveKnob, at once or
 * animated, so the two values may disagree while a drag or an animation runs.
 */
#include "kit/controls/Switch.h"

#include "kit/controller/Animation.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/Fonts.h"
#include "kit/drawing/Painter.h"

#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace kit {

Switch::Switch(QWidget* parent) : Control(parent) {
    setOverridesGestures(true, true);
    resize(77, 27);
}

// Pixels the knob can move, 50 at the default 77 by 27. The minimum of 1 keeps the division in
// continueTracking valid when the control is no wider than it is high.
qreal Switch::travel() const { return std::max(1, width() - height()); }

void Switch::setOn(bool on, bool animated) {
    on_ = on;
    moveKnob(on ? 1.0 : 0.0, animated);
}

void Switch::setOnTintColor(const QColor& color) {
    onTint_ = color;
    update();
}

void Switch::setOnText(const QString& text) {
    onText_ = text;
    update();
}

void Switch::setOffText(const QString& text) {
    offText_ = text;
    update();
}

void Switch::moveKnob(qreal to, bool animated) {
    // Two running animations would both write knob_, so the old one stops first. The new one
    // starts from the current knob_, so turning back halfway does not jump.
    if (animation_) animation_->stop();
    const int ms = animated ? Animation::milliseconds(0.25) : 0;
    if (ms <= 0) {
        knob_ = to;
        update();
        return;
    }
    auto* anim = new QVariantAnimation(this);
    anim->setStartValue(knob_);
    anim->setEndValue(to);
    anim->setDuration(ms);
    anim->setEasingCurve(QEasingCurve::OutQuad);
    connect(anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        knob_ = v.toReal();
        update();
    });
    animation_ = anim;
    // The animation deletes itself when it stops; animation_ is a QPointer and then reads null.
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

bool Switch::beginTracking(const QPoint& pos) {
    pressPos_ = pos;
    pressKnob_ = knob_;
    dragged_ = false;
    return true;
}

bool Switch::continueTracking(const QPoint& pos) {
    const int dx = pos.x() - pressPos_.x();
    // Up to 3 pixels still count as a tap. Once set, dragged_ stays set until the next press, even
    // if the pointer comes back.
    if (std::abs(dx) > 3) dragged_ = true;
    if (dragged_) {
        if (animation_) animation_->stop();
        // With 50 pixels of travel, 20 pixels to the right from off gives 0.4, which a release
        // would settle as off.
        knob_ = std::clamp(pressKnob_ + dx / travel(), 0.0, 1.0);
        update();
    }
    return true;
}

void Switch::endTracking(const QPoint& pos, bool inside) {
    const bool before = on_;
    if (dragged_)
        on_ = knob_ > 0.5;
    else if (inside)
        on_ = !on_;
    (void)pos;
    moveKnob(on_ ? 1.0 : 0.0, true);
    // Sent last, so a handler already reads the new state. A drag that ends on its starting side
    // sends nothing.
    if (on_ != before) sendActionsForControlEvents(ControlEvent::ValueChanged);
}

// Dragging never touches on_, so the knob simply returns to the side it had before the press.
void Switch::cancelTracking() { moveKnob(on_ ? 1.0 : 0.0, true); }

void Switch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = r.height() / 2.0;
    const QPainterPath track = Painter::roundedRect(r, radius);
    const qreal knobD = r.height();
    // At 77 by 27 the track is 76 by 26, so knobX runs from 0.5 (off) to 50.5 (on).
    const qreal knobX = r.left() + knob_ * (r.width() - knobD);
    const QColor tint = onTint_.isValid() ? onTint_ : Color::rgb255(0, 127, 234);

    p.save();
    p.setClipPath(track);
    // The on side slides in from the left, the off side out to the right, with the knob between them.
    const QRectF onSide(r.left(), r.top(), knobX + knobD / 2 - r.left(), r.height());
    const QRectF offSide(knobX + knobD / 2, r.top(), r.right() - (knobX + knobD / 2), r.height());
    Painter::drawLinearGradient(p, onSide, tint.darker(115), tint.lighter(110));
    Painter::drawLinearGradient(p, offSide, Color::white(0.85), Color::white(0.99));
    p.setFont(Fonts::bold(static_cast<int>(std::ceil(0.55 * r.height()))));
    const qreal textWidth = r.width() - knobD;
    p.setPen(Qt::white);
    // Each text is centred in a box that touches the knob and moves with it; fully off, the on
    // text lies left of the track and is clipped away.
    p.drawText(QRectF(knobX - textWidth, r.top(), textWidth, r.height()), Qt::AlignCenter, onText_);
    p.setPen(Color::white(0.5));
    p.drawText(QRectF(knobX + knobD, r.top(), textWidth, r.height()), Qt::AlignCenter, offText_);
    // Inner shade at the top.
    Painter::drawLinearGradient(p, QRectF(r.left(), r.top(), r.width(), 5), QColor(0, 0, 0, 50), QColor(0, 0, 0, 0));
    p.restore();
    p.setPen(QPen(Color::white(0.6), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(track);

    // Drawn after the restore, so the track's clip does not cut the knob's shadow.
    const QRectF knob(knobX, r.top(), knobD, knobD);
    Shadow shadow{QColor(0, 0, 0, 90), QPointF(0, 1), 2};
    Painter::drawWithShadow(p, knob, shadow, [&](QPainter& lp) {
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setPen(QPen(Color::white(0.62), 1));
        lp.setBrush(Painter::linearGradient({Color::white(isHighlighted() ? 0.85 : 0.82), Color::white(0.996)}, {},
                                            knob.topLeft(), knob.bottomLeft()));
        lp.drawEllipse(knob.adjusted(0.5, 0.5, -0.5, -0.5));
    });
}

}  // namespace kit
