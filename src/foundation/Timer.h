#pragma once
// One-shot and repeating timers on the process clock (mobile::Clock::current()): under a virtual clock they fire
// as the test moves time. Callbacks run on the main thread, inline when the clock calls from the main thread.
#include "mobile/core/Clock.h"

#include <QObject>

#include <functional>
#include <memory>

namespace foundation {

class Timer {
public:
    using Callback = std::function<void()>;

    // Scheduled at once: first fire after `interval`, then every `interval` while `repeats`. With an owner the
    // timer ends when the owner is destroyed; destroying the Timer ends it too.
    Timer(mobile::Duration interval, bool repeats, QObject* owner, Callback callback);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    static std::unique_ptr<Timer> scheduledTimer(mobile::Duration interval, bool repeats, QObject* owner, Callback callback);
    // A one-shot timer nobody needs to keep: it lives until it fired or its owner was destroyed.
    static void singleShot(mobile::Duration interval, QObject* owner, Callback callback);

    // After it returns the callback never starts again (one running on another thread has returned).
    void invalidate();
    bool isValid() const;
    mobile::SystemTime fireDate() const;
    mobile::Duration timeInterval() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace foundation
