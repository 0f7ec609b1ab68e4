/*
 * Brackets beginDurable and endDurable with the database's write lock, locked by hand in the
 * constructor and adopted by a guard in finish.
 */
#include "mobile/db/DurableUnit.h"

#include "mobile/db/Database.h"
#include "mobile/log/Logger.h"

#include <mutex>

namespace mobile {

DurableUnit::DurableUnit(std::shared_ptr<Database> db) : db_(std::move(db)) {
    db_->dblock().lock();
    try {
        db_->beginDurable();
    } catch (...) {
        db_->dblock().unlock();
        throw;
    }
}

void DurableUnit::finish() {
    if (!db_) return;
    // Emptied before anything can throw, so a second finish, or the destructor after a failed one,
    // does nothing.
    auto db = std::move(db_);
    db_ = nullptr;
    // The lock goes back however the end goes.
    std::unique_lock held(db->dblock(), std::adopt_lock);
    db->endDurable();
}

DurableUnit::~DurableUnit() {
    if (!db_) return;
    try {
        finish();
    } catch (const std::exception& e) {
        MLOG_ERROR("the commits of a durable unit could not be synced: %@", e.what());
    }
}

}  // namespace mobile
