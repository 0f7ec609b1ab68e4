#pragma once
// A one-shot timer on the process clock (mobile::Clock::current()), delivered on the main thread. With a
// virtual clock installed it fires when a test advances the clock, so gesture timing is deterministic.
#include "mobile/core/Clock.h"

#include <chrono>
#include <functional>
#include <memory>

namespace kit {

class GestureTimer {
public:
    GestureTimer() = default;
    ~GestureTimer() { stop(); }
    GestureTimer(const GestureTimer&) = delete;
    GestureTimer& operator=(const GestureTimer&) = delete;

    void start(std::chrono::milliseconds delay, std::function<void()> fn);
    void stop();
    bool isActive() const { return static_cast<bool>(token_); }
    // Runs the armed callback now (direct triggers in tests).
    void fireNow();

private:
    std::shared_ptr<std::function<void()>> token_;
    std::shared_ptr<mobile::Clock> clock_;
    mobile::TimerId id_ = 0;
};

}  // namespace kit
