/*
 * Animates between snapshots by driving one progress value from 0 to 1 and painting each frame
 * from it. The static starters fill in the pixmaps and call run(), which starts the property
 * animation; each step goes through setProgress() to a repaint, and the last one to finish().
 * hold() instead shows a still picture, and fadeTo() later sets it going. finish() is the single
 * exit, whether the animation ends, is cut short or has no duration, and it lets the callback run
 * once.
 */
#include "kit/controller/TransitionOverlay.h"

#include "kit/controller/Animation.h"
#include "kit/controller/Theme.h"

#include <QPainter>
#include <QPropertyAnimation>
#include <QTransform>

namespace kit {

TransitionOverlay::TransitionOverlay(QWidget* host, Kind kind) : QWidget(host), kind_(kind) {
    // With this attribute Qt does not clear the background first, so the kinds that set it have to
    // cover the whole rectangle in paintEvent().
    setAttribute(Qt::WA_OpaquePaintEvent, kind != Kind::FlipFromLeft && kind != Kind::FlipFromRight);
    setGeometry(host->rect());
}

TransitionOverlay* TransitionOverlay::start(QWidget* host, Kind kind, QPixmap from, QPixmap to, double seconds,
                                            std::function<void()> done) {
    auto* overlay = new TransitionOverlay(host, kind);
    overlay->from_ = std::move(from);
    overlay->to_ = std::move(to);
    overlay->run(seconds, std::move(done));
    return overlay;
}

TransitionOverlay* TransitionOverlay::startCover(QWidget* host, Kind kind, QPixmap background, QPixmap layer, QRect rest,
                                                 bool dim, double seconds, std::function<void()> done) {
    auto* overlay = new TransitionOverlay(host, kind);
    // The background goes into the slot paintEvent() reads for that kind: to_ for CoverDown, from_
    // for the others.
    if (kind == Kind::CoverDown)
        overlay->to_ = std::move(background);
    else
        overlay->from_ = std::move(background);
    overlay->layer_ = std::move(layer);
    overlay->rest_ = rest;
    overlay->dim_ = dim;
    overlay->run(seconds, std::move(done));
    return overlay;
}

TransitionOverlay* TransitionOverlay::hold(QWidget* host, QPixmap look) {
    // Fade at progress 0 paints from_ at full opacity over an empty to_, which draws nothing, so
    // the look stands still.
    auto* overlay = new TransitionOverlay(host, Kind::Fade);
    overlay->from_ = std::move(look);
    overlay->show();
    overlay->raise();
    return overlay;
}

void TransitionOverlay::fadeTo(QPixmap after, double seconds, std::function<void()> done) {
    to_ = std::move(after);
    run(seconds, std::move(done));
}

void TransitionOverlay::run(double seconds, std::function<void()> done) {
    done_ = std::move(done);
    // With no duration the callback runs before the starter returns, and the overlay it returns is
    // already queued for deletion; callers should not keep that pointer for long.
    if (Animation::milliseconds(seconds) <= 0) {
        finish();
        return;
    }
    show();
    raise();
    auto* animation = new QPropertyAnimation(this, "progress", this);
    animation->setDuration(Animation::milliseconds(seconds));
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation_ = animation;
    connect(animation, &QPropertyAnimation::finished, this, &TransitionOverlay::finish);
    animation->start();
}

void TransitionOverlay::finish() {
    // Set before anything else, so a second call, including one made from inside the callback,
    // returns at once.
    if (finished_) return;
    finished_ = true;
    if (animation_) {
        animation_->disconnect(this);
        animation_->stop();
    }
    hide();
    // The callback is moved to a local and called last, with the overlay already hidden. It may
    // start another transition or even delete this overlay, because no member is touched
    // afterwards.
    auto done = std::move(done_);
    deleteLater();
    if (done) done();
}

void TransitionOverlay::setProgress(qreal progress) {
    progress_ = progress;
    update();
}

void TransitionOverlay::paintFlip(QPainter& p, const QPixmap& pixmap, qreal angle) {
    QTransform t;
    const qreal cx = width() / 2.0, cy = height() / 2.0;
    // Moving the origin to the centre makes the picture turn about its vertical middle line
    // instead of its left edge.
    t.translate(cx, cy);
    t.rotate(angle, Qt::YAxis);
    t.translate(-cx, -cy);
    p.setTransform(t);
    p.drawPixmap(0, 0, pixmap);
    p.resetTransform();
}

void TransitionOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal t = progress_;
    const int w = width();
    switch (kind_) {
        case Kind::Fade:
            p.drawPixmap(0, 0, to_);
            p.setOpacity(1.0 - t);
            p.drawPixmap(0, 0, from_);
            break;
        case Kind::PushFromRight:
            // Both pictures move by the same amount and stay edge to edge: at width 320 and
            // progress 0.25 the old one is at -80 and the new one at 240.
            p.drawPixmap(qRound(-t * w), 0, from_);
            p.drawPixmap(qRound((1.0 - t) * w), 0, to_);
            break;
        case Kind::PushFromLeft:
            p.drawPixmap(qRound(t * w), 0, from_);
            p.drawPixmap(qRound(-(1.0 - t) * w), 0, to_);
            break;
        case Kind::FlipFromLeft:
        case Kind::FlipFromRight: {
            p.fillRect(rect(), Qt::black);
            const qreal sign = kind_ == Kind::FlipFromLeft ? 1.0 : -1.0;
            // The pictures swap when edge-on, so the change is not seen. For FlipFromLeft,
            // progress 0.25 turns the old look to 45 degrees and 0.75 the new one to -45;
            // subtracting 180 brings the new look to rest at 0, not mirrored.
            if (t < 0.5)
                paintFlip(p, from_, sign * 180.0 * t);
            else
                paintFlip(p, to_, sign * (180.0 * t - 180.0));
            break;
        }
        case Kind::CurlUp: {
            p.drawPixmap(0, 0, to_);
            const int h = height();
            const int fold = qRound((1.0 - t) * h);                 // the page's bottom edge as it rises
            // With a height of 400 and progress 0.25, fold is 300 and back is 50: the flat page
            // fills 0 to 250 and the curl 250 to 300. At 0.75, fold is 100 and the cap holds back
            // at 100, so no flat page remains.
            const int back = qMin(fold, qRound(0.5 * (h - fold)));  // the curled part, over the page
            p.drawPixmap(QRect(0, 0, w, fold - back), from_, QRect(0, 0, w, fold - back));
            if (back > 0) {
                // The page's back: its own look turned over, pale.
                p.save();
                // Together with the flip this maps y to 2 * fold - back - y. In the example above
                // that is 550 - y, which swaps 250 and 300 and so mirrors the strip in place.
                p.translate(0, 2 * fold - back);
                p.scale(1, -1);
                p.drawPixmap(QRect(0, fold - back, w, back), from_, QRect(0, fold - back, w, back));
                p.restore();
                p.fillRect(QRect(0, fold - back, w, back), QColor(255, 255, 255, 170));
                p.setPen(QColor(0, 0, 0, 90));
                p.drawLine(0, fold - back, w, fold - back);
            }
            break;
        }
        case Kind::CoverUp:
        case Kind::CoverDown: {
            const qreal shown = kind_ == Kind::CoverUp ? t : 1.0 - t;
            p.drawPixmap(0, 0, kind_ == Kind::CoverUp ? from_ : to_);
            if (dim_) {
                QColor dim = Theme::dimming();
                dim.setAlphaF(dim.alphaF() * shown);
                p.fillRect(rect(), dim);
            }
            // This is the distance from the resting place to just below the bottom edge. With a
            // height of 800 and a resting top of 300, the layer's top goes from 800 through 550 at
            // the halfway point to 300.
            const int travel = height() - rest_.top();
            p.drawPixmap(rest_.left(), rest_.top() + qRound((1.0 - shown) * travel), layer_);
            break;
        }
    }
}

}  // namespace kit
