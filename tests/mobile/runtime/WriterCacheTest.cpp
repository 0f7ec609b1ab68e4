// The writer's page cache is raised for one large transaction only while it lasts, whatever its outcome.
#include "runtime/RuntimeFixture.h"

#include "mobile/db/Transaction.h"
#include "mobile/db/WriterCache.h"

#include "SUP_JOQ00JOQ00DB.h"

#include <sqlite3.h>

namespace {
namespace FILE_LOCAL {

// Read afresh each time: the pragma's value is fixed when it is prepared.
std::int64_t writerCacheKiB(mobile::Database& db) {
    std::lock_guard lock(db.dblock());
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db.writer().handle(), "PRAGMA cache_size", -1, &s, nullptr);
    std::int64_t kib = sqlite3_step(s) == SQLITE_ROW ? -sqlite3_column_int64(s, 0) : 0;
    sqlite3_finalize(s);
    return kib;
}

TEST_F(RuntimeTest, TheWritersCacheIsRaisedOnlyWhileItsTransactionLasts) {
    constexpr std::int64_t standard = mobile::Connection::kStandardCacheKiB;
    struct Case {
        const char* name;
        int asked;
        std::int64_t during;
        bool commits;
    };
    const std::vector<Case> cases = {
        {"raised for a transaction that commits", 64 * 1024, 64 * 1024, true},
        {"given back after one that is rolled back", 64 * 1024, 64 * 1024, false},
        {"never lowered below the everyday cache", 1024, standard, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(writerCacheKiB(*db), standard);
        {
            mobile::WriterCache cache(db, c.asked);
            mobile::Transaction tx(db);
            EXPECT_EQ(writerCacheKiB(*db), c.during);
            db->writer().exec("INSERT INTO tst_1_0_keygenerator VALUES (1, 2, 1, 'cache', 9)");
            if (c.commits) tx.commit();
        }
        EXPECT_EQ(writerCacheKiB(*db), standard);
        std::lock_guard lock(db->dblock());
        db->writer().exec("DELETE FROM tst_1_0_keygenerator WHERE remote_id = 'cache'");
    }
}

// Pages the writer spilled since the last call.
int spills(mobile::Database& db) {
    int current = 0, highest = 0;
    sqlite3_db_status(db.writer().handle(), SQLITE_DBSTATUS_CACHE_SPILL, &current, &highest, 1);
    return current;
}

// Written in pieces whenever full() says so, a fill many times the cache spills no page; and a cache that only reads,
// full of pages, is not taken for one that grew (each piece would then be a few rows). Both page sizes the packages use.
TEST_F(RuntimeTest, AFullCacheIsToldBeforeItSpillsAndNotByPagesOnlyRead) {
    struct Case {
        const char* name;
        std::shared_ptr<mobile::Database> db;
    };
    const Case cases[] = {
        {"large pages", db},
        {"small pages", SUP_JOQ00JOQ00DB::newInstance(tmp / "joq")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.db->createDatabase();
        {
            std::lock_guard lock(c.db->dblock());
            c.db->writer().exec("CREATE TABLE fill_rows (k INTEGER PRIMARY KEY, v TEXT)");
        }
        mobile::WriterCache cache(c.db, 1024, mobile::WriterCache::Floor::None);
        mobile::Transaction tx(c.db);
        spills(*c.db);
        auto insert = c.db->writer().prepare("INSERT INTO fill_rows VALUES (?, ?)");
        const std::string text(300, 'x');
        int pieces = 0;
        for (int k = 0; k < 40000; ++k) {
            insert.reset();
            insert.bindInt64(1, (k * 7919) % 40000);  // scattered, as keys of the back end's come
            insert.bindText(2, text);
            insert.run();
            if (cache.full()) {
                c.db->commitPiece();
                ++pieces;
                EXPECT_FALSE(cache.full());
            }
        }
        EXPECT_GT(pieces, 0);
        EXPECT_EQ(spills(*c.db), 0);
        insert = mobile::Statement();
        tx.commit();
        // Every page read, none changed.
        std::lock_guard lock(c.db->dblock());
        auto read = c.db->writer().prepare("SELECT SUM(length(v)) FROM fill_rows");
        ASSERT_TRUE(read.step());
        EXPECT_FALSE(cache.full());
    }
}

}  // namespace FILE_LOCAL
}  // namespace
