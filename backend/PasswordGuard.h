#pragma once
// Failed password and activation-code checks, with a short lock-out past a number of them. Every check of a
// secret goes through one guard, so that no way in lets passwords be guessed without count. A check is counted
// as a failure when it is admitted, before its hash: a burst released at once gets no more checks than the
// count allows, the rest are refused unhashed; a right secret takes its count back. Failures are counted by
// source (a user from one address, a device from one address), wide (a user from anywhere, a device id from
// anywhere) and by address whatever user it names. A source past its count is refused unchecked. A wide count
// or an address's count past its limit refuses no one's right secret: while it lasts, each source that failed
// there since is refused unchecked, so that guessing from many places gets one guess a place, and a user who
// guessed nothing, from a place of their own or from an address shared with the guesser, still gets in. An
// address past its count has its other checks go after everyone else's, one at a time. A device that proved the
// user's password before answers only for its own failures from where it is and for its id's wide count. A check
// whose secret bears the mark of one proven right before (`likely`) is counted the same, but goes ahead of the
// others and is held to bounds of its own on the checks on their way, so that the first guesses of many new
// places, which take every turn a guessed-at user has, do not keep the user's own try out. A secret without the
// mark (never proven since the start) cannot be told from a guess: the networks that ask for a guessed-at user's
// turns while all are taken stand in line, a place each (an address's first three bytes, or an IPv6 address's
// first half), and a turn that frees goes to the one that asked first among those still asking. A network that asks
// faster, or from more of its addresses, never goes ahead of the user's: it rejoins the line behind it after each
// turn.
#include "backend/HashSlots.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace backend {

class PasswordGuard {
public:
    struct Policy {
        int maxFailures = 10;
        std::chrono::seconds lockout{60};
    };

    // Where a check comes from. An empty address or device is not counted.
    struct Source {
        std::string address;
        std::string device;
        bool proven = false;  // the device proved this user's password before
    };

    // Where an admitted check waits for its hash: a proven device's first, then a secret that bears the mark of
    // one proven right, then sources with nothing against them, then those that failed lately or come from an
    // address that guesses.
    using Lane = HashSlots::Lane;
    struct Admission {
        int lockedFor = 0;  // seconds; the check is refused and was not counted
        bool busy = false;  // refused too, not counted: enough checks of a guessed-at user or device are on their way
        Lane lane = Lane::Clean;
    };

    void setPolicy(Policy policy);
    // Seconds until the user may try again from this source; 0 when it may now. Counts nothing.
    int lockedFor(const std::string& user, const Source& source);
    // Admits a check, counted as failed from now on, or refuses it (lockedFor > 0) and counts nothing. An admitted
    // check ends in exactly one of failed(), succeeded() or withdrawn(), told the lane it was admitted to.
    Admission admit(const std::string& user, const Source& source, bool likely = false);
    // The admitted check failed: its count stands.
    void admittedFailed(const std::string& user, const Source& source, Lane lane);
    // The admitted check was right: its count is taken back and the source's own failures are forgiven.
    void admittedSucceeded(const std::string& user, const Source& source, Lane lane);
    // The admitted check was never made (turned away before its hash): its count is taken back.
    void withdrawn(const std::string& user, const Source& source, Lane lane);

    // A check that costs no hash, counted after it was made.
    void failed(const std::string& user, const Source& source);
    void succeeded(const std::string& user, const Source& source);

    // Checks of a user or device id guessed at from many places that may be on their way at once from places that
    // guessed nothing: the guesses' first tries take no more of the line for a hash than that, whatever their number.
    static constexpr int kGuessedAtInFlight = 2;
    // Entries kept at most; past it, those that ran out are forgotten (a flood of names or addresses).
    static constexpr std::size_t kMaxEntries = 100000;
    // A place in line is kept while its network asks again within this long (a client told to come back in a
    // second does), and a turn waits no longer for it.
    static constexpr std::chrono::seconds kPlaceKept{5};
    // Places in line for one user or device id at most; past it, a new network is told to come back, unlined.
    static constexpr std::size_t kLineLength = 1024;

private:
    using Clock = std::chrono::steady_clock;
    struct Failures {
        Clock::time_point windowStart{};
        int count = 0;
        Clock::time_point lockedUntil{};
        // Admitted checks not ended (an address's and the wide ones): those whose secret bears a proven one's mark
        // apart from the others.
        int inFlight = 0;
        int likelyInFlight = 0;
        bool idle() const { return inFlight == 0 && likelyInFlight == 0; }
    };
    // The counts a check is held to: those of its source, those wide of it, and its address's.
    struct Keys {
        std::vector<std::string> own, wide;
        std::string address;
    };
    static Keys keysOf(const std::string& user, const Source& source);
    // Every count a check's failure goes to, proven or not: a proven device's failures still count at its user.
    static Keys countedKeysOf(const std::string& user, const Source& source);
    struct Verdict {
        int lockedFor = 0;
        bool busy = false;
        Lane lane = Lane::Clean;
        bool addressGuessing = false;
        std::vector<std::string> lined;  // the wide keys guessed at whose turns the check stands in line for
    };
    Verdict verdictLocked(const Keys& keys, bool proven, bool likely, Clock::time_point now) const;
    int lockedForLocked(const std::string& key, Clock::time_point now) const;
    int countLocked(const std::string& key, Clock::time_point now) const;
    void failedLocked(const std::string& key, Clock::time_point now);
    void takeBackLocked(const std::string& key);
    void endFlightLocked(const Keys& counted, Lane lane);
    void forgiveLocked(const std::string& user, const Source& source);

    // The networks that asked for a guessed-at key's turns while all were taken, in the order they first asked.
    struct Line {
        struct Place {
            std::uint64_t order;
            Clock::time_point lastAsked;
        };
        std::uint64_t next = 0;
        std::map<std::uint64_t, std::string> byOrder;
        std::map<std::string, Place> bySource;
    };
    // Whether `network` may take a free turn of the key now: it asked first among those still asking. Lines it up
    // when it may not (room permitting).
    bool firstInLineLocked(const std::string& key, const std::string& network, Clock::time_point now);
    void leaveLineLocked(const std::string& key, const std::string& network);

    std::mutex mutex_;
    Policy policy_;
    std::map<std::string, Failures> failures_;
    std::map<std::string, Line> lines_;
};

}  // namespace backend
