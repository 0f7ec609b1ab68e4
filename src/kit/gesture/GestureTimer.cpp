#include "kit/gesture/GestureTimer.h"

#include "foundation/Timer.h"

namespace kit {

GestureTimer::GestureTimer() = default;

GestureTimer::~GestureTimer() { stop(); }

void GestureTimer::start(std::chrono::milliseconds delay, std::function<void()> fn) {
    stop();
    pending_ = std::move(fn);
    timer_ = std::make_unique<foundation::Timer>(delay, false, nullptr, [this] { fire(); });
}

void GestureTimer::fire() {
    // The callback may restart or stop this timer (or destroy its owner): take it out first.
    auto fn = std::move(pending_);
    pending_ = nullptr;
    if (fn) fn();
}

void GestureTimer::stop() {
    pending_ = nullptr;
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
}

void GestureTimer::fireNow() {
    auto fn = std::move(pending_);
    stop();
    if (fn) fn();
}

}  // namespace kit
