#include "mobile/db/WriterCache.h"

#include "mobile/log/Logger.h"

#include <sqlite3.h>

#include <mutex>

namespace mobile {

namespace {
namespace FILE_LOCAL {

// What SQLite's count of the cache's memory takes beside each page and beyond what its size in KiB holds: a little
// more than it is, so that a cache full of pages, changed or not, is not taken for one that grew.
constexpr std::int64_t kPageRecord = 128;

std::int64_t pragmaInt(Connection& c, const char* pragma) {
    auto s = c.prepare(pragma);
    return s.step() ? s.int64(0) : 0;
}

}  // namespace FILE_LOCAL
}  // namespace

WriterCache::WriterCache(std::shared_ptr<Database> db, int kib, Floor floor) : db_(std::move(db)) {
    std::lock_guard lock(db_->dblock());
    Connection& c = db_->writer();
    const std::int64_t pageSize = FILE_LOCAL::pragmaInt(c, "PRAGMA page_size");
    if (kib > Connection::kStandardCacheKiB || (floor == Floor::None && kib > 0 && kib < Connection::kStandardCacheKiB)) {
        c.setCacheKiB(kib);
        changed_ = true;
    }
    const std::int64_t size = FILE_LOCAL::pragmaInt(c, "PRAGMA cache_size");
    const std::int64_t pages = std::max<std::int64_t>(size < 0 ? -size * 1024 / pageSize : size, 1);
    c.exec("PRAGMA cache_spill=" + std::to_string(pages + pages / kGrowthShare));
    bytes_ = pages * (pageSize + FILE_LOCAL::kPageRecord);
}

WriterCache::~WriterCache() {
    try {
        std::lock_guard lock(db_->dblock());
        Connection& c = db_->writer();
        if (changed_) c.setCacheKiB(Connection::kStandardCacheKiB);
        // Back to spilling at the cache's size.
        c.exec("PRAGMA cache_spill=1");
    } catch (const std::exception& e) {
        // The connection is gone or failing: its cache goes with it.
        MLOG_WARN("the writer's cache was not given back: %@", std::string(e.what()));
    }
}

bool WriterCache::full() const {
    int used = 0, highest = 0;
    sqlite3_db_status(db_->writer().handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
    return used > bytes_;
}

}  // namespace mobile
