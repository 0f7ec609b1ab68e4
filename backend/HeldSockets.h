#pragma once
// Accepted sockets past the cap that have no turn of their address's yet, kept unread instead of closed: a source
// that reopens what is closed as soon as it is closed would otherwise have the listener accept and close as fast
// as it can connect, and a newcomer would wait behind that churn in the system's queue. Bounded in number and in
// age; an address's newest goes on first, being the likeliest still wanted.
#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace backend {

class HeldSockets {
public:
    using Clock = std::chrono::steady_clock;

    explicit HeldSockets(std::size_t capacity) : capacity_(capacity) {}
    ~HeldSockets() { closeAll(); }
    HeldSockets(const HeldSockets&) = delete;
    HeldSockets& operator=(const HeldSockets&) = delete;

    // Keeps the socket; false when full (the caller closes it).
    bool hold(int fd, const std::string& address, Clock::time_point now);
    // The address's newest held socket, no longer held; none when it has none.
    std::optional<int> takeNewest(const std::string& address);
    // Closes the sockets held since before `cutoff`; how many.
    std::size_t closeHeldBefore(Clock::time_point cutoff);
    void closeAll();
    std::size_t size() const { return size_; }
    std::size_t countOf(const std::string& address) const;
    // The addresses with sockets held.
    std::vector<std::string> addresses() const;

private:
    const std::size_t capacity_;
    std::size_t size_ = 0;
    std::unordered_map<std::string, std::deque<std::pair<Clock::time_point, int>>> byAddress_;  // oldest first
};

}  // namespace backend
