#pragma once
// Failed password and activation-code checks, with a short lock-out past a number of them. Every check of a
// secret goes through one guard, so that no way in lets passwords be guessed without count. A check is counted
// as a failure when it is admitted, before its hash: a burst released at once gets no more checks than the count
// allows, the rest are refused unhashed; a right secret takes its count back. Failures are counted by source (a
// user from one address, a device from one address), wide (a user from anywhere, a device id from anywhere) and by
// address whatever user it names. A source past its count is refused unchecked. A wide count or an address's
// count past its limit refuses no one's right secret: while it lasts, each source that failed there since is
// refused unchecked, so that guessing from many places gets one guess a place, and a user who guessed nothing,
// from a place of their own or from an address shared with the guesser, still gets in. One wrong try of a source
// holds it only kTypoPause: a user's typo is not a guess. An address past its count has its other checks go
// after everyone else's, one at a time. A device that proved the user's password before answers only for its own
// failures from where it is and for its id's wide count.
// While a user is guessed at, a check from where the user is likely to be goes ahead of the first guesses of new
// places, counted the same but held to bounds of its own on the checks on their way: one whose secret bears the
// mark of one proven right before (`likely`), and one from a network the user proved a secret from lately. Any
// other check cannot be told from a guess: the networks that ask for a guessed-at user's turns while all are
// taken stand in line (TurnLine), a place each (an address's first three bytes, or an IPv6 address's first half);
// those that guessed there more than once stand behind the others, and a network that asks faster, or from more of
// its addresses, never goes ahead of one that asked before it. A user's own tries of one secret are one place,
// whichever network each comes from, so that they never stand behind one another. So a user from a network of its
// own, or from a new one at each try, waits for the networks that asked before it at most, and once the guessing
// stops, for no more than TurnLine::kTurnHeld (2 s) and the guesses still on their way (a hash's time) after its
// next try: the networks that stopped asking hold no turn longer.
#include "backend/HashSlots.h"
#include "backend/TurnLine.h"
#include "mobile/core/Clock.h"

#include <array>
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
    // one proven right, then one from a network the user proved a secret from, then sources with nothing against
    // them, then those that failed lately or come from an address that guesses.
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
    // `likely`: the secret bears the mark of one proven right; `known`: it comes from a network the user proved one
    // from lately; `tried`: what it tries, as the back end alone can tell it (the same secret sent again from
    // another network keeps its place in a line).
    Admission admit(const std::string& user, const Source& source, bool likely = false, bool known = false,
                    const std::string& tried = {});
    // The admitted check failed: its count stands.
    void admittedFailed(const std::string& user, const Source& source, Lane lane);
    // The admitted check was right: its count is taken back and the source's own failures are forgiven.
    void admittedSucceeded(const std::string& user, const Source& source, Lane lane);
    // The admitted check was never made (turned away before its hash): its count is taken back.
    void withdrawn(const std::string& user, const Source& source, Lane lane);

    // A check that costs no hash, counted after it was made.
    void failed(const std::string& user, const Source& source);
    // A refused device credential: it cannot be guessed, so it counts only against the address that sent it, never
    // at the user or the device id, which a stranger who knows the id would otherwise hold.
    void failedAtAddress(const std::string& user, const Source& source);
    void succeeded(const std::string& user, const Source& source);

    // Checks of a user or device id guessed at from many places that may be on their way at once from places that
    // guessed nothing: the guesses' first tries take no more of the line for a hash than that, whatever their number.
    static constexpr int kGuessedAtInFlight = 2;
    // Entries kept at most; past it, those that ran out are forgotten (a flood of names or addresses).
    static constexpr std::size_t kMaxEntries = 100000;
    // What one wrong try holds its source back while the user or device id is guessed at from elsewhere: time to
    // see the answer and type again, and too short to make a second guess from each place worth waiting for.
    static constexpr std::chrono::seconds kTypoPause{2};

private:
    using Time = mobile::SystemTime;
    struct Failures {
        Time windowStart{};
        int count = 0;
        Time lockedUntil{};
        Time lastFailed{};
        // Admitted checks not ended (an address's and the wide ones), by the bound they are held to: the likely
        // and the known lanes' apart from the others.
        std::array<int, 3> inFlight{};
        bool idle() const { return inFlight == std::array<int, 3>{}; }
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
    // Which count of checks on their way a check in the lane goes to.
    static std::size_t boundOf(Lane lane);
    // `likely`: the secret bears a proven one's mark; `known`: it comes from a network the user proved one from.
    Verdict verdictLocked(const Keys& keys, bool proven, bool likely, bool known, Time now) const;
    int lockedForLocked(const std::string& key, Time now) const;
    int countLocked(const std::string& key, Time now) const;
    void failedLocked(const std::string& key, Time now);
    void takeBackLocked(const std::string& key);
    void endFlightLocked(const Keys& counted, Lane lane);
    void forgiveLocked(const std::string& user, const Source& source);

    // The networks a wide key failed from lately, with their failures: those that guessed more than once stand
    // behind in its line.
    struct NetworkTally {
        int count = 0;
        Time last{};
    };
    bool guessedFromLocked(const std::string& key, const std::string& network, Time now) const;
    void tallyLocked(const Keys& counted, const std::string& network, Time now);
    void sweepLocked(Time now);
    bool currentLocked(Time windowStart, Time now) const;

    std::mutex mutex_;
    Policy policy_;
    std::map<std::string, Failures> failures_;
    std::map<std::string, TurnLine> lines_;
    std::map<std::string, std::map<std::string, NetworkTally>> failedFrom_;
};

}  // namespace backend
