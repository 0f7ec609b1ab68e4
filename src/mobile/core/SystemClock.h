#pragma once
#include "mobile/core/Clock.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace mobile {

// Wall-clock time; scheduled callbacks run on one timer thread owned by the clock.
// The setting MIRVODA_CLOCK ("YYYY-MM-DD HH:MM:SS", local time) starts the clock at that instant, from which it runs
// on in real time: the whole process (application, stand-in, seeder, tests) then lives on that day, as on a device
// whose clock was set to it.
class SystemClock final : public Clock {
public:
    SystemClock();
    // As the setting names it; throws PersistenceError on a setting that is not a local date-time.
    explicit SystemClock(const char* startSetting);
    ~SystemClock() override;
    SystemClock(const SystemClock&) = delete;
    SystemClock& operator=(const SystemClock&) = delete;

    SystemTime now() const override;
    void sleepFor(Duration d) override;
    bool sleepFor(Duration d, Wakeup& wakeup) override;
    TimerId schedule(SystemTime when, std::function<void()> fn) override;
    void cancel(TimerId id) override;

    // The system's time shifted as the process's setting says: what a clock made now would read.
    static SystemTime settingNow();

private:
    void run();

    Duration offset_{0};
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
