// Read connections of the stand-in's store are kept between requests, but never one left inside a transaction
// (its snapshot would hide what was written since); a served store keeps as many as its requests read at once.
#include "backend/Backend.h"
#include "backend/HttpService.h"
#include "backend/ReaderPool.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>

#include <vector>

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

// Every request that may read at once, as the service lets them in, held at once twice: the second time opens none.
TEST(ReaderPool, AServedStoreKeepsAReaderForEveryRequestItLetsIn) {
    testsupport::TempDir dir;
    backend::Backend server(testsupport::testBackendConfig(dir.path()));
    backend::ServiceOptions options;
    options.maxActiveRequests = 40;
    options.maxActiveLightRequests = 8;
    backend::HttpService service(server, options);
    const auto holdAll = [&] {
        std::vector<backend::ReaderPool::Lease> held;
        for (int i = 0; i < options.maxActiveRequests + options.maxActiveLightRequests; ++i)
            held.push_back(server.synchronization().openReader());
    };
    holdAll();
    const std::int64_t opened = server.storeReadersOpened();
    holdAll();
    EXPECT_EQ(server.storeReadersOpened(), opened);
}

}  // namespace FILE_LOCAL
}  // namespace
