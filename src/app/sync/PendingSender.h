#pragma once
// Sends what waits without being asked: while it runs, a connected device hands the user's work to the back end by
// itself. At every check (one as it starts, then kCheck apart, and kSoon after a change is recorded in a package
// database, the connection comes back or the system's network does) it looks, off the main thread, whether
// a package holds something a synchronization would carry; when the middleware connection is up with network and no
// synchronization of the application runs, it submits the pending changes in the submission order and synchronizes the
// change groups of each package that holds work. A change the back end refused and nobody touched since is not sent
// again by itself. Timed by the injectable clock: tests run its waits in virtual time.
#include "foundation/ObserverToken.h"
#include "mobile/core/Clock.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ZSyncController;

namespace mobile {
class Database;
}

class PendingSender : public std::enable_shared_from_this<PendingSender> {
public:
    static constexpr std::chrono::seconds kCheck{60};
    // After a change asked for a check: as long as the batched group requests wait, so that a burst of changes goes
    // in one synchronization.
    static constexpr std::chrono::seconds kSoon{20};
    // The lane the sending runs on (PackageDataWorker::inOrder): one check after another.
    static inline const std::string kLane = "envio-pendientes";

    // `controller`: the application's synchronization controller, whose running synchronization a check waits out
    // (none: nothing to wait for). `clock` null: the process clock.
    static std::shared_ptr<PendingSender> create(std::weak_ptr<ZSyncController> controller = {},
                                                 std::shared_ptr<mobile::Clock> clock = nullptr);
    ~PendingSender();
    PendingSender(const PendingSender&) = delete;
    PendingSender& operator=(const PendingSender&) = delete;

    // Checks at once and every kCheck from then on, and kSoon after the connection or the system's network comes back or a
    // change is recorded in one of the package databases the calling thread works on; started twice, it keeps one schedule.
    void start();
    void stop();
    bool started() const;
    // A change was recorded: the next check comes within kSoon (a check due sooner stays).
    void request();
    // When the next check is due; none while stopped.
    std::optional<mobile::SystemTime> nextCheck() const;

    // One check on the calling thread (the lane runs it): the packages it synchronized ("MIRVO", "CMKT", "JOQ00").
    std::vector<std::string> enviar();

private:
    PendingSender(std::weak_ptr<ZSyncController> controller, std::shared_ptr<mobile::Clock> clock);
    void schedule(mobile::SystemTime when);
    void fire(std::uint64_t generation);

    std::weak_ptr<ZSyncController> controller_;
    std::shared_ptr<mobile::Clock> clock_;
    mutable std::mutex mutex_;
    bool started_ = false;
    std::uint64_t generation_ = 0;
    std::optional<mobile::TimerId> timer_;
    std::optional<mobile::SystemTime> due_;
    foundation::ObserverToken connected_;
    foundation::ObserverToken networkBack_;                                            // the system's network coming back
    std::vector<std::pair<std::weak_ptr<mobile::Database>, std::uint64_t>> recorded_;  // guarded by mutex_
};
