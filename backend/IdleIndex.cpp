/*
 * Holds the same connections in three views: one entry per fd, a set per address ordered by last
 * activity, and a set of (count, address) pairs. Size changes pass through countChanged, so the
 * last pair leads to the busiest address and the first element of its set is the idlest
 * connection. Nothing here locks.
 */
#include "backend/IdleIndex.h"

namespace backend {

void IdleIndex::countChanged(const std::string& address, std::size_t before, std::size_t after) {
    // The old count is part of the pair: going from 2 to 3 swaps {2, a} for {3, a}.
    if (before > 0) byCount_.erase({before, address});
    if (after > 0) byCount_.insert({after, address});
}

void IdleIndex::add(int fd, const std::string& address, Clock::time_point lastActive) {
    remove(fd);
    entries_.emplace(fd, Entry{address, lastActive});
    auto& set = byAddress_[address];
    const std::size_t before = set.size();
    set.insert({lastActive, fd});
    countChanged(address, before, set.size());
}

void IdleIndex::touch(int fd, Clock::time_point lastActive) {
    auto it = entries_.find(fd);
    if (it == entries_.end() || it->second.lastActive == lastActive) return;
    auto& set = byAddress_[it->second.address];
    // The set is ordered by time, so the pair goes out under its old time before the entry forgets
    // it.
    set.erase({it->second.lastActive, fd});
    set.insert({lastActive, fd});
    it->second.lastActive = lastActive;
}

void IdleIndex::remove(int fd) {
    auto it = entries_.find(fd);
    if (it == entries_.end()) return;
    auto a = byAddress_.find(it->second.address);
    const std::size_t before = a->second.size();
    a->second.erase({it->second.lastActive, fd});
    countChanged(a->first, before, a->second.size());
    if (a->second.empty()) byAddress_.erase(a);
    entries_.erase(it);
}

std::optional<int> IdleIndex::idlestOfBusiest() const {
    if (byCount_.empty()) return std::nullopt;
    const auto& busiest = byAddress_.at(byCount_.rbegin()->second);
    return busiest.begin()->second;
}

std::size_t IdleIndex::countOf(const std::string& address) const {
    auto a = byAddress_.find(address);
    return a == byAddress_.end() ? 0 : a->second.size();
}

}  // namespace backend
