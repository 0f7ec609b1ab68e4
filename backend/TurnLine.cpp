/*
 * Keeps a line of networks in three maps that change together: order to network, network to place,
 * and last try to network. mayTake first moves a place the same try holds elsewhere, then
 * refreshes or adds the caller's own, and last walks the line in order to see who holds the turn.
 * Nothing here takes a lock, so calls on one object must not overlap.
 */
#include "backend/TurnLine.h"

namespace backend {

void TurnLine::dropLocked(std::map<std::uint64_t, std::string>::iterator at) {
    const auto place = byNetwork_.find(at->second);
    if (auto tried = byTried_.find(place->second.tried); tried != byTried_.end() && tried->second == at->second)
        byTried_.erase(tried);
    byNetwork_.erase(place);
    byOrder_.erase(at);
}

void TurnLine::followTryLocked(const std::string& network, const std::string& tried) {
    const auto same = byTried_.find(tried);
    if (same == byTried_.end() || same->second == network) return;
    const std::string from = same->second;
    // Copied, because its entry is erased before the place goes in under the new network.
    Place earlier = byNetwork_.at(from);
    if (auto own = byNetwork_.find(network); own != byNetwork_.end()) {
        // Two places of one try: the one that came first stays, as this network's.
        if (own->second.order < earlier.order) {
            dropLocked(byOrder_.find(earlier.order));
            return;
        }
        dropLocked(byOrder_.find(own->second.order));
    }
    byNetwork_.erase(from);
    byOrder_[earlier.order] = network;
    byTried_[tried] = network;
    byNetwork_.emplace(network, std::move(earlier));
}

void TurnLine::setTriedLocked(const std::string& network, Place& place, const std::string& tried) {
    if (place.tried == tried) return;
    if (auto old = byTried_.find(place.tried); old != byTried_.end() && old->second == network) byTried_.erase(old);
    place.tried = tried;
    if (!tried.empty()) byTried_[tried] = network;
}

bool TurnLine::mayTake(const std::string& network, const std::string& tried, bool behind, Time now) {
    if (!tried.empty()) followTryLocked(network, tried);
    if (auto own = byNetwork_.find(network); own != byNetwork_.end()) {
        own->second.lastAsked = now;
        setTriedLocked(network, own->second, tried);
    } else if (byNetwork_.size() < kLength) {
        // With next_ at 5, a place behind gets 2^63 + 5 and so sorts after an ordinary place added
        // later with 6.
        const std::uint64_t order = (behind ? kBehind : 0) + next_++;
        byOrder_.emplace(order, network);
        auto& place = byNetwork_.emplace(network, Place{order, now, {}}).first->second;
        setTriedLocked(network, place, tried);
    }
    // A time ahead of now is a clock set back: that place asked no later than now.
    const auto asked = [now](const Place& p) { return p.lastAsked > now ? now : p.lastAsked; };
    for (auto it = byOrder_.begin(); it != byOrder_.end();) {
        const Place& place = byNetwork_.at(it->second);
        // A place last asked for at 0 s is passed over at 3 s but keeps its order; at 11 s it is
        // dropped.
        if (asked(place) + kPlaceKept < now) {
            const auto gone = it++;
            dropLocked(gone);
            continue;
        }
        if (asked(place) + kTurnHeld >= now) return it->second == network;
        ++it;
    }
    // Reached only by a network without a place, since its own would have ended the walk: nobody
    // lined up still holds the turn.
    return true;
}

void TurnLine::leave(const std::string& network) {
    if (auto own = byNetwork_.find(network); own != byNetwork_.end()) dropLocked(byOrder_.find(own->second.order));
}

}  // namespace backend
