// The daily resets of the marketing load controls through the synchronization client against the stand-in
// over TLS: queued on the device's marketing database the way the start-up and the resynchronization queue
// them, replayed in one synchronization of the package, and the user's load-control rows gone afterwards.
#include "SyncFixture.h"

#include "SUP_CMKTACTION_LDCTRL.h"
#include "SUP_CMKTLEAD_LDCTRL.h"

using namespace synctest;

namespace {
namespace FILE_LOCAL {

std::int64_t rowsOf(const std::shared_ptr<mobile::Database>& db, const std::string& table, const std::string& user) {
    auto s = db->reader().prepare("SELECT count(*) FROM \"" + table + "\" WHERE \"b\" = ?");
    s.bindText(1, user);
    s.step();
    return s.int64(0);
}

TEST(CmktLoadControlEndToEndTest, TheResetsReplayAndTakeTheUsersLoadControlsOffTheDevice) {
    testsupport::TempDir tmp;
    StandIn standIn{tmp / "server", 4};
    const std::int64_t base = std::int64_t{1} << 60;
    standIn.backend->upsertRows("CMKT", "ACTION_LDCTRL",
                                {{{"surrogateKey", base + 1}, {"ACTION_ID", "ACC0000001"}, {"USERID", "REP01"}},
                                 {{"surrogateKey", base + 2}, {"ACTION_ID", "ACC0000002"}, {"USERID", "REP02"}}});
    standIn.backend->upsertRows("CMKT", "LEAD_LDCTRL",
                                {{{"surrogateKey", base + 3}, {"LEAD_ID", ""}, {"USERID", "REP01"}},
                                 {{"surrogateKey", base + 4}, {"LEAD_ID", ""}, {"USERID", "REP01"}},
                                 {{"surrogateKey", base + 5}, {"LEAD_ID", ""}, {"USERID", "REP02"}}});

    Device device{standIn, tmp / "a", kRep01};
    device.enrol();
    auto cmkt = device.client(device.cmkt);
    cmkt->subscribe();
    cmkt->synchronize();
    ASSERT_EQ(rowsOf(device.cmkt, "cmkt_1_0_action_ldctrl", "REP01"), 1);
    ASSERT_EQ(rowsOf(device.cmkt, "cmkt_1_0_lead_ldctrl", "REP01"), 2);

    std::int64_t action = 0, lead = 0;
    {
        mobile::DatabaseScope scope(device.cmkt);
        auto a = SUP_CMKTACTION_LDCTRL::getInstance();
        a->setUSERID("REP01");
        a->RESET_ACTION_LDCTRL();
        a->submitPending();
        action = a->surrogateKey();
        auto l = SUP_CMKTLEAD_LDCTRL::getInstance();
        l->setUSERID("REP01");
        l->RESET_LEAD_LDCTRL();
        l->submitPending();
        lead = l->surrogateKey();
    }
    device.handler->clear();
    cmkt->synchronize();

    EXPECT_TRUE(device.handler->saw("replaySuccess:ACTION_LDCTRL:" + std::to_string(action)));
    EXPECT_TRUE(device.handler->saw("replaySuccess:LEAD_LDCTRL:" + std::to_string(lead)));
    EXPECT_EQ(device.handler->count("replayFailure:"), 0u);
    EXPECT_TRUE(device.cmkt->isReplayQueueEmpty());
    // Neither the downloaded rows nor the requests stay on the device.
    for (const char* table : {"cmkt_1_0_action_ldctrl", "cmkt_1_0_lead_ldctrl"}) {
        auto s = device.cmkt->reader().prepare(std::string("SELECT count(*) FROM \"") + table + "\"");
        s.step();
        EXPECT_EQ(s.int64(0), 0) << table;
    }
    // The other representative's load controls are not touched.
    EXPECT_EQ(standIn.backend->rows("CMKT", "ACTION_LDCTRL").size(), 1u);
    EXPECT_EQ(standIn.backend->rows("CMKT", "LEAD_LDCTRL").size(), 1u);
}

}  // namespace FILE_LOCAL
}  // namespace
