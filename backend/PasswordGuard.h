#pragma once
// Failed password and activation-code checks, with a short lock-out past a number of them. Every check of a
// secret goes through one guard, so that no way in lets passwords be guessed without count. Failures are
// counted by source (a user from one address, a device from one address, an address whatever user it tries)
// and wide (a user from anywhere, a device id from anywhere). A source past its count is refused unchecked. A
// wide count past its limit refuses no one's right secret: while it lasts, each source that failed there since
// is refused unchecked, so that guessing from many places gets one guess a place, and the user with the right
// password from a place of their own still gets in. A device that proved the user's password before answers
// only for its own failures from where it is and for its id's wide count.
#include <chrono>
#include <cstddef>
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

    void setPolicy(Policy policy);
    // Seconds until the user may try again from this source; 0 when it may now.
    int lockedFor(const std::string& user, const Source& source);
    // Whether a check from this source goes after the others for a hash: it failed lately, or its user or device
    // is being guessed at from elsewhere.
    bool suspect(const std::string& user, const Source& source);
    void failed(const std::string& user, const Source& source);
    void succeeded(const std::string& user, const Source& source);

    // Entries kept at most; past it, those that ran out are forgotten (a flood of names or addresses).
    static constexpr std::size_t kMaxEntries = 100000;

private:
    using Clock = std::chrono::steady_clock;
    struct Failures {
        Clock::time_point windowStart{};
        int count = 0;
        Clock::time_point lockedUntil{};
    };
    // The counts a check is held to: those of its source, and those wide of it.
    struct Keys {
        std::vector<std::string> own, wide;
    };
    static Keys keysOf(const std::string& user, const Source& source);
    int lockedForLocked(const std::string& key, Clock::time_point now) const;
    int countLocked(const std::string& key, Clock::time_point now) const;
    void failedLocked(const std::string& key, Clock::time_point now);

    std::mutex mutex_;
    Policy policy_;
    std::map<std::string, Failures> failures_;
};

}  // namespace backend
