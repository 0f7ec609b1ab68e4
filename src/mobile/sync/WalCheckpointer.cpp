/*
 * Runs SQLite passive checkpoints on one background thread: request() queues a weak reference,
 * run() takes them out in order and checkpoint() does the copy. mutex_ guards the queue and both
 * flags; wake_ tells the thread of work or stopping, served_ tells drain() that a request is done.
 * CheckpointsAside zeroes the writer's wal_autocheckpoint under the database's lock, and its
 * destructor puts the number back and queues a last request.
 */
#include "mobile/sync/WalCheckpointer.h"

#include "mobile/log/Logger.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>

namespace mobile::sync {

WalCheckpointer& WalCheckpointer::shared() {
    static WalCheckpointer checkpointer;
    return checkpointer;
}

// thread_ is declared last in the class, so the mutex, conditions, queue and flags exist before
// run() touches them.
WalCheckpointer::WalCheckpointer() : thread_([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        // Stopping does not drop the queue: run() returns only once waiting_ is empty, so the join
        // lasts until the queued copies are done.
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WalCheckpointer::request(const std::shared_ptr<Database>& db) {
    {
        std::lock_guard lock(mutex_);
        // A database being copied has already left the queue, so a request made meanwhile is
        // queued anew and covers commits that copy began too early to take.
        const bool queued =
            std::any_of(waiting_.begin(), waiting_.end(), [&](const std::weak_ptr<Database>& w) { return w.lock() == db; });
        if (!queued) waiting_.push_back(db);
    }
    wake_.notify_one();
}

void WalCheckpointer::drain() {
    std::unique_lock lock(mutex_);
    served_.wait(lock, [this] { return waiting_.empty() && !busy_; });
}

void WalCheckpointer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) return;  // stopping, nothing left
        std::shared_ptr<Database> db = waiting_.front().lock();
        waiting_.pop_front();
        busy_ = true;
        lock.unlock();
        if (db) checkpoint(*db);
        // Let go before the mutex is taken again: this may be the last reference, and the database
        // would then be destroyed here.
        db.reset();
        lock.lock();
        busy_ = false;
        served_.notify_all();
    }
}

void WalCheckpointer::checkpoint(Database& db) {
    try {
        // As a reader: closing, deleting or rekeying the database waits for it, and it holds no write lock, so the
        // writer goes on meanwhile and the copy takes what the log held when it began.
        const Database::ReadInFlight reading(db);
        if (!db.databaseExists()) return;
        int logged = 0, copied = 0;
        const int rc = sqlite3_wal_checkpoint_v2(db.reader().handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY)
            MLOG_WARN("the log of %@ was not copied into its file: %@", db.path().string(), std::string(sqlite3_errstr(rc)));
    } catch (const std::exception& e) {
        MLOG_WARN("the log of a package database was not copied into its file: %@", std::string(e.what()));
    }
}

CheckpointsAside::CheckpointsAside(std::shared_ptr<Database> db) : db_(std::move(db)) {
    std::lock_guard lock(db_->dblock());
    if (!db_->databaseExists()) return;
    auto s = db_->writer().prepare("PRAGMA wal_autocheckpoint");
    const int pages = s.step() ? static_cast<int>(s.int64(0)) : 0;
    s = Statement();
    // Already off, for instance by an outer CheckpointsAside: pages_ stays -1 and the destructor
    // changes and requests nothing.
    if (pages <= 0) return;
    db_->writer().exec("PRAGMA wal_autocheckpoint=0");
    pages_ = pages;
}

CheckpointsAside::~CheckpointsAside() {
    if (pages_ < 0) return;
    try {
        std::lock_guard lock(db_->dblock());
        if (db_->databaseExists()) db_->writer().exec("PRAGMA wal_autocheckpoint=" + std::to_string(pages_));
    } catch (const std::exception& e) {
        // The writer is gone (the database was closed or deleted): a new one starts with the default.
        MLOG_WARN("the writer's automatic checkpoints were not set back: %@", std::string(e.what()));
    }
    WalCheckpointer::shared().request(db_);
}

}  // namespace mobile::sync
