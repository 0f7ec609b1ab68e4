#pragma once
// The process clock moved to another day for a test's lifetime: time runs on at its own pace from there, and
// sleeps and timers keep their real lengths (unlike a virtual clock, whose timers wait to be advanced).
#include "mobile/core/Clock.h"

#include <QDateTime>

#include <memory>

namespace testsupport {

class ClockAt {
public:
    explicit ClockAt(const QDateTime& start) : previous_(mobile::Clock::currentShared()) {
        const auto startAt = mobile::SystemTime(std::chrono::milliseconds(start.toMSecsSinceEpoch()));
        mobile::Clock::setCurrent(std::make_shared<Shifted>(previous_, startAt - previous_->now()));
    }
    ~ClockAt() { mobile::Clock::setCurrent(previous_); }
    ClockAt(const ClockAt&) = delete;
    ClockAt& operator=(const ClockAt&) = delete;

private:
    class Shifted final : public mobile::Clock {
    public:
        Shifted(std::shared_ptr<mobile::Clock> base, std::chrono::system_clock::duration offset)
            : base_(std::move(base)), offset_(offset) {}
        mobile::SystemTime now() const override { return base_->now() + offset_; }
        void sleepFor(mobile::Duration d) override { base_->sleepFor(d); }
        bool sleepFor(mobile::Duration d, mobile::Wakeup& wakeup) override { return base_->sleepFor(d, wakeup); }
        mobile::TimerId schedule(mobile::SystemTime when, std::function<void()> fn) override {
            return base_->schedule(when - offset_, std::move(fn));
        }
        void cancel(mobile::TimerId id) override { base_->cancel(id); }

    private:
        std::shared_ptr<mobile::Clock> base_;
        std::chrono::system_clock::duration offset_;
    };

    std::shared_ptr<mobile::Clock> previous_;
};

}  // namespace testsupport
