// Server-initiated synchronization: a device polls (or waits) for changes of its own data, by group.
#include "BackendFixture.h"

#include <future>

using namespace backendtest;

namespace {
namespace FILE_LOCAL {

TEST(ChangeSignals, PollsSeeChangesOfTheUsersOwnDataOnly) {
    Server server;
    server.loadTestData();
    FakeDevice a(server, "REP01", "pw-01", "code-01");
    // Cursor 0 only fetches a starting point: the seed rows are not reported as changes.
    auto baseline = a.client.pollChanges("MIRVO", 0);
    EXPECT_TRUE(baseline.groups.empty());

    // B1 belongs to REP02, so REP01's poll must stay quiet although the group is one it uses.
    server.backend->upsertRows("MIRVO", "PDV_HEAD", {{{"PDV_KEY", "B1"}, {"NAME", "not yours"}}});
    auto quiet = a.client.pollChanges("MIRVO", baseline.cursor);
    EXPECT_TRUE(quiet.groups.empty());

    // The address reaches REP01 through its head A1, and the front, in a table without a user
    // filter, reaches every user. Both groups are therefore expected, in alphabetical order.
    server.backend->upsertRows("MIRVO", "PDV_ADDRESS", {{{"ADDR_ID", 1}, {"STREET", "Nueva"}}});
    server.backend->upsertRows("MIRVO", "FRENTE_VENTAS_CUST", {{{"CODE", "ZZ"}, {"TEXT", "for everyone"}}});
    auto changed = a.client.pollChanges("MIRVO", quiet.cursor);
    EXPECT_EQ(changed.groups, (std::vector<std::string>{"SyncGrpCustData", "SyncGrpPdvData"}));
    EXPECT_TRUE(a.client.pollChanges("MIRVO", changed.cursor).groups.empty());
    // Asking for some groups only.
    EXPECT_EQ(a.client.pollChanges("MIRVO", quiet.cursor, {"SyncGrpPdvData"}).groups, std::vector<std::string>{"SyncGrpPdvData"});

    // Groups switched on for server-initiated synchronization are the default filter.
    a.sync({"system"}, {}, [](wire::SyncRequest& r) { r.sisSubscriptions = {{"SyncGrpCustData", true, 5, "", ""}}; });
    // The change in SyncGrpPdvData also lies after this cursor, but the group was not switched on
    // and is left out.
    EXPECT_EQ(a.client.pollChanges("MIRVO", quiet.cursor).groups, std::vector<std::string>{"SyncGrpCustData"});
}

TEST(ChangeSignals, ALongPollWakesOnAChange) {
    Server server;
    server.loadTestData();
    FakeDevice a(server, "REP01", "pw-01", "code-01");
    auto cursor = a.client.pollChanges("MIRVO", 0).cursor;
    // The poll may wait 30 seconds, so an answer within the 10 allowed below comes from the change
    // and not from the timeout.
    auto waiting = std::async(std::launch::async, [&] { return a.client.pollChanges("MIRVO", cursor, {}, 30); });
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    server.backend->upsertRows("MIRVO", "PDV_HEAD", {{{"PDV_KEY", "A1"}, {"NAME", "ahora"}}});
    ASSERT_EQ(waiting.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(waiting.get().groups, std::vector<std::string>{"SyncGrpPdvData"});

    // Stopping the server ends a waiting poll at once.
    auto cursor2 = a.client.pollChanges("MIRVO", 0).cursor;
    // A client of its own for the parked poll, logged in as the same device.
    wire::SyncServiceClient second(server.endpoint(), server.trust());
    second.login({a.deviceId, "REP01", {"pw-01"}});
    auto parked = std::async(std::launch::async, [&] { return second.pollChanges("MIRVO", cursor2, {}, 30); });
    EXPECT_EQ(parked.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    // Nothing has changed, so the woken poll answers with no groups.
    server.backend->wakePollers();
    ASSERT_EQ(parked.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(parked.get().groups.empty());
}

}  // namespace FILE_LOCAL
}  // namespace
