/*
 * Keeps time as a plain value and moves it from timer to timer up to a target, running callbacks
 * on the thread that advances it. Both sleeps and both advances end in runUntil().
 */
#include "mobile/core/VirtualClock.h"

#include "mobile/core/Wakeup.h"

namespace mobile {

VirtualClock::VirtualClock(SystemTime start) : now_(start) {}

SystemTime VirtualClock::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void VirtualClock::sleepFor(Duration d) { advance(d); }

// With the wakeup already raised, this returns true at once and time does not move.
bool VirtualClock::sleepFor(Duration d, Wakeup& wakeup) {
    runUntil(now() + d, &wakeup);
    return wakeup.raised();
}

TimerId VirtualClock::schedule(SystemTime when, std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    TimerId id = nextId_++;
    queue_.emplace(when, std::make_pair(id, std::move(fn)));
    return id;
}

void VirtualClock::cancel(TimerId id) {
    std::lock_guard lock(mutex_);
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        if (it->second.first == id) {
            queue_.erase(it);
            return;
        }
    }
}

void VirtualClock::advance(Duration d) { advanceTo(now() + d); }

void VirtualClock::advanceTo(SystemTime target) { runUntil(target, nullptr); }

// From 0 with timers at 10 and 30 and a target of 20, time goes to 10, the first callback runs,
// and time ends at 20. A timer due exactly at the target still runs, and so does one a callback
// adds within it.
void VirtualClock::runUntil(SystemTime target, Wakeup* wakeup) {
    for (;;) {
        // Time stops where a callback raised the wakeup.
        if (wakeup && wakeup->raised()) return;
        std::function<void()> fn;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty() || queue_.begin()->first > target) {
                if (target > now_) now_ = target;
                return;
            }
            auto node = queue_.extract(queue_.begin());
            // An overdue timer runs at the present time; the clock is not set back.
            if (node.key() > now_) now_ = node.key();
            fn = std::move(node.mapped().second);
        }
        // Run outside the lock: a callback may schedule or cancel timers, or sleep.
        fn();
    }
}

std::size_t VirtualClock::pendingTimers() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

std::optional<SystemTime> VirtualClock::nextTimer() const {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return std::nullopt;
    return queue_.begin()->first;
}

}  // namespace mobile
