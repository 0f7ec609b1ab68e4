#include "backend/TurnLine.h"

namespace backend {

void TurnLine::dropLocked(std::map<std::uint64_t, std::string>::iterator at) {
    byNetwork_.erase(at->second);
    byOrder_.erase(at);
}

bool TurnLine::mayTake(const std::string& network, bool behind, Time now) {
    if (auto own = byNetwork_.find(network); own != byNetwork_.end()) {
        own->second.lastAsked = now;
    } else if (byNetwork_.size() < kLength) {
        const std::uint64_t order = (behind ? kBehind : 0) + next_++;
        byOrder_.emplace(order, network);
        byNetwork_.emplace(network, Place{order, now});
    }
    // A time ahead of now is a clock set back: that place asked no later than now.
    const auto asked = [now](const Place& p) { return p.lastAsked > now ? now : p.lastAsked; };
    for (auto it = byOrder_.begin(); it != byOrder_.end();) {
        const Place& place = byNetwork_.at(it->second);
        if (asked(place) + kPlaceKept < now) {
            const auto gone = it++;
            dropLocked(gone);
            continue;
        }
        if (asked(place) + kTurnHeld >= now) return it->second == network;
        ++it;
    }
    return true;
}

void TurnLine::leave(const std::string& network) {
    if (auto own = byNetwork_.find(network); own != byNetwork_.end()) dropLocked(byOrder_.find(own->second.order));
}

}  // namespace backend
