#include "backend/PasswordGuard.h"

#include "backend/NetworkOf.h"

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

namespace {
int secondsUntil(mobile::SystemTime until, mobile::SystemTime now) {
    if (until <= now) return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(until - now).count());
}
}  // namespace

// A window that starts after now is one of a clock set back since: it has run out, or a lock-out would last as
// long as the clock was set back.
bool PasswordGuard::currentLocked(Time windowStart, Time now) const {
    return windowStart <= now && now <= windowStart + policy_.lockout;
}

int PasswordGuard::lockedForLocked(const std::string& key, Time now) const {
    auto it = failures_.find(key);
    if (it == failures_.end()) return 0;
    return std::min(secondsUntil(it->second.lockedUntil, now), static_cast<int>(policy_.lockout.count()));
}

int PasswordGuard::countLocked(const std::string& key, Time now) const {
    auto it = failures_.find(key);
    if (it == failures_.end() || !currentLocked(it->second.windowStart, now)) return 0;
    return it->second.count;
}

std::size_t PasswordGuard::boundOf(Lane lane) { return lane == Lane::Likely ? 1 : lane == Lane::Known ? 2 : 0; }

PasswordGuard::Verdict PasswordGuard::verdictLocked(const Keys& keys, bool proven, bool likely, bool known, Time now) const {
    Verdict v;
    int failedHere = 0;
    Time lastFailedHere{};
    for (const auto& key : keys.own) {
        v.lockedFor = std::max(v.lockedFor, lockedForLocked(key, now));
        if (const int n = countLocked(key, now); n > 0) {
            failedHere = std::max(failedHere, n);
            lastFailedHere = std::max(lastFailedHere, failures_.at(key).lastFailed);
        }
    }
    // Guessed at from everywhere, or guessing from this address: a source that failed here meanwhile has had its
    // guess. One wrong try only pauses it.
    const int addressLock = keys.address.empty() ? 0 : lockedForLocked(keys.address, now);
    const bool typo = failedHere == 1;
    const bool guessedHere = failedHere > 1 || (typo && lastFailedHere + kTypoPause > now && lastFailedHere <= now);
    if (guessedHere) {
        int held = addressLock;
        for (const auto& key : keys.wide) held = std::max(held, lockedForLocked(key, now));
        if (typo) held = std::min(held, secondsUntil(lastFailedHere + kTypoPause, now));
        v.lockedFor = std::max(v.lockedFor, held);
    }
    v.addressGuessing = addressLock > 0;
    if (likely)
        v.lane = proven ? Lane::Proven : Lane::Likely;
    else if (failedHere > 0 || v.addressGuessing)
        v.lane = Lane::Suspect;
    else if (known && !proven)
        v.lane = Lane::Known;
    else
        v.lane = proven ? Lane::Proven : Lane::Clean;
    // A likely secret's checks on their way, and a known network's, are bounded apart: a guess is likely only by
    // chance, one from the user's own network only where others share it, and neither fills the others' turns. A
    // proven device's goes among the others, ahead of them all anyway.
    const std::size_t bound = boundOf(v.lane);
    const auto onTheirWay = [&](const std::string& key) {
        auto it = failures_.find(key);
        return it == failures_.end() ? 0 : it->second.inFlight[bound];
    };
    // The others behind a guessing address are checked one at a time: its guesses at ever new names cost one hash
    // at once, and a user there who guessed nothing still gets a turn.
    if (v.addressGuessing && v.lockedFor == 0 && onTheirWay(keys.address) > 0) v.lockedFor = 1;
    for (const auto& key : keys.wide)
        if (!guessedHere && lockedForLocked(key, now) > 0) {
            if (onTheirWay(key) >= kGuessedAtInFlight) v.busy = true;
            if (bound == 0) v.lined.push_back(key);
        }
    return v;
}

int PasswordGuard::lockedFor(const std::string& user, const Source& source) {
    std::lock_guard lock(mutex_);
    return verdictLocked(keysOf(user, source), source.proven && !source.device.empty(), false, false,
                         mobile::Clock::current().now())
        .lockedFor;
}

PasswordGuard::Admission PasswordGuard::admit(const std::string& user, const Source& source, bool likely, bool known,
                                              const std::string& tried) {
    std::lock_guard lock(mutex_);
    const auto now = mobile::Clock::current().now();
    const std::string network = networkOf(source.address);
    const Verdict v = verdictLocked(keysOf(user, source), source.proven && !source.device.empty(), likely, known, now);
    if (v.lockedFor > 0) return {v.lockedFor, false, v.lane};
    // Every line the check stands in is asked, so that its place in each is kept.
    bool first = true;
    for (const auto& key : v.lined)
        first = lines_[key].mayTake(network, tried, guessedFromLocked(key, network, now), now) && first;
    if (v.busy || !first) return {0, true, v.lane};
    for (const auto& key : v.lined) {
        auto line = lines_.find(key);
        line->second.leave(network);
        if (line->second.empty()) lines_.erase(line);
    }
    const Keys counted = countedKeysOf(user, source);
    const auto takeOff = [&](const std::string& key) {
        failedLocked(key, now);
        auto& f = failures_[key];
        ++f.inFlight[boundOf(v.lane)];
    };
    for (const auto& key : counted.own) failedLocked(key, now);
    for (const auto& key : counted.wide) takeOff(key);
    if (!counted.address.empty()) takeOff(counted.address);
    return {0, false, v.lane};
}

bool PasswordGuard::guessedFromLocked(const std::string& key, const std::string& network, Time now) const {
    auto it = failedFrom_.find(key);
    if (it == failedFrom_.end()) return false;
    auto tally = it->second.find(network);
    return tally != it->second.end() && tally->second.count > 1 && currentLocked(tally->second.last, now);
}

void PasswordGuard::tallyLocked(const Keys& counted, const std::string& network, Time now) {
    for (const auto& key : counted.wide) {
        auto& networks = failedFrom_[key];
        auto [at, added] = networks.try_emplace(network);
        // Bounded as a line is: a network past it counts as one that failed once.
        if (added && networks.size() > TurnLine::kLength) {
            networks.erase(at);
            continue;
        }
        if (!currentLocked(at->second.last, now)) at->second.count = 0;
        ++at->second.count;
        at->second.last = now;
    }
}

void PasswordGuard::sweepLocked(Time now) {
    for (auto it = failures_.begin(); it != failures_.end();)
        it = !currentLocked(it->second.windowStart, now) && it->second.lockedUntil < now && it->second.idle()
                 ? failures_.erase(it)
                 : std::next(it);
    // A line and a key's networks outlive no count of the key.
    for (auto it = lines_.begin(); it != lines_.end();) it = failures_.count(it->first) ? std::next(it) : lines_.erase(it);
    for (auto it = failedFrom_.begin(); it != failedFrom_.end();)
        it = failures_.count(it->first) ? std::next(it) : failedFrom_.erase(it);
}

void PasswordGuard::failedLocked(const std::string& key, Time now) {
    if (failures_.size() > kMaxEntries) sweepLocked(now);
    auto& f = failures_[key];
    if (!currentLocked(f.windowStart, now)) f = Failures{now, 0, {}, {}, f.inFlight};
    f.lastFailed = now;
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
    auto land = [&](const std::string& key) {
        auto it = failures_.find(key);
        if (it == failures_.end()) return;
        int& n = it->second.inFlight[boundOf(lane)];
        if (n > 0) --n;
    };
    for (const auto& key : counted.wide) land(key);
    if (!counted.address.empty()) land(counted.address);
}

void PasswordGuard::admittedFailed(const std::string& user, const Source& source, Lane lane) {
    std::lock_guard lock(mutex_);
    const Keys counted = countedKeysOf(user, source);
    endFlightLocked(counted, lane);
    tallyLocked(counted, networkOf(source.address), mobile::Clock::current().now());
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
    const auto now = mobile::Clock::current().now();
    const Keys counted = countedKeysOf(user, source);
    for (const auto& key : counted.own) failedLocked(key, now);
    for (const auto& key : counted.wide) failedLocked(key, now);
    if (!counted.address.empty()) failedLocked(counted.address, now);
    tallyLocked(counted, networkOf(source.address), now);
}

void PasswordGuard::failedAtAddress(const std::string& user, const Source& source) {
    std::lock_guard lock(mutex_);
    const auto now = mobile::Clock::current().now();
    const Keys counted = countedKeysOf(user, source);
    for (const auto& key : counted.own) failedLocked(key, now);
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
