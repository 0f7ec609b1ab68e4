/*
 * Ties one level of a database transaction to an object's life. begin() takes the write lock and
 * opens the level; commit, rollback and the destructor all finish in end(), which closes the level
 * and releases the lock.
 */
#include "mobile/db/Transaction.h"

#include "mobile/db/Database.h"
#include "mobile/log/Logger.h"

#include <mutex>
#include <utility>

namespace mobile {

Transaction::Transaction(std::shared_ptr<Database> db, Inner inner, Nested nested) : db_(db.get()), owner_(std::move(db)) {
    begin(inner == Inner::Join, nested == Nested::Joined);
}

Transaction::Transaction(Database& db, Inner inner, Nested nested) : db_(&db) {
    begin(inner == Inner::Join, nested == Nested::Joined);
}

void Transaction::begin(bool joinInner, bool joinSelf) {
    db_->dblock().lock();
    try {
        depth_ = db_->beginLevel(joinInner, joinSelf);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the lock must be released here.
        db_->dblock().unlock();
        throw;
    }
}

Transaction::Transaction(Transaction&& o) noexcept
    : db_(std::exchange(o.db_, nullptr)), owner_(std::move(o.owner_)), depth_(o.depth_) {}

Transaction::~Transaction() {
    if (!db_) return;
    try {
        end(false);
    } catch (const std::exception& e) {
        MLOG_ERROR("rollback of a package transaction failed: %@", e.what());
    }
}

void Transaction::commit() { end(true); }
void Transaction::rollback() { end(false); }

void Transaction::end(bool commit) {
    if (!db_) return;
    // Cleared before the level ends: even if endLevel throws, the destructor will not end it
    // twice.
    Database* const db = std::exchange(db_, nullptr);
    const std::shared_ptr<Database> owner = std::move(owner_);  // held to the end of the level
    // The lock goes back however the end goes.
    std::unique_lock held(db->dblock(), std::adopt_lock);
    db->endLevel(depth_, commit);
}

}  // namespace mobile
