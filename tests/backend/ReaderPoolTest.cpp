// Read connections of the stand-in's store are kept between requests, but never one left inside a transaction
// (its snapshot would hide what was written since).
#include "backend/ReaderPool.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

TEST(ReaderPool, KeepsConnectionsButNotOnesLeftInATransaction) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "store.sqlite";
    backend::Database writer(file);
    writer.exec("CREATE TABLE t (v INTEGER)");
    auto pool = backend::ReaderPool::create(file, 2);

    sqlite3* first = nullptr;
    {
        auto r = pool->acquire();
        first = r->handle();
    }
    EXPECT_EQ(pool->idle(), 1u);
    {
        auto r = pool->acquire();
        EXPECT_EQ(r->handle(), first) << "the kept connection is used again";
        r->exec("BEGIN");
        auto s = r->prepare("SELECT COUNT(*) FROM t");
        ASSERT_TRUE(s.step());
        EXPECT_EQ(s.integer(0), 0);
    }
    EXPECT_EQ(pool->idle(), 0u) << "left inside its transaction: closed";
    writer.exec("INSERT INTO t VALUES (1)");
    {
        auto r = pool->acquire();
        auto s = r->prepare("SELECT COUNT(*) FROM t");
        ASSERT_TRUE(s.step());
        EXPECT_EQ(s.integer(0), 1);
    }
    // At most `keep` stay open; a lease that outlives its pool just closes.
    auto a = pool->acquire(), b = pool->acquire(), c = pool->acquire();
    a.reset();
    b.reset();
    c.reset();
    EXPECT_EQ(pool->idle(), 2u);
    auto late = pool->acquire();
    pool.reset();
    late.reset();
}

}  // namespace FILE_LOCAL
}  // namespace
