/*
 * Keeps open sockets in one queue per address, with a total count against the capacity. New ones
 * join at the back, where takeNewest takes them, while closeHeldBefore closes from the front.
 * Nothing here locks.
 */
#include "backend/HeldSockets.h"

#include <unistd.h>

namespace backend {

bool HeldSockets::hold(int fd, const std::string& address, Clock::time_point now) {
    if (size_ >= capacity_) return false;
    byAddress_[address].emplace_back(now, fd);
    ++size_;
    return true;
}

std::optional<int> HeldSockets::takeNewest(const std::string& address) {
    auto it = byAddress_.find(address);
    if (it == byAddress_.end()) return std::nullopt;
    // An address's queue is erased once empty, so one that is found has a back. The descriptor is
    // now the caller's to close.
    const int fd = it->second.back().second;
    it->second.pop_back();
    if (it->second.empty()) byAddress_.erase(it);
    --size_;
    return fd;
}

std::size_t HeldSockets::closeHeldBefore(Clock::time_point cutoff) {
    std::size_t closed = 0;
    for (auto it = byAddress_.begin(); it != byAddress_.end();) {
        auto& held = it->second;
        // Stops at the first socket young enough, which relies on hold being given times that
        // never go back. With times 1, 4 and 9, a cutoff of 4 closes only the first.
        while (!held.empty() && held.front().first < cutoff) {
            ::close(held.front().second);
            held.pop_front();
            ++closed;
        }
        it = held.empty() ? byAddress_.erase(it) : std::next(it);
    }
    size_ -= closed;
    return closed;
}

void HeldSockets::closeAll() {
    for (auto& [address, held] : byAddress_)
        for (const auto& socket : held) ::close(socket.second);
    byAddress_.clear();
    size_ = 0;
}

std::size_t HeldSockets::countOf(const std::string& address) const {
    auto it = byAddress_.find(address);
    return it == byAddress_.end() ? 0 : it->second.size();
}

std::vector<std::string> HeldSockets::addresses() const {
    std::vector<std::string> all;
    all.reserve(byAddress_.size());
    for (const auto& entry : byAddress_) all.push_back(entry.first);
    return all;
}

}  // namespace backend
