/*
 * Paints a rounded track and, over it, a glossy bar whose width follows shown_. setProgress stores
 * the target in progress_ and brings shown_ to it, at once or by an animation that repaints at
 * each step. The two values therefore differ only while an animation runs.
 */
#include "kit/controls/ProgressView.h"

#include "kit/controller/Animation.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/Painter.h"

#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>

namespace kit {

ProgressView::ProgressView(Style style, QWidget* parent) : QWidget(parent), style_(style) { resize(sizeHint()); }

void ProgressView::setProgressViewStyle(Style style) {
    style_ = style;
    update();
}

void ProgressView::setProgress(float progress, bool animated) {
    // NaN needs its own test because std::clamp would let it through, and it would end up in the
    // bar's width.
    progress_ = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    // Left running, the old animation would keep overwriting shown_ with values on the way to the
    // former target.
    if (animation_) animation_->stop();
    const int ms = animated ? Animation::milliseconds(0.25) : 0;
    if (ms <= 0) {
        shown_ = progress_;
        update();
        return;
    }
    auto* anim = new QVariantAnimation(this);
    // Starting from what is on display avoids a jump when a new value arrives halfway through an
    // animation.
    anim->setStartValue(shown_);
    anim->setEndValue(progress_);
    anim->setDuration(ms);
    connect(anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        shown_ = v.toFloat();
        update();
    });
    animation_ = anim;
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void ProgressView::setProgressTintColor(const QColor& color) {
    progressTint_ = color;
    update();
}

void ProgressView::setTrackTintColor(const QColor& color) {
    trackTint_ = color;
    update();
}

void ProgressView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset keeps the 1 pixel outline inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = r.height() / 2.0;
    const QPainterPath track = Painter::roundedRect(r, radius);
    const QColor trackColor = trackTint_.isValid() ? trackTint_ : style_ == Style::Bar ? Color::white(0.3) : Color::white(0.97);
    p.fillPath(track, trackColor);
    p.save();
    p.setClipPath(track);
    Painter::drawLinearGradient(p, QRectF(r.left(), r.top(), r.width(), 3), QColor(0, 0, 0, 45), QColor(0, 0, 0, 0));
    p.restore();
    const qreal w = r.width() * shown_;
    if (w > 0) {
        // The bar is at least as wide as it is high, so its ends stay round: at 1% of a 149 by 8
        // track it is 8 wide, not 1.49. The inner min stops it from outgrowing a very narrow
        // track.
        const QRectF fill(r.left(), r.top(), std::max<qreal>(w, std::min<qreal>(r.height(), r.width())), r.height());
        const QColor tint = progressTint_.isValid() ? progressTint_ : Color::rgb255(40, 120, 230);
        const QPainterPath bar = Painter::roundedRect(fill, radius);
        p.save();
        p.setClipPath(bar);
        Painter::drawGlossAndGradient(p, fill, tint.lighter(120), tint.darker(110));
        p.restore();
    }
    p.setPen(QPen(style_ == Style::Bar ? Color::white(0.15) : Color::white(0.6), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(track);
}

}  // namespace kit
