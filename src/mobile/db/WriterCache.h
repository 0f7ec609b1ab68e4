#pragma once
// Sizes the writer's page cache for one large transaction (a synchronization group's download) while it lives,
// and gives the extra pages back when it ends. A transaction whose changed pages do not fit the cache writes
// them to the log in its middle and reads them back, work the commit does anyway.
#include "mobile/db/Database.h"

#include <memory>

namespace mobile {

class WriterCache {
public:
    // What a group's download may hold in memory: at most this much while it is applied, none after, the pages and
    // the rows held back to be loaded in key order together. Fixed, not the group's size: a territory ten times
    // larger would otherwise hold ten times the pages. Rows loaded in key order touch few pages at a time, so the
    // pages can give the held rows their share.
    static constexpr int kGroupKiB = 32 * 1024;

    WriterCache(std::shared_ptr<Database> db, int kib);
    ~WriterCache();
    WriterCache(const WriterCache&) = delete;
    WriterCache& operator=(const WriterCache&) = delete;

private:
    std::shared_ptr<Database> db_;
    bool raised_ = false;
};

}  // namespace mobile
