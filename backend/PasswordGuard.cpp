#include "backend/PasswordGuard.h"

#include <arpa/inet.h>

#include <algorithm>

namespace backend {

namespace {
// Every kind in one table, apart by its prefix; a line break ends a user or device name, which holds none.
std::string userKey(const std::string& user) { return "user:" + user; }
std::string deviceKey(const std::string& device) { return "device:" + device; }
std::string addressKey(const std::string& address) { return "addr:" + address; }
std::string pairKey(const std::string& user, const std::string& address) { return "pair:" + user + "\n" + address; }
std::string deviceAtKey(const std::string& device, const std::string& address) { return "dev:" + device + "\n" + address; }

// The network an address is likely one of many in: an IPv4 address's first three bytes, an IPv6 address's first
// half. Anything else stands for itself.
std::string networkOf(const std::string& address) {
    unsigned char bytes[16] = {};
    if (::inet_pton(AF_INET, address.c_str(), bytes) == 1) return "4:" + std::string(reinterpret_cast<char*>(bytes), 3);
    if (::inet_pton(AF_INET6, address.c_str(), bytes) != 1) return "=" + address;
    static const unsigned char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (std::equal(bytes, bytes + 12, mapped)) return "4:" + std::string(reinterpret_cast<char*>(bytes + 12), 3);
    return "6:" + std::string(reinterpret_cast<char*>(bytes), 8);
}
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
        k.address = addressKey(s.address);
        k.own.push_back(pairKey(user, s.address));
    }
    if (!s.device.empty()) {
        k.own.push_back(deviceAtKey(s.device, s.address));
        k.wide.push_back(deviceKey(s.device));
    }
    return k;
}

PasswordGuard::Keys PasswordGuard::countedKeysOf(const std::string& user, const Source& source) {
    Source all = source;
    all.proven = false;
    return keysOf(user, all);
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

PasswordGuard::Verdict PasswordGuard::verdictLocked(const Keys& keys, bool proven, bool likely, Clock::time_point now) const {
    Verdict v;
    for (const auto& key : keys.own) v.lockedFor = std::max(v.lockedFor, lockedForLocked(key, now));
    // Guessed at from everywhere, or guessing from this address: a source that failed here meanwhile has had
    // its guess.
    bool failedHere = false;
    for (const auto& key : keys.own)
        if (countLocked(key, now) > 0) failedHere = true;
    const int addressLock = keys.address.empty() ? 0 : lockedForLocked(keys.address, now);
    if (failedHere) {
        for (const auto& key : keys.wide) v.lockedFor = std::max(v.lockedFor, lockedForLocked(key, now));
        v.lockedFor = std::max(v.lockedFor, addressLock);
    }
    // A likely secret's checks on their way are bounded apart: a guess bears its mark only by chance, and those
    // that do never fill the others' turns. A proven device's goes among the others, ahead of them all anyway.
    const bool apart = likely && !proven;
    const auto onTheirWay = [&](const std::string& key) {
        auto it = failures_.find(key);
        return it == failures_.end() ? 0 : apart ? it->second.likelyInFlight : it->second.inFlight;
    };
    v.addressGuessing = addressLock > 0;
    // The others behind a guessing address are checked one at a time: its guesses at ever new names cost one hash
    // at once, and a user there who guessed nothing still gets a turn.
    if (v.addressGuessing && v.lockedFor == 0 && onTheirWay(keys.address) > 0) v.lockedFor = 1;
    for (const auto& key : keys.wide)
        if (!failedHere && lockedForLocked(key, now) > 0) {
            if (onTheirWay(key) >= kGuessedAtInFlight) v.busy = true;
            if (!apart) v.lined.push_back(key);
        }
    if (likely)
        v.lane = proven ? Lane::Proven : Lane::Likely;
    else if (failedHere || v.addressGuessing)
        v.lane = Lane::Suspect;
    else
        v.lane = proven ? Lane::Proven : Lane::Clean;
    return v;
}

int PasswordGuard::lockedFor(const std::string& user, const Source& source) {
    std::lock_guard lock(mutex_);
    return verdictLocked(keysOf(user, source), source.proven && !source.device.empty(), false, Clock::now()).lockedFor;
}

PasswordGuard::Admission PasswordGuard::admit(const std::string& user, const Source& source, bool likely) {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    const Verdict v = verdictLocked(keysOf(user, source), source.proven && !source.device.empty(), likely, now);
    if (v.lockedFor > 0) return {v.lockedFor, false, v.lane};
    // Every line the check stands in is asked, so that its place in each is kept.
    const std::string place = networkOf(source.address);
    bool first = true;
    for (const auto& key : v.lined) first = firstInLineLocked(key, place, now) && first;
    if (v.busy || !first) return {0, true, v.lane};
    for (const auto& key : v.lined) leaveLineLocked(key, place);
    const Keys counted = countedKeysOf(user, source);
    const auto takeOff = [&](const std::string& key) {
        failedLocked(key, now);
        auto& f = failures_[key];
        ++(v.lane == Lane::Likely ? f.likelyInFlight : f.inFlight);
    };
    for (const auto& key : counted.own) failedLocked(key, now);
    for (const auto& key : counted.wide) takeOff(key);
    if (!counted.address.empty()) takeOff(counted.address);
    return {0, false, v.lane};
}

bool PasswordGuard::firstInLineLocked(const std::string& key, const std::string& source, Clock::time_point now) {
    Line& line = lines_[key];
    auto own = line.bySource.find(source);
    if (own != line.bySource.end()) {
        own->second.lastAsked = now;
    } else if (line.bySource.size() < kLineLength) {
        const std::uint64_t order = line.next++;
        line.byOrder.emplace(order, source);
        own = line.bySource.emplace(source, Line::Place{order, now}).first;
    }
    // Places that stopped asking leave from the front: one that went away holds no turn for long.
    while (!line.byOrder.empty()) {
        auto front = line.bySource.find(line.byOrder.begin()->second);
        if (front->second.lastAsked + kPlaceKept >= now) break;
        line.bySource.erase(front);
        line.byOrder.erase(line.byOrder.begin());
    }
    if (line.byOrder.empty()) {
        lines_.erase(key);
        return true;
    }
    return line.byOrder.begin()->second == source;
}

void PasswordGuard::leaveLineLocked(const std::string& key, const std::string& source) {
    auto it = lines_.find(key);
    if (it == lines_.end()) return;
    Line& line = it->second;
    if (auto own = line.bySource.find(source); own != line.bySource.end()) {
        line.byOrder.erase(own->second.order);
        line.bySource.erase(own);
    }
    if (line.byOrder.empty()) lines_.erase(it);
}

void PasswordGuard::failedLocked(const std::string& key, Clock::time_point now) {
    if (failures_.size() > kMaxEntries) {
        for (auto it = failures_.begin(); it != failures_.end();)
            it = it->second.windowStart + policy_.lockout < now && it->second.lockedUntil < now && it->second.idle()
                     ? failures_.erase(it)
                     : std::next(it);
        // A line outlives no count of its key.
        for (auto it = lines_.begin(); it != lines_.end();) it = failures_.count(it->first) ? std::next(it) : lines_.erase(it);
    }
    auto& f = failures_[key];
    if (f.windowStart + policy_.lockout < now) f = Failures{now, 0, {}, f.inFlight, f.likelyInFlight};
    if (++f.count >= policy_.maxFailures) f.lockedUntil = now + policy_.lockout;
}

void PasswordGuard::takeBackLocked(const std::string& key) {
    auto it = failures_.find(key);
    if (it == failures_.end()) return;
    Failures& f = it->second;
    f.count = std::max(0, f.count - 1);
    if (f.count < policy_.maxFailures) f.lockedUntil = {};
}

void PasswordGuard::endFlightLocked(const Keys& counted, Lane lane) {
    const bool likely = lane == Lane::Likely;
    auto land = [&](const std::string& key) {
        auto it = failures_.find(key);
        if (it == failures_.end()) return;
        int& n = likely ? it->second.likelyInFlight : it->second.inFlight;
        if (n > 0) --n;
    };
    for (const auto& key : counted.wide) land(key);
    if (!counted.address.empty()) land(counted.address);
}

void PasswordGuard::admittedFailed(const std::string& user, const Source& source, Lane lane) {
    std::lock_guard lock(mutex_);
    endFlightLocked(countedKeysOf(user, source), lane);
}

void PasswordGuard::admittedSucceeded(const std::string& user, const Source& source, Lane lane) {
    std::lock_guard lock(mutex_);
    const Keys counted = countedKeysOf(user, source);
    for (const auto& key : counted.wide) takeBackLocked(key);
    if (!counted.address.empty()) takeBackLocked(counted.address);
    endFlightLocked(counted, lane);
    forgiveLocked(user, source);
}

void PasswordGuard::withdrawn(const std::string& user, const Source& source, Lane lane) {
    std::lock_guard lock(mutex_);
    const Keys counted = countedKeysOf(user, source);
    for (const auto& key : counted.own) takeBackLocked(key);
    for (const auto& key : counted.wide) takeBackLocked(key);
    if (!counted.address.empty()) takeBackLocked(counted.address);
    endFlightLocked(counted, lane);
}

void PasswordGuard::failed(const std::string& user, const Source& source) {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    const Keys counted = countedKeysOf(user, source);
    for (const auto& key : counted.own) failedLocked(key, now);
    for (const auto& key : counted.wide) failedLocked(key, now);
    if (!counted.address.empty()) failedLocked(counted.address, now);
}

void PasswordGuard::forgiveLocked(const std::string& user, const Source& source) {
    // What this source got wrong before is forgiven; the wide counts are not, or a device that signs in often
    // would wipe out the count of someone guessing from elsewhere.
    failures_.erase(pairKey(user, source.address));
    if (!source.device.empty()) failures_.erase(deviceAtKey(source.device, source.address));
}

void PasswordGuard::succeeded(const std::string& user, const Source& source) {
    std::lock_guard lock(mutex_);
    forgiveLocked(user, source);
}

}  // namespace backend
