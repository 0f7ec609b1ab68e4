#include "mobile/db/Transaction.h"

#include "mobile/db/Database.h"
#include "mobile/log/Logger.h"

#include <mutex>

namespace mobile {

Transaction::Transaction(std::shared_ptr<Database> db, Inner inner, Nested nested) : db_(std::move(db)) {
    db_->dblock().lock();
    try {
        depth_ = db_->beginLevel(inner == Inner::Join, nested == Nested::Joined);
    } catch (...) {
        db_->dblock().unlock();
        throw;
    }
}

Transaction::Transaction(Transaction&& o) noexcept : db_(std::move(o.db_)), depth_(o.depth_) { o.db_ = nullptr; }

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
    auto db = std::move(db_);
    db_ = nullptr;
    // The lock goes back however the end goes.
    std::unique_lock held(db->dblock(), std::adopt_lock);
    db->endLevel(depth_, commit);
}

}  // namespace mobile
