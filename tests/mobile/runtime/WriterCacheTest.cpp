// The writer's page cache is raised for one large transaction only while it lasts, whatever its outcome.
#include "runtime/RuntimeFixture.h"

#include "mobile/db/Transaction.h"
#include "mobile/db/WriterCache.h"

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

}  // namespace FILE_LOCAL
}  // namespace
