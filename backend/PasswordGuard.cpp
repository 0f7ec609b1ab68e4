#include "backend/PasswordGuard.h"

#include <algorithm>
#include <vector>

namespace backend {

namespace {
// Every kind in one table, apart by its prefix; a line break ends a user or device name, which holds none.
std::string userKey(const std::string& user) { return "user:" + user; }
std::string addressKey(const std::string& address) { return "addr:" + address; }
std::string pairKey(const std::string& user, const std::string& address) { return "pair:" + user + "\n" + address; }
std::string deviceKey(const std::string& device, const std::string& address) { return "dev:" + device + "\n" + address; }

// The counts a check from this source is held to.
std::vector<std::string> keysOf(const std::string& user, const PasswordGuard::Source& s) {
    // A device that proved the password answers for its own failures only: guesses made elsewhere, at its
    // user or from its address, are not its own.
    if (s.proven && !s.device.empty()) return {deviceKey(s.device, s.address)};
    std::vector<std::string> keys{userKey(user)};
    if (!s.address.empty()) {
        keys.push_back(addressKey(s.address));
        keys.push_back(pairKey(user, s.address));
    }
    if (!s.device.empty()) keys.push_back(deviceKey(s.device, s.address));
    return keys;
}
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

int PasswordGuard::lockedFor(const std::string& user, const Source& source) {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    int wait = 0;
    for (const auto& key : keysOf(user, source)) wait = std::max(wait, lockedForLocked(key, now));
    return wait;
}

void PasswordGuard::failedLocked(const std::string& key, Clock::time_point now) {
    if (failures_.size() > kMaxEntries) {
        for (auto it = failures_.begin(); it != failures_.end();)
            it = it->second.windowStart + policy_.lockout < now && it->second.lockedUntil < now ? failures_.erase(it)
                                                                                                : std::next(it);
    }
    auto& f = failures_[key];
    if (f.windowStart + policy_.lockout < now) f = Failures{now, 0, {}};
    if (++f.count >= policy_.maxFailures) f.lockedUntil = now + policy_.lockout;
}

void PasswordGuard::failed(const std::string& user, const Source& source) {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    // Counted everywhere it could count, proven or not: a proven device's failures still count at its user.
    Source all = source;
    all.proven = false;
    for (const auto& key : keysOf(user, all)) failedLocked(key, now);
}

void PasswordGuard::succeeded(const std::string& user, const Source& source) {
    std::lock_guard lock(mutex_);
    // What this source got wrong before is forgiven; the user's count from everywhere is not, or a device that
    // signs in often would wipe out the count of someone guessing from elsewhere.
    failures_.erase(pairKey(user, source.address));
    if (!source.device.empty()) failures_.erase(deviceKey(source.device, source.address));
}

}  // namespace backend
