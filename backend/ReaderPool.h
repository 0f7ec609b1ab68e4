#pragma once
// Read connections to the stand-in's store, kept open between requests: opening a connection (and setting its
// journal mode) for every request cost more than most of the requests themselves. A lease gives its connection
// back when it ends; one left inside a transaction is closed instead, so no reader starts on an old snapshot.
#include "backend/Sqlite.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace backend {

class ReaderPool : public std::enable_shared_from_this<ReaderPool> {
public:
    struct GiveBack {
        std::weak_ptr<ReaderPool> pool;
        void operator()(Database* db) const;
    };
    using Lease = std::unique_ptr<Database, GiveBack>;

    static std::shared_ptr<ReaderPool> create(std::filesystem::path file, std::size_t keep);

    Lease acquire();
    std::size_t idle() const;
    // Keeps at least this many from here on (never fewer than it was made with).
    void keepAtLeast(std::size_t keep);
    // Connections opened since the pool was made: one past those kept is opened anew each time it is needed.
    std::int64_t opened() const { return opened_.load(); }

private:
    ReaderPool(std::filesystem::path file, std::size_t keep) : file_(std::move(file)), keep_(keep) {}
    void giveBack(std::unique_ptr<Database> db);

    const std::filesystem::path file_;
    std::size_t keep_;  // under the mutex
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Database>> idle_;
    std::atomic<std::int64_t> opened_{0};
};

}  // namespace backend
