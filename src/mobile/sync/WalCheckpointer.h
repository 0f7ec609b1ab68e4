#pragma once
// Copies a package database's log into its file on a thread of its own, so that a synchronization's commits do not
// wait for it. While a CheckpointsAside lives, the writer's commits leave the log as it is and each group's commit
// asks the checkpointer instead, as the pass's end does. A commit is durable when it returns either way: it is the log, synced by
// the commit, that holds it; the copy into the file only lets the log start again from its beginning.
#include "mobile/db/Database.h"
#include "mobile/db/Statement.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace mobile::sync {

class WalCheckpointer {
public:
    // The process's one checkpointer, started on first use.
    static WalCheckpointer& shared();
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Asks for the database's log to be copied into its file; a request already waiting covers this one.
    void request(const std::shared_ptr<Database>& db);
    // Waits until every request made so far has been served (tests).
    void drain();

private:
    WalCheckpointer();
    void run();
    static void checkpoint(Database& db);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable served_;
    std::deque<std::weak_ptr<Database>> waiting_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

// Automatic checkpoints of the writer off while it lives (a synchronization pass), back as they were after.
class CheckpointsAside {
public:
    explicit CheckpointsAside(std::shared_ptr<Database> db);
    ~CheckpointsAside();
    CheckpointsAside(const CheckpointsAside&) = delete;
    CheckpointsAside& operator=(const CheckpointsAside&) = delete;

private:
    std::shared_ptr<Database> db_;
    int pages_ = -1;  // the writer's automatic checkpoint before; -1: not changed
};

}  // namespace mobile::sync
