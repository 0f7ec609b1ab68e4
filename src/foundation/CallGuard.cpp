#include "foundation/CallGuard.h"

#include <algorithm>

namespace foundation {

bool CallGuard::enter() {
    std::lock_guard lock(mutex_);
    if (!open_) return false;
    callers_.push_back(std::this_thread::get_id());
    return true;
}

void CallGuard::leave() {
    {
        std::lock_guard lock(mutex_);
        auto it = std::find(callers_.begin(), callers_.end(), std::this_thread::get_id());
        if (it != callers_.end()) callers_.erase(it);
    }
    idle_.notify_all();
}

void CallGuard::close() {
    std::unique_lock lock(mutex_);
    open_ = false;
    const auto self = std::this_thread::get_id();
    // Calls on this thread are below us on the stack: waiting for them would never end.
    idle_.wait(lock, [&] { return std::all_of(callers_.begin(), callers_.end(), [&](auto id) { return id == self; }); });
}

bool CallGuard::isOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

}  // namespace foundation
