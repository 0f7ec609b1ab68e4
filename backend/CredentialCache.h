#pragma once
// Passwords a device proved a short while ago, so that a device that sends its user and password with every
// request costs one password hash per session, not one per request. Only a keyed digest is kept (of device,
// user, password and the stored hash, so that a new password does not match), under a key of this process.
// Checks of the same credential wait for each other: a burst of them costs one hash.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace backend {

class CredentialCache {
public:
    using Clock = std::chrono::steady_clock;

    explicit CredentialCache(std::chrono::seconds lifetime = std::chrono::minutes(10), std::size_t capacity = 10000);

    std::string digest(const std::string& device, const std::string& user, const std::string& password,
                       const std::string& storedHash) const;
    bool fresh(const std::string& digest);
    void remember(const std::string& digest);

    // Held while one credential is checked: a second check of it waits, then finds it fresh or checks it.
    class Turn {
    public:
        Turn(CredentialCache& cache, std::string digest);
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

    private:
        CredentialCache& cache_;
        std::string digest_;
    };

private:
    const std::chrono::seconds lifetime_;
    const std::size_t capacity_;
    unsigned char key_[32];
    std::mutex mutex_;
    std::condition_variable turnDone_;
    std::map<std::string, Clock::time_point> expiry_;
    std::multimap<Clock::time_point, std::string> byExpiry_;  // oldest first, to drop past the capacity
    std::set<std::string> checking_;
};

}  // namespace backend
