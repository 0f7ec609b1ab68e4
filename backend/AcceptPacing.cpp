/*
 * Keeps a bucket of turns per address and tops it up from the time elapsed whenever it is looked
 * at, so no timer is needed. It takes no lock, so callers must not overlap.
 */
#include "backend/AcceptPacing.h"

#include <algorithm>

namespace backend {

void AcceptPacing::refill(Bucket& b, Clock::time_point now) const {
    // An earlier or equal time changes nothing: turns are not taken back and the bucket's time
    // does not go backwards.
    if (now <= b.at) return;
    const double seconds = std::chrono::duration<double>(now - b.at).count();
    b.turns = std::min<double>(burst_, b.turns + seconds * rate_);
    b.at = now;
}

std::optional<AcceptPacing::Clock::time_point> AcceptPacing::reserve(const std::string& address, Clock::time_point now,
                                                                     int maxReserved) {
    auto [it, added] = buckets_.try_emplace(address, Bucket{static_cast<double>(burst_), now});
    Bucket& b = it->second;
    refill(b, now);
    if (b.turns >= 1) {
        b.turns -= 1;
        return now;
    }
    if (b.turns <= -maxReserved) return std::nullopt;
    // At 2 turns a second, a bucket at 0.5 drops to -0.5 and its turn comes in 0.25 s; another at
    // the same moment drops to -1.5 and waits 0.75 s.
    b.turns -= 1;
    // The turn comes once the bucket is back at zero.
    return now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(-b.turns / rate_));
}

bool AcceptPacing::takeNow(const std::string& address, Clock::time_point now) {
    auto [it, added] = buckets_.try_emplace(address, Bucket{static_cast<double>(burst_), now});
    Bucket& b = it->second;
    refill(b, now);
    if (b.turns < 1) return false;
    b.turns -= 1;
    return true;
}

void AcceptPacing::forgetRested(Clock::time_point now) {
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        refill(it->second, now);
        // A full bucket can go without loss, as the address's next try creates it full again.
        it = it->second.turns >= burst_ ? buckets_.erase(it) : std::next(it);
    }
}

}  // namespace backend
