#include "mobile/core/Clock.h"

#include "mobile/core/SystemClock.h"

#include <atomic>
#include <mutex>

namespace mobile {

namespace {
std::mutex& clockMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<Clock>& clockSlot() {
    static std::shared_ptr<Clock> slot;
    return slot;
}
}  // namespace

std::shared_ptr<Clock> Clock::currentShared() {
    std::lock_guard lock(clockMutex());
    auto& slot = clockSlot();
    if (!slot) slot = std::make_shared<SystemClock>();
    return slot;
}

Clock& Clock::current() {
    // The slot keeps the clock alive; replacing it while another thread uses the old one is a test error.
    return *currentShared();
}

void Clock::setCurrent(std::shared_ptr<Clock> clock) {
    std::lock_guard lock(clockMutex());
    clockSlot() = std::move(clock);
}

double secondsSinceEpoch(SystemTime t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

SystemTime fromSecondsSinceEpoch(double seconds) {
    return SystemTime(std::chrono::duration_cast<SystemTime::duration>(std::chrono::duration<double>(seconds)));
}

}  // namespace mobile
