#pragma once
#include "mobile/core/Clock.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace mobile {

// Wall-clock time; scheduled callbacks run on one timer thread owned by the clock.
class SystemClock final : public Clock {
public:
    SystemClock();
    ~SystemClock() override;
    SystemClock(const SystemClock&) = delete;
    SystemClock& operator=(const SystemClock&) = delete;

    SystemTime now() const override;
    void sleepFor(Duration d) override;
    bool sleepFor(Duration d, Wakeup& wakeup) override;
    TimerId schedule(SystemTime when, std::function<void()> fn) override;
    void cancel(TimerId id) override;

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<SystemTime, std::pair<TimerId, std::function<void()>>> queue_;
    TimerId nextId_ = 1;
    TimerId running_ = 0;
    std::condition_variable runningDone_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace mobile
