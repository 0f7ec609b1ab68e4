/*
 * Reads the system clock with a fixed offset added and runs timers on a worker thread. Scheduling
 * and cancelling change a queue ordered by due time, which the worker sleeps on until its first
 * entry falls due. One mutex guards the queue, the stop flag and the id of the running callback.
 */
#include "mobile/core/SystemClock.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/core/Wakeup.h"
#include "mobile/values/DateTime.h"

#include <cstdlib>

namespace mobile {

namespace {

Duration offsetFor(const char* setting) {
    if (!setting || !*setting) return Duration(0);
    const auto start = DateTime::parse(setting);
    if (!start) throw PersistenceError(errc::kBadValue, "MIRVODA_CLOCK is not a local date-time", {setting});
    // Negative when the setting names a past instant; now() adds it to the real time.
    return std::chrono::duration_cast<Duration>(start->toSystemTime() - std::chrono::system_clock::now());
}

// Read once, so that every clock of the process reads the same time.
Duration processOffset() {
    static const Duration offset = offsetFor(std::getenv("MIRVODA_CLOCK"));
    return offset;
}

}  // namespace

// The worker starts in the last member to be initialised, so run() finds the queue, mutex and
// conditions ready.
SystemClock::SystemClock() : offset_(processOffset()), worker_([this] { run(); }) {}

SystemClock::SystemClock(const char* startSetting) : offset_(offsetFor(startSetting)), worker_([this] { run(); }) {}

SystemTime SystemClock::settingNow() { return std::chrono::system_clock::now() + processOffset(); }

// Joins the worker before any member goes away: a running callback finishes, and timers still
// queued are dropped.
SystemClock::~SystemClock() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

SystemTime SystemClock::now() const { return std::chrono::system_clock::now() + offset_; }

void SystemClock::sleepFor(Duration d) { std::this_thread::sleep_for(d); }

bool SystemClock::sleepFor(Duration d, Wakeup& wakeup) { return wakeup.waitFor(d); }

TimerId SystemClock::schedule(SystemTime when, std::function<void()> fn) {
    TimerId id;
    {
        std::lock_guard lock(mutex_);
        id = nextId_++;
        queue_.emplace(when, std::make_pair(id, std::move(fn)));
    }
    // The new timer may be due before the one the worker is waiting for, so it has to look again.
    wake_.notify_all();
    return id;
}

void SystemClock::cancel(TimerId id) {
    std::unique_lock lock(mutex_);
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        if (it->second.first == id) {
            queue_.erase(it);
            break;
        }
    }
    // A callback already running finishes before cancel returns, unless it cancels itself.
    if (std::this_thread::get_id() != worker_.get_id()) runningDone_.wait(lock, [&] { return running_ != id; });
}

void SystemClock::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (queue_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto due = queue_.begin()->first;
        if (now() < due) {
            // Due times are in shifted time, the wait in real time: with an offset of one hour, a
            // timer due at 15:00 waits until 14:00.
            wake_.wait_until(lock, due - offset_);
            continue;
        }
        auto node = queue_.extract(queue_.begin());
        // Set under the same lock that took the timer out, so cancel() finds it either queued or
        // running. Ids start at 1, which leaves 0 for none.
        running_ = node.mapped().first;
        auto fn = std::move(node.mapped().second);
        lock.unlock();
        fn();
        lock.lock();
        running_ = 0;
        runningDone_.notify_all();
    }
}

}  // namespace mobile
