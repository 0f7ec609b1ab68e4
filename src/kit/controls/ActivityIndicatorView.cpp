/*
 * Draws twelve spokes whose opacity depends on how far each lies behind a step counter. A timer
 * advances the counter and requests a repaint; starting and stopping switch the timer and the
 * animating flag together. The counter is kept on a stop, so the next start goes on from the same
 * spoke.
 */
#include "kit/controls/ActivityIndicatorView.h"

#include <QPainter>
#include <QTimer>
#include <cmath>
#include <numbers>

namespace kit {

ActivityIndicatorView::ActivityIndicatorView(Style style, QWidget* parent)
    : QWidget(parent), style_(style), timer_(new QTimer(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    timer_->setInterval(83);  // twelve spokes, one turn a second
    connect(timer_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % 12;
        update();
    });
    resize(sizeHint());
    setVisible(false);
}

QSize ActivityIndicatorView::sizeHint() const { return style_ == Style::WhiteLarge ? QSize(37, 37) : QSize(20, 20); }

void ActivityIndicatorView::setActivityIndicatorViewStyle(Style style) {
    style_ = style;
    resize(sizeHint());
    update();
}

void ActivityIndicatorView::setColor(const QColor& color) {
    color_ = color;
    update();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // While spinning, the new value is only stored; stopAnimating applies it.
    if (!animating_) setVisible(!hides);
}

void ActivityIndicatorView::startAnimating() {
    if (animating_) return;
    animating_ = true;
    timer_->start();
    setVisible(true);
    update();
}

void ActivityIndicatorView::stopAnimating() {
    if (!animating_) return;
    animating_ = false;
    timer_->stop();
    if (hidesWhenStopped_) setVisible(false);
    update();
}

void ActivityIndicatorView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor base = color_.isValid() ? color_ : style_ == Style::Gray ? QColor(110, 110, 110) : QColor(Qt::white);
    const qreal size = std::min(width(), height());
    const QPointF c(width() / 2.0, height() / 2.0);
    const qreal outer = size / 2.0, inner = outer * 0.45;
    QPen pen(base, std::max<qreal>(2.0, size / 11.0), Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i < 12; ++i) {
        // The spoke at the current step is the brightest; the ones behind it fade.
        const int age = (step_ - i + 12) % 12;
        QColor col = base;
        // Ages run from 0 to 11, so opacity falls from 1 to 2/13 and no spoke vanishes. With step
        // 2, spoke 11 has age 3 and opacity 10/13. At rest the spokes alternate between 0.35 and
        // 0.40.
        col.setAlphaF(animating_ ? static_cast<float>(1.0 - age / 13.0) : 0.35f + 0.05f * static_cast<float>(i % 2));
        pen.setColor(col);
        p.setPen(pen);
        // The quarter turn puts spoke 0 at the top; y grows downwards, so higher indexes go
        // clockwise.
        const qreal a = i * (2 * std::numbers::pi / 12) - std::numbers::pi / 2;
        const QPointF dir(std::cos(a), std::sin(a));
        // Half the pen width is taken off so that the round cap ends at the outer radius.
        p.drawLine(c + dir * inner, c + dir * (outer - pen.widthF() / 2));
    }
}

}  // namespace kit
