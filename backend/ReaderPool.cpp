/*
 * Lends out database connections, the one returned last first, and opens another when none is
 * idle, so acquire does not wait for a lease to end. GiveBack holds the pool weakly: a lease may
 * outlive the pool, and its connection is then just closed.
 */
#include "backend/ReaderPool.h"

#include <algorithm>

namespace backend {

std::shared_ptr<ReaderPool> ReaderPool::create(std::filesystem::path file, std::size_t keep) {
    return std::shared_ptr<ReaderPool>(new ReaderPool(std::move(file), keep));
}

ReaderPool::Lease ReaderPool::acquire() {
    std::unique_ptr<Database> db;
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            db = std::move(idle_.back());
            idle_.pop_back();
        }
    }
    if (!db) {
        // Opened with the mutex released, so other threads can take and return connections
        // meanwhile.
        db = std::make_unique<Database>(file_);
        ++opened_;
    }
    return Lease(db.release(), GiveBack{weak_from_this()});
}

std::size_t ReaderPool::idle() const {
    std::lock_guard lock(mutex_);
    return idle_.size();
}

void ReaderPool::keepAtLeast(std::size_t keep) {
    std::lock_guard lock(mutex_);
    keep_ = std::max(keep_, keep);
}

void ReaderPool::giveBack(std::unique_ptr<Database> db) {
    // A connection still inside a transaction (a stream cut short) would keep its snapshot: closed instead.
    if (!db->atRest()) return;
    std::lock_guard lock(mutex_);
    if (idle_.size() < keep_) idle_.push_back(std::move(db));
}

void ReaderPool::GiveBack::operator()(Database* db) const {
    std::unique_ptr<Database> owned(db);
    if (auto p = pool.lock()) p->giveBack(std::move(owned));
}

}  // namespace backend
