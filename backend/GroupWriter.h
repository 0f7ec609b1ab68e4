#pragma once
// The store's one writer, on a thread of its own. Units of writing queued from any thread run one after another
// in the order they came, the units queued meanwhile in one transaction, each in a savepoint of its own: a unit
// that fails rolls back only itself and only its caller hears of it, and the others' callers are answered once
// the transaction that holds them has committed, never before. Many requests wanting the writer at once then
// share a commit, take their turns in order (none waits behind later ones), and the connection never goes from
// thread to thread. A unit may also be posted without waiting for it (the downloads' marks): its caller hears of
// it on the writer thread once it is committed. The thread runs at a raised priority where the system allows it.
#include "backend/Sqlite.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace backend {

class GroupWriter {
public:
    // A unit's work on the writer connection; true keeps it, false rolls it back. What it throws rolls it back
    // and reaches its caller.
    using Unit = std::function<bool(Database&)>;
    // What a posted unit's caller hears, on the writer thread: null once the unit is committed (or rolled back by
    // itself), else what failed it. It must not wait for the writer; it may post again.
    using Answer = std::function<void(std::exception_ptr)>;

    // `guard` is held for each transaction, so that writes made beside the queue (set-up) take turns with it;
    // `committed` runs on the writer thread after each commit, still under the guard. At most `unitsPerCommit`
    // units share a transaction (the first of them waits for the last), and no more units join one once the
    // weights of those in it reach `weightPerCommit` (0: no bound), so that heavy units leave the writer between
    // them to the requests waiting. `threadName` tells the writers of different stores apart in a profile.
    GroupWriter(Database& db, std::mutex& guard, std::function<void()> committed, std::size_t unitsPerCommit,
                std::size_t weightPerCommit = 0, const char* threadName = "writer");
    // Writes what is queued, then stops.
    ~GroupWriter();
    GroupWriter(const GroupWriter&) = delete;
    GroupWriter& operator=(const GroupWriter&) = delete;

    // Runs the unit and returns once what it kept is committed; throws what the unit threw (it left nothing),
    // or the failure of the commit that was to hold it. Not from a unit (the writer would wait for itself).
    void run(Unit unit);
    // Queues the unit and returns at once; `answer` hears how it ended. `weight`: what it counts towards the bound
    // of a transaction. From a unit's answer too.
    void post(Unit unit, Answer answer, std::size_t weight = 0);
    // Transactions committed so far, and units waiting for their turn.
    std::int64_t commits() const;
    std::size_t queued() const;
    // Processor time the writer's thread has spent on its transactions so far (a load's figures tell by it which
    // writer the work fell on).
    std::chrono::nanoseconds processorTime() const { return std::chrono::nanoseconds(processorNanos_.load()); }

private:
    struct Pending {
        Unit unit;
        Answer answer;
        std::size_t weight = 0;
    };

    void loop();
    // One transaction of the units at the front of the queue.
    void writeGroup();
    // Takes the queue's front, or nothing once it is empty or its weight would pass the bound of the transaction.
    bool take(Pending& out, std::size_t weightSoFar);

    Database& db_;
    std::mutex& guard_;
    const std::function<void()> committed_;
    const std::size_t unitsPerCommit_;
    const std::size_t weightPerCommit_;
    mutable std::mutex mutex_;
    std::condition_variable work_;
    std::deque<Pending> queue_;
    std::int64_t commits_ = 0;
    std::atomic<std::int64_t> processorNanos_{0};
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace backend
