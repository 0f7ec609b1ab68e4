// A load's record of where each synchronization's time went on the server: one per answered synchronization,
// none for a refused one or while the stages are not timed, and stages that lie within the request's own time.
#include "BackendFixture.h"
#include "RawClient.h"

#include "backend/SyncStages.h"
#include "mobile/sync/wire/WireError.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace backendtest;

namespace {
namespace FILE_LOCAL {

// Turns the timing on for the test's life and off again, emptying what was kept before.
struct TimedStages {
    TimedStages() {
        backend::SyncStages::takeKept();
        backend::SyncStages::timeFromNowOn(true);
    }
    ~TimedStages() { backend::SyncStages::timeFromNowOn(false); }
};

TEST(SyncStages, EachAnsweredSynchronizationKeepsOneRecordWithinItsTime) {
    Server server;
    server.loadTestData();
    FakeDevice device(server, "REP01", "pw-01", "code-01");
    std::vector<backend::SyncStages::Record> kept;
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
            EXPECT_GE(record.spent[s].count(), 0);
            total += record.spent[s];
        }
        EXPECT_GT(total.count(), 0);
        EXPECT_LE(total, elapsed);
        // The serving thread's own time while it held the place lies within the stages after the place was taken.
        // Not its time runnable: the scheduler credits a wait when the thread runs again, so one that began before
        // the place was taken may be counted inside.
        std::chrono::nanoseconds held{};
        for (std::size_t s = static_cast<std::size_t>(backend::SyncStage::Place) + 1; s < backend::kSyncStages; ++s)
            held += record.spent[s];
        EXPECT_GT(record.held.onProcessor.count(), 0);
        EXPECT_GE(record.held.runnable.count(), 0);
        EXPECT_LE(record.held.onProcessor, held);
    }
}

// The record starts where the front found the request's first bytes: a head or a body that comes late is counted
// in the front's stage that waited for it, not lost before the handler, and the stages still add up to no more than
// the client waited.
TEST(SyncStages, TheFrontsReadOfARequestIsCounted) {
    Server server(false);
    server.loadTestData();
    const FakeDevice device(server, "REP01", "pw-01", "code-01");
    wire::SyncRequest sync;
    sync.package = "MIRVO";
    sync.groups = {"SyncGrpPdvData"};
    const std::string body = sync.toJson().dump();
    const std::string request = httpRequest(
        "POST", "/v1/sync",
        "X-Device-Id: " + device.deviceId + "\r\nAuthorization: " + basicAuthorization("REP01", "pw-01") + "\r\n", body);
    const auto late = std::chrono::milliseconds(150);

    struct Case {
        const char* name;
        std::size_t pause;  // where in the request the client pauses
        backend::SyncStage stage;
    };
    const Case cases[] = {
        {"the head's end comes late", 20, backend::SyncStage::Head},
        {"the body comes late", request.size() - body.size(), backend::SyncStage::Body},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<backend::SyncStages::Record> kept;
        std::chrono::steady_clock::duration elapsed{};
        {
            const TimedStages timed;
            const int fd = connectTo(server.service->port(), 30);
            ASSERT_GE(fd, 0);
            const auto start = std::chrono::steady_clock::now();
            ASSERT_EQ(::send(fd, request.data(), c.pause, MSG_NOSIGNAL), static_cast<ssize_t>(c.pause));
            std::this_thread::sleep_for(late);
            const std::size_t rest = request.size() - c.pause;
            ASSERT_EQ(::send(fd, request.data() + c.pause, rest, MSG_NOSIGNAL), static_cast<ssize_t>(rest));
            std::string answer;
            char buf[4096];
            for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) answer.append(buf, static_cast<std::size_t>(n));
            elapsed = std::chrono::steady_clock::now() - start;
            ::close(fd);
            ASSERT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer.substr(0, 200);
            kept = backend::SyncStages::takeKept();
        }
        ASSERT_EQ(kept.size(), 1u);
        const auto& record = kept.front();
        // The stage starts when the front wakes for the first bytes, which may be a little after they were sent.
        EXPECT_GE(record.spent[static_cast<std::size_t>(c.stage)], late / 2);
        std::chrono::nanoseconds total{};
        for (const auto& spent : record.spent) total += spent;
        EXPECT_LE(total, elapsed);
    }
}

}  // namespace FILE_LOCAL
}  // namespace
