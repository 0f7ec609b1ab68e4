/*
 * Shares a fixed number of places among threads under one mutex. An enter blocks until a place is
 * free and no lower-numbered lane has waiters; each enter that returned true needs one leave,
 * which gives the place back and wakes the waiters.
 */
#include "backend/HashSlots.h"

#include <algorithm>

namespace backend {

HashSlots::HashSlots(int places, int waiting, int suspectWaiting)
    : places_(std::max(1, places)),
      maxWaiting_{std::max(1, waiting), std::max(1, waiting), std::max(1, waiting), std::max(1, waiting),
                  std::max(0, suspectWaiting)} {}

bool HashSlots::aheadWaiting(int lane) const {
    for (int i = 0; i < lane; ++i)
        if (waiting_[static_cast<std::size_t>(i)] > 0) return true;
    return false;
}

bool HashSlots::enter(Lane lane, bool bounded) {
    const auto i = static_cast<std::size_t>(lane);
    std::unique_lock lock(mutex_);
    const bool wouldWait = running_ >= places_ || aheadWaiting(static_cast<int>(i));
    // Refused before it is counted: with a limit of 3 and 3 waiting, a fourth goes away. A caller
    // that need not wait passes even at a limit of 0.
    if (bounded && wouldWait && waiting_[i] >= maxWaiting_[i]) return false;
    ++waiting_[i];
    freed_.wait(lock, [&] { return running_ < places_ && !aheadWaiting(static_cast<int>(i)); });
    --waiting_[i];
    ++running_;
    return true;
}

int HashSlots::waiting() {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (int w : waiting_) n += w;
    return n;
}

void HashSlots::leave() {
    {
        std::lock_guard lock(mutex_);
        --running_;
    }
    // Every waiter looks again: one may go only once no lane ahead of its own waits.
    freed_.notify_all();
}

}  // namespace backend
