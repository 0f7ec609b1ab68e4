/*
 * Pairs a flag with a condition variable; the flag stays raised until cleared.
 */
#include "mobile/core/Wakeup.h"

namespace mobile {

void Wakeup::raise() {
    {
        std::lock_guard lock(mutex_);
        raised_ = true;
    }
    cv_.notify_all();
}

void Wakeup::clear() {
    std::lock_guard lock(mutex_);
    raised_ = false;
}

bool Wakeup::raised() const {
    std::lock_guard lock(mutex_);
    return raised_;
}

bool Wakeup::waitFor(std::chrono::milliseconds d) {
    std::unique_lock lock(mutex_);
    // The flag is checked before blocking, so an earlier raise is not lost.
    return cv_.wait_for(lock, d, [this] { return raised_; });
}

}  // namespace mobile
