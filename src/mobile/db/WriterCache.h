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
    // The share of the cache's size it may grow past it by, holding only changed pages, before it spills: the
    // room in which whoever watches full() commits.
    static constexpr int kGrowthShare = 8;

    // Below the everyday cache, `kib` is taken only with Floor::None: a download told to hold no more.
    enum class Floor { Everyday, None };
    WriterCache(std::shared_ptr<Database> db, int kib, Floor floor = Floor::Everyday);
    ~WriterCache();
    WriterCache(const WriterCache&) = delete;
    WriterCache& operator=(const WriterCache&) = delete;

    // Whether the cache holds more pages than its size: it grows only when every page it has is changed (an
    // unchanged one is reused first), so a commit now writes them out before they spill. The caller holds dblock().
    bool full() const;

private:
    std::shared_ptr<Database> db_;
    bool changed_ = false;
    std::int64_t bytes_ = 0;  // the cache's size, with what SQLite keeps beside each page
};

}  // namespace mobile
