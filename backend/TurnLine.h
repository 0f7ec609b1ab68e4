#pragma once
// The networks that ask for a guessed-at user's or device id's turns while all are taken, a place each. A free
// turn goes to the first place still asking: the networks that guessed there more than once stand behind all the
// others, and among each the one that asked first goes first. A network that stops asking holds no turn for long,
// so that once the guessing stops the user's next try is checked within kTurnHeld. A place also knows what its
// network tried last: the same secret asked for again from another network is the same try sent again (a user whose
// network changes between tries), and the place goes with it instead of the try standing behind itself.
#include "mobile/core/Clock.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace backend {

class TurnLine {
public:
    using Time = mobile::SystemTime;

    // A place holds the turn while its network asks again within this long: a client told to come back in a
    // second (Retry-After: 1) does within two, on a loaded link too. It is the wait a user's try has once the
    // guessing in front of it has stopped, from whichever networks the user's tries come.
    static constexpr std::chrono::seconds kTurnHeld{2};
    // A place keeps its order while its network asks again within this long: a person who tries again by hand
    // does not lose a place to networks that came later.
    static constexpr std::chrono::seconds kPlaceKept{10};
    // Places at most; past it, a new network is told to come back, unlined.
    static constexpr std::size_t kLength = 1024;

    // Whether `network` may take a free turn now: no place still asking is before its own. Lines it up (room
    // permitting) or keeps its place; `behind`: its network guessed here lately. `tried`: what the check tries, as
    // a text only the back end can make from the secret (empty: nothing to know the try by again).
    bool mayTake(const std::string& network, const std::string& tried, bool behind, Time now);
    void leave(const std::string& network);
    bool empty() const { return byOrder_.empty(); }

private:
    struct Place {
        std::uint64_t order;
        Time lastAsked;
        std::string tried;
    };
    // Orders of the places behind start here: every other place comes before them.
    static constexpr std::uint64_t kBehind = std::uint64_t{1} << 63;
    void dropLocked(std::map<std::uint64_t, std::string>::iterator at);
    // The place of the same try elsewhere becomes this network's, or goes when this network's own is before it.
    void followTryLocked(const std::string& network, const std::string& tried);
    void setTriedLocked(const std::string& network, Place& place, const std::string& tried);

    std::uint64_t next_ = 0;
    std::map<std::uint64_t, std::string> byOrder_;
    std::map<std::string, Place> byNetwork_;
    std::map<std::string, std::string> byTried_;  // each place's last try, to its network
};

}  // namespace backend
