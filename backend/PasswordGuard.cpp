#include "backend/PasswordGuard.h"

#include <algorithm>

namespace backend {

namespace {
// Every kind in one table, apart by its prefix; a line break ends a user or device name, which holds none.
std::string userKey(const std::string& user) { return "user:" + user; }
std::string deviceKey(const std::string& device) { return "device:" + device; }
std::string addressKey(const std::string& address) { return "addr:" + address; }
std::string pairKey(const std::string& user, const std::string& address) { return "pair:" + user + "\n" + address; }
std::string deviceAtKey(const std::string& device, const std::string& address) { return "dev:" + device + "\n" + address; }
}  // namespace

PasswordGuard::Keys PasswordGuard::keysOf(const std::string& user, const Source& s) {
    Keys k;
    // A device that proved the password answers for its own failures only: guesses made elsewhere, at its
    // user or from its address, are not its own.
    if (s.proven && !s.device.empty()) {
        k.own = {deviceAtKey(s.device, s.address)};
        k.wide = {deviceKey(s.device)};
        return k;
    }
    k.wide.push_back(userKey(user));
    if (!s.address.empty()) {
        k.own.push_back(addressKey(s.address));
        k.own.push_back(pairKey(user, s.address));
    }
    if (!s.device.empty()) {
        k.own.push_back(deviceAtKey(s.device, s.address));
        k.wide.push_back(deviceKey(s.device));
    }
    return k;
}

void PasswordGuard::setPolicy(Policy policy) {
    std::lock_guard lock(mutex_);
    policy_ = policy;
}

int PasswordGuard::lockedForLocked(const std::string& key, Clock::time_point now) const {
    auto it = failures_.find(key);
    if (it == failures_.end() || it->second.lockedUntil <= now) return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(it->second.lockedUntil - now).count());
}

int PasswordGuard::countLocked(const std::string& key, Clock::time_point now) const {
    auto it = failures_.find(key);
    if (it == failures_.end() || it->second.windowStart + policy_.lockout < now) return 0;
    return it->second.count;
}

int PasswordGuard::lockedFor(const std::string& user, const Source& source) {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    const Keys keys = keysOf(user, source);
    int wait = 0;
    for (const auto& key : keys.own) wait = std::max(wait, lockedForLocked(key, now));
    // Guessed at from everywhere: a source that failed here meanwhile has had its guess. The address's count
    // is no failure of this user's.
    bool failedHere = false;
    for (const auto& key : keys.own)
        if (key.rfind("addr:", 0) != 0 && countLocked(key, now) > 0) failedHere = true;
    if (failedHere)
        for (const auto& key : keys.wide) wait = std::max(wait, lockedForLocked(key, now));
    return wait;
}

bool PasswordGuard::suspect(const std::string& user, const Source& source) {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    const Keys keys = keysOf(user, source);
    for (const auto& key : keys.own)
        if (countLocked(key, now) > 0) return true;
    for (const auto& key : keys.wide)
        if (lockedForLocked(key, now) > 0) return true;
    return false;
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
    const Keys keys = keysOf(user, all);
    for (const auto& key : keys.own) failedLocked(key, now);
    for (const auto& key : keys.wide) failedLocked(key, now);
}

void PasswordGuard::succeeded(const std::string& user, const Source& source) {
    std::lock_guard lock(mutex_);
    // What this source got wrong before is forgiven; the wide counts are not, or a device that signs in often
    // would wipe out the count of someone guessing from elsewhere.
    failures_.erase(pairKey(user, source.address));
    if (!source.device.empty()) failures_.erase(deviceAtKey(source.device, source.address));
}

}  // namespace backend
