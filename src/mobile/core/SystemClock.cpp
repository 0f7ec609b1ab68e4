#include "mobile/core/SystemClock.h"

#include "mobile/core/Wakeup.h"

namespace mobile {

SystemClock::SystemClock() : worker_([this] { run(); }) {}

SystemClock::~SystemClock() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

SystemTime SystemClock::now() const { return std::chrono::system_clock::now(); }

void SystemClock::sleepFor(Duration d) { std::this_thread::sleep_for(d); }

bool SystemClock::sleepFor(Duration d, Wakeup& wakeup) { return wakeup.waitFor(d); }

TimerId SystemClock::schedule(SystemTime when, std::function<void()> fn) {
    TimerId id;
    {
        std::lock_guard lock(mutex_);
        id = nextId_++;
        queue_.emplace(when, std::make_pair(id, std::move(fn)));
    }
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
        if (std::chrono::system_clock::now() < due) {
            wake_.wait_until(lock, due);
            continue;
        }
        auto node = queue_.extract(queue_.begin());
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
