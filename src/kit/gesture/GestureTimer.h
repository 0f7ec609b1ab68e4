#pragma once
// A restartable one-shot timer for recognisers, on the process timers (foundation::Timer on
// mobile::Clock::current()): with a virtual clock installed it fires when a test advances the clock, so
// gesture timing is deterministic. Callbacks run on the main thread.
#include <chrono>
#include <functional>
#include <memory>

namespace foundation {
class Timer;
}

namespace kit {

class GestureTimer {
public:
    GestureTimer();
    ~GestureTimer();
    GestureTimer(const GestureTimer&) = delete;
    GestureTimer& operator=(const GestureTimer&) = delete;

    void start(std::chrono::milliseconds delay, std::function<void()> fn);
    void stop();
    bool isActive() const { return static_cast<bool>(pending_); }
    // Runs the armed callback now (direct triggers in tests).
    void fireNow();

private:
    void fire();

    std::function<void()> pending_;
    std::unique_ptr<foundation::Timer> timer_;
};

}  // namespace kit
