#pragma once
#include "mobile/core/Clock.h"

#include <map>
#include <mutex>
#include <optional>

namespace mobile {

// Time that moves only when told. `advance` and `sleepFor` move it forward and run every callback
// that falls due, in time order, on the calling thread.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(SystemTime start);

    SystemTime now() const override;
    void sleepFor(Duration d) override;
    bool sleepFor(Duration d, Wakeup& wakeup) override;
    TimerId schedule(SystemTime when, std::function<void()> fn) override;
    void cancel(TimerId id) override;

    void advance(Duration d);
    void advanceTo(SystemTime t);
    std::size_t pendingTimers() const;
    // When the earliest timer is due; none when no timer waits.
    std::optional<SystemTime> nextTimer() const;

private:
    void runUntil(SystemTime target, Wakeup* wakeup);

    mutable std::recursive_mutex mutex_;
    SystemTime now_;
    std::multimap<SystemTime, std::pair<TimerId, std::function<void()>>> queue_;
    TimerId nextId_ = 1;
};

}  // namespace mobile
