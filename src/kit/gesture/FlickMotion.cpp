/*
 * Coasts after a flick by evaluating a closed-form decay curve at the elapsed time and handing the
 * caller whole-point deltas. start() caps the velocity and sets a repeating timer, each tick
 * reports the newly covered part, and the coast ends at its resting time or when the step returns
 * false. Callbacks may destroy the object, so a shared flag is checked after each step.
 */
#include "kit/gesture/FlickMotion.h"

#include "foundation/Timer.h"
#include "kit/controller/Animation.h"
#include "mobile/core/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace kit {

namespace {

constexpr int kFrameMs = 16;

double nowMs() { return std::chrono::duration<double, std::milli>(mobile::Clock::current().now().time_since_epoch()).count(); }

double length(QPointF p) { return std::hypot(p.x(), p.y()); }

// Points travelled `ms` into a coast that started at `speed` points per second.
QPointF travelledAfter(QPointF speed, double ms) {
    const double k = -std::log(FlickMotion::kDeceleration);
    return speed / 1000.0 * ((1.0 - std::pow(FlickMotion::kDeceleration, ms)) / k);
}

// When the coast's speed falls below the minimum.
double restingMs(QPointF speed) {
    const double v = length(speed);
    if (v <= FlickMotion::kMinimumSpeed) return 0;
    // Solves v * d^t = minimum for t.
    return std::log(FlickMotion::kMinimumSpeed / v) / std::log(FlickMotion::kDeceleration);
}

QPointF capped(QPointF velocity) {
    const double v = length(velocity);
    // Scales both components alike, so the direction is kept: at twice the maximum speed each is
    // halved.
    return v > FlickMotion::kMaximumSpeed ? velocity * (FlickMotion::kMaximumSpeed / v) : velocity;
}

QPointF rounded(QPointF p) { return QPointF(std::round(p.x()), std::round(p.y())); }

}  // namespace

FlickMotion::FlickMotion() = default;

FlickMotion::~FlickMotion() {
    *alive_ = false;
    stop();
}

QPointF FlickMotion::distance(QPointF velocity) {
    velocity = capped(velocity);
    return rounded(travelledAfter(velocity, restingMs(velocity)));
}

// Drops a coast already under way without calling its done. Returns false, and keeps neither
// callback, when the flick is too slow or there is no step.
bool FlickMotion::start(QPointF velocity, Step step, std::function<void()> done) {
    stop();
    velocity = capped(velocity);
    if (length(velocity) <= kMinimumSpeed || !step) return false;
    velocity_ = velocity;
    travelled_ = QPointF();
    step_ = std::move(step);
    done_ = std::move(done);
    if (Animation::isInstant()) {
        const std::shared_ptr<bool> alive = alive_;
        // The whole distance goes out in one step, and done runs before start() returns.
        step_(distance(velocity_));
        if (*alive) finish();
        return true;
    }
    startMs_ = nowMs();
    timer_ = std::make_unique<foundation::Timer>(std::chrono::milliseconds(kFrameMs), true, nullptr, [this] { tick(); });
    return true;
}

void FlickMotion::tick() {
    const double elapsed = std::min(nowMs() - startMs_, restingMs(velocity_));
    // Whole points from the start, so that rounding never adds up over the frames.
    const QPointF target = rounded(travelledAfter(velocity_, elapsed));
    // Raw positions 3.4 and 6.8 round to 3 and 7, giving steps of 3 and 4.
    const QPointF delta = target - travelled_;
    travelled_ = target;
    const std::shared_ptr<bool> alive = alive_;
    // A frame that covers no whole point skips the callback and counts as moved.
    const bool moved = delta.isNull() || step_(delta);
    if (!*alive) return;
    if (!moved || elapsed >= restingMs(velocity_)) finish();
}

void FlickMotion::finish() {
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
    step_ = nullptr;
    // Moved out before the call, because done may start a new coast or destroy this object.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done();
}

// Ends the coast silently: done is discarded, not called.
void FlickMotion::stop() {
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
    step_ = nullptr;
    done_ = nullptr;
}

}  // namespace kit
