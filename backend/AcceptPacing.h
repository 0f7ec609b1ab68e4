#pragma once
// How fast each address may take waiting connections' places once the connections are at their cap: a burst,
// then a steady rate of turns. A source that reopens what was shed as soon as it is shed gets its later turns
// reserved ahead, each a little later than the one before, so that its churn costs the front a bounded number
// of connections a second whatever it sends; an address that takes no places costs nothing here.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

namespace backend {

class AcceptPacing {
public:
    using Clock = std::chrono::steady_clock;

    AcceptPacing(double turnsPerSecond, int burst)
        : rate_(turnsPerSecond > 0 ? turnsPerSecond : 1), burst_(burst < 1 ? 1 : burst) {}

    // When a new connection of the address may take a place: now, or the time of the turn reserved for it; none
    // when more than `maxReserved` of its turns are reserved already (the connection is not worth keeping).
    std::optional<Clock::time_point> reserve(const std::string& address, Clock::time_point now, int maxReserved);
    // Takes a turn of the address only if one is there now: no turn is reserved ahead.
    bool takeNow(const std::string& address, Clock::time_point now);
    // Forgets the addresses whose turns are all back (a flood of addresses keeps nothing).
    void forgetRested(Clock::time_point now);
    std::size_t addresses() const { return buckets_.size(); }

private:
    struct Bucket {
        double turns;  // below zero: turns reserved ahead
        Clock::time_point at;
    };
    void refill(Bucket& b, Clock::time_point now) const;

    const double rate_;
    const int burst_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace backend
