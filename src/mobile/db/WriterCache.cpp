#include "mobile/db/WriterCache.h"

#include "mobile/log/Logger.h"

#include <mutex>

namespace mobile {

WriterCache::WriterCache(std::shared_ptr<Database> db, int kib) : db_(std::move(db)) {
    if (kib <= Connection::kStandardCacheKiB) return;
    std::lock_guard lock(db_->dblock());
    db_->writer().setCacheKiB(kib);
    raised_ = true;
}

WriterCache::~WriterCache() {
    if (!raised_) return;
    try {
        std::lock_guard lock(db_->dblock());
        db_->writer().setCacheKiB(Connection::kStandardCacheKiB);
    } catch (const std::exception& e) {
        // The connection is gone or failing: its cache goes with it.
        MLOG_WARN("the writer's cache was not given back: %@", std::string(e.what()));
    }
}

}  // namespace mobile
