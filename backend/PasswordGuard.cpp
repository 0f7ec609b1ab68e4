#include "backend/PasswordGuard.h"

#include <algorithm>

namespace backend {

namespace {
// Users and addresses in one table, apart by their prefix.
std::string userKey(const std::string& user) { return "user:" + user; }
std::string addressKey(const std::string& address) { return "addr:" + address; }
}  // namespace

void PasswordGuard::setPolicy(Policy policy) {
    std::lock_guard lock(mutex_);
    policy_ = policy;
}

int PasswordGuard::lockedForLocked(const std::string& key, Clock::time_point now) const {
    auto it = failures_.find(key);
    if (it == failures_.end() || it->second.lockedUntil <= now) return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(it->second.lockedUntil - now).count());
}

int PasswordGuard::lockedFor(const std::string& user, const std::string& address) {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    int wait = lockedForLocked(userKey(user), now);
    if (!address.empty()) wait = std::max(wait, lockedForLocked(addressKey(address), now));
    return wait;
}

void PasswordGuard::failedLocked(const std::string& key, Clock::time_point now) {
    if (failures_.size() > 100000) {
        // Forget what has run out, so that a flood of names cannot grow the table without end.
        for (auto it = failures_.begin(); it != failures_.end();)
            it = it->second.windowStart + policy_.lockout < now && it->second.lockedUntil < now ? failures_.erase(it)
                                                                                                : std::next(it);
    }
    auto& f = failures_[key];
    if (f.windowStart + policy_.lockout < now) f = Failures{now, 0, {}};
    if (++f.count >= policy_.maxFailures) f.lockedUntil = now + policy_.lockout;
}

void PasswordGuard::failed(const std::string& user, const std::string& address) {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    failedLocked(userKey(user), now);
    if (!address.empty()) failedLocked(addressKey(address), now);
}

void PasswordGuard::succeeded(const std::string& user) {
    std::lock_guard lock(mutex_);
    failures_.erase(userKey(user));
}

}  // namespace backend
