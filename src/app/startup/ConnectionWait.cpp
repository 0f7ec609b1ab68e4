/*
 * Sleeps in short steps until a condition holds, the time runs out or the wait is stopped.
 * waitUntil() looks and pause() sleeps; the connect-success notification, through wake(), raises
 * the same wakeup_ that cuts a sleep short.
 */
#include "app/startup/ConnectionWait.h"

#include "app/sync/CallBackNotifications.h"
#include "foundation/NotificationCenter.h"
#include "mobile/core/Clock.h"

#include <algorithm>

ConnectionWait::ConnectionWait() {
    observer_ = foundation::NotificationCenter::defaultCenter().addObserver(
        CallBackNotifications::kConnectSuccess, nullptr, nullptr, [this](const foundation::Notification&) { wake(); });
}

ConnectionWait::~ConnectionWait() { observer_ = {}; }

bool ConnectionWait::waitUntil(const std::function<bool()>& reached, std::chrono::milliseconds timeout,
                               std::chrono::milliseconds poll, const std::function<void()>& onPoll) {
    auto& clock = mobile::Clock::current();
    const auto deadline = clock.now() + timeout;
    for (;;) {
        // Cleared before looking, so that a notification between the look and the wait is not lost.
        wakeup_.clear();
        if (reached()) return true;
        const auto now = clock.now();
        if (now >= deadline || stopped()) return false;
        if (onPoll) onPoll();
        // The last sleep shrinks to the time left: a 1000 ms timeout with a 300 ms poll sleeps
        // 300, 300, 300, then 100.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        if (!pause(std::min(poll, left))) return false;
    }
}

bool ConnectionWait::pause(std::chrono::milliseconds d) {
    if (stopped()) return false;
    mobile::Clock::current().sleepFor(d, wakeup_);
    return !stopped();
}

void ConnectionWait::stop() {
    // Set before the raise: if waitUntil() clears the wake-up straight after, its stopped() check
    // still sees the flag.
    stopped_ = true;
    wakeup_.raise();
}
