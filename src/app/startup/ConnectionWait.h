#pragma once
// The start-up's wait for what the application object reaches in the background (registered, connected): it
// looks again as soon as the connection's notification arrives, and at the latest after each poll interval.
#include "foundation/ObserverToken.h"
#include "mobile/core/Wakeup.h"

#include <atomic>
#include <chrono>
#include <functional>

class ConnectionWait {
public:
    ConnectionWait();
    ~ConnectionWait();
    ConnectionWait(const ConnectionWait&) = delete;
    ConnectionWait& operator=(const ConnectionWait&) = delete;

    // True when `reached` holds before `timeout` has passed on the process clock; false at the time-out or
    // when stopped. `onPoll` runs before each wait (the start-up's log line).
    bool waitUntil(const std::function<bool()>& reached, std::chrono::milliseconds timeout, std::chrono::milliseconds poll,
                   const std::function<void()>& onPoll = {});
    // Sleeps up to `d`, less when woken or stopped; false when stopped.
    bool pause(std::chrono::milliseconds d);
    void wake() { wakeup_.raise(); }
    // Ends the waits of now and of later (the delegate is going away).
    void stop();
    bool stopped() const { return stopped_.load(); }

private:
    mobile::Wakeup wakeup_;
    std::atomic<bool> stopped_{false};
    foundation::ObserverToken observer_;
};
