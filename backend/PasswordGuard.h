#pragma once
// Failed password and activation-code checks, counted per user and per address, with a short lock-out past a
// number of them. Every check of a secret goes through one guard, so that no way in lets passwords be
// guessed without count, and a lock-out earned on one is a lock-out on all.
#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace backend {

class PasswordGuard {
public:
    struct Policy {
        int maxFailures = 10;
        std::chrono::seconds lockout{60};
    };

    void setPolicy(Policy policy);
    // Seconds until the user or the address may try again; 0 when both may now. An empty address is not counted.
    int lockedFor(const std::string& user, const std::string& address);
    void failed(const std::string& user, const std::string& address);
    void succeeded(const std::string& user);

private:
    using Clock = std::chrono::steady_clock;
    struct Failures {
        Clock::time_point windowStart{};
        int count = 0;
        Clock::time_point lockedUntil{};
    };
    int lockedForLocked(const std::string& key, Clock::time_point now) const;
    void failedLocked(const std::string& key, Clock::time_point now);

    std::mutex mutex_;
    Policy policy_;
    std::map<std::string, Failures> failures_;
};

}  // namespace backend
