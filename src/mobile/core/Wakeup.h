#pragma once
// Ends a wait on the clock early: a waiter that sleeps on it returns as soon as it is raised, so that a poll
// looks again when what it waits for has happened instead of at the end of its interval.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace mobile {

class Wakeup {
public:
    // Wakes the waiters of now, and the next one when none is waiting yet, until cleared.
    void raise();
    void clear();
    bool raised() const;
    // Blocks in real time until raised or `d` has passed; true when raised.
    bool waitFor(std::chrono::milliseconds d);

private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool raised_ = false;
};

}  // namespace mobile
