#pragma once
// The connections waiting at the front, by address and by when each last received: the idlest connection of the
// address that holds most of them is found, and every change is made, in logarithmic time, so that a crowd of
// connections past the cap costs the front no scan of the others.
#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace backend {

class IdleIndex {
public:
    using Clock = std::chrono::steady_clock;

    void add(int fd, const std::string& address, Clock::time_point lastActive);
    // The connection received at `lastActive`; nothing for one not in the index.
    void touch(int fd, Clock::time_point lastActive);
    void remove(int fd);
    // The connection that went longest without a byte among those of the address with most; none when empty.
    std::optional<int> idlestOfBusiest() const;
    std::size_t size() const { return entries_.size(); }
    // Connections of one address in the index.
    std::size_t countOf(const std::string& address) const;

private:
    struct Entry {
        std::string address;
        Clock::time_point lastActive;
    };
    using ByIdleness = std::set<std::pair<Clock::time_point, int>>;
    void countChanged(const std::string& address, std::size_t before, std::size_t after);

    std::unordered_map<int, Entry> entries_;
    std::map<std::string, ByIdleness> byAddress_;
    std::set<std::pair<std::size_t, std::string>> byCount_;  // the busiest last
};

}  // namespace backend
