#include "backend/HashSlots.h"

namespace backend {

bool HashSlots::enter(bool suspect) {
    std::unique_lock lock(mutex_);
    if (suspect) {
        if (suspectWaiting_ >= maxSuspectWaiting_ && running_ >= places_) return false;
        ++suspectWaiting_;
        freed_.wait(lock, [&] { return running_ < places_ && waiting_ == 0; });
        --suspectWaiting_;
    } else {
        ++waiting_;
        freed_.wait(lock, [&] { return running_ < places_; });
        --waiting_;
    }
    ++running_;
    return true;
}

void HashSlots::leave() {
    {
        std::lock_guard lock(mutex_);
        --running_;
    }
    // Every waiter looks again: a suspect one may go only once no other waits.
    freed_.notify_all();
}

}  // namespace backend
