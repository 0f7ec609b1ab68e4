#pragma once
// Server-initiated synchronization of one package: at each enabled group's interval the client asks the
// server which of those groups changed for its user and synchronizes them (when the callback handler agrees
// to the request, status 8). Timed by mobile::Clock, so tests run it in virtual time.
#include "mobile/core/Clock.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace mobile::sync {

class PackageClient;

class ServerInitiatedSync {
public:
    explicit ServerInitiatedSync(std::weak_ptr<PackageClient> client) : client_(std::move(client)) {}
    ~ServerInitiatedSync();

    // Starts polling; when it runs already, works the next poll out again from the current settings.
    void start();
    void stop();
    bool started() const;

    // When no group is enabled the settings are looked at again after this long.
    static constexpr std::chrono::minutes kIdleCheck{5};

private:
    void scheduleNext();
    void tick(std::uint64_t generation);

    std::weak_ptr<PackageClient> client_;
    mutable std::mutex mutex_;
    bool started_ = false;
    std::uint64_t generation_ = 0;
    TimerId timer_ = 0;
    std::shared_ptr<Clock> clock_;
    std::map<std::string, SystemTime> lastCheck_;
};

}  // namespace mobile::sync
