/*
 * Runs the kit's animations under one shared duration scale. animate() builds a property animation
 * and hands it to start(), which takes care of deletion and completion. At scale zero, animate()
 * sets the end value directly and creates no animation.
 */
#include "kit/controller/Animation.h"

#include <QAbstractAnimation>
#include <QPointer>
#include <QPropertyAnimation>
#include <atomic>
#include <cmath>

namespace kit {

namespace {
std::atomic<double> g_durationScale{1.0};
}  // namespace

double Animation::durationScale() { return g_durationScale.load(); }

void Animation::setDurationScale(double scale) { g_durationScale.store(scale < 0.0 ? 0.0 : scale); }

// Rounds to the nearest millisecond: 0.3 s at scale 0.5 gives 150.
int Animation::milliseconds(double seconds) {
    if (seconds <= 0.0) return 0;
    return static_cast<int>(std::lround(seconds * durationScale() * 1000.0));
}

void Animation::start(QAbstractAnimation* animation, std::function<void()> done) {
    if (!animation) {
        if (done) done();
        return;
    }
    // Connected before the start, because a zero-length animation finishes inside start() and its
    // signal would be missed.
    if (done) QObject::connect(animation, &QAbstractAnimation::finished, animation, std::move(done));
    // The animation may be deleted once it stops, so it is checked through a guarded pointer
    // afterwards.
    QPointer<QAbstractAnimation> guard(animation);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    // A zero-length animation stops inside start(); one that still runs is taken to its end at once.
    if (isInstant() && guard && guard->state() != QAbstractAnimation::Stopped)
        guard->setCurrentTime(guard->totalDuration() < 0 ? 0 : guard->totalDuration());
}

void Animation::animate(QObject* target, const QByteArray& property, const QVariant& to, double seconds,
                        std::function<void()> done, QEasingCurve curve) {
    if (!target) {
        if (done) done();
        return;
    }
    if (isInstant()) {
        target->setProperty(property.constData(), to);
        if (done) done();
        return;
    }
    // The target owns the animation, so destroying the target midway ends it without calling
    // `done`.
    auto* animation = new QPropertyAnimation(target, property);
    animation->setDuration(milliseconds(seconds));
    animation->setEndValue(to);
    animation->setEasingCurve(curve);
    start(animation, std::move(done));
}

}  // namespace kit
