// A load's record of where each synchronization's time went on the server: one per answered synchronization,
// none for a refused one or while the stages are not timed, and stages that lie within the request's own time.
#include "BackendFixture.h"

#include "backend/SyncStages.h"
#include "mobile/sync/wire/WireError.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace backendtest;

namespace {

// Turns the timing on for the test's life and off again, emptying what was kept before.
struct TimedStages {
    TimedStages() {
        backend::SyncStages::takeKept();
        backend::SyncStages::timeFromNowOn(true);
    }
    ~TimedStages() { backend::SyncStages::timeFromNowOn(false); }
};

}  // namespace

TEST(SyncStages, EachAnsweredSynchronizationKeepsOneRecordWithinItsTime) {
    Server server;
    server.loadTestData();
    FakeDevice device(server, "REP01", "pw-01", "code-01");
    std::vector<backend::SyncStages::Spent> kept;
    std::chrono::steady_clock::duration elapsed{};
    {
        const TimedStages timed;
        const auto start = std::chrono::steady_clock::now();
        device.sync({"SyncGrpPdvData"});
        device.sync({"SyncGrpPdvData"}, {record(1, "PDV_HEAD", "update", {{"PDV_KEY", "A1"}, {"NAME", "Bar Uno bis"}})});
        EXPECT_THROW(device.sync({"NoSuchGroup"}), wire::ServerError);
        elapsed = std::chrono::steady_clock::now() - start;
        kept = backend::SyncStages::takeKept();
    }
    device.sync({"SyncGrpPdvData"});  // no longer timed
    EXPECT_TRUE(backend::SyncStages::takeKept().empty());

    ASSERT_EQ(kept.size(), 2u);
    for (const auto& record : kept) {
        std::chrono::nanoseconds total{};
        for (std::size_t s = 0; s < backend::kSyncStages; ++s) {
            SCOPED_TRACE(s);
            EXPECT_GE(record[s].count(), 0);
            total += record[s];
        }
        EXPECT_GT(total.count(), 0);
        EXPECT_LE(total, elapsed);
    }
}
