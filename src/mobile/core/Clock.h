#pragma once
// The one source of "now" and of timed callbacks, so tests can fix time and run long waits instantly.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace mobile {

class Wakeup;

using SystemTime = std::chrono::system_clock::time_point;
using Duration = std::chrono::milliseconds;
using TimerId = std::uint64_t;

class Clock {
public:
    virtual ~Clock() = default;

    virtual SystemTime now() const = 0;
    // Blocks the calling thread for `d`. A virtual clock moves its time forward instead.
    virtual void sleepFor(Duration d) = 0;
    // As sleepFor, but returns as soon as `wakeup` is raised (true then). A virtual clock moves its time
    // forward through its timers and stops at the one that raised it.
    virtual bool sleepFor(Duration d, Wakeup& wakeup) = 0;
    // Runs `fn` once at `when`, on a thread of the clock's choosing (never under a caller's lock).
    virtual TimerId schedule(SystemTime when, std::function<void()> fn) = 0;
    // After cancel returns, the callback is not started any more.
    virtual void cancel(TimerId id) = 0;

    // The process-wide clock; the system clock unless a test installed another.
    static Clock& current();
    static std::shared_ptr<Clock> currentShared();
    static void setCurrent(std::shared_ptr<Clock> clock);
};

// Seconds since the epoch, as the stored timestamps of user defaults keep them.
double secondsSinceEpoch(SystemTime t);
SystemTime fromSecondsSinceEpoch(double seconds);

}  // namespace mobile
