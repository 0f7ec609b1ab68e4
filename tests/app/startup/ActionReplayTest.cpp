// The follow-up of a confirmed marketing action: the device's own quota rows of the action give way to the
// downloaded figures, whether the runtime reports the action or its quota row; other objects delete nothing.
// End to end, a quota read replayed through the stand-in removes the device rows of its action.
#include "CallbackTestSupport.h"
#include "SUP_CMKTACTION.h"
#include "SUP_CMKTACTION_QUOTA_DATA.h"
#include "SUP_CMKTACTION_QUOTA_DATA_LOCAL.h"
#include "SUP_CMKTLEAD.h"
#include "app/AppTestSupport.h"
#include "app/actions/ActionReplayRules.h"
#include "support/PackageDb.h"
#include "sync/SyncFixture.h"

namespace {
namespace FILE_LOCAL {

using callbacktest::HandlerRig;

// The rows are compared as a list, so the expected values follow the order in which findAll
// returns them.
std::vector<std::string> localRows() {
    std::vector<std::string> out;
    for (const auto& q : SUP_CMKTACTION_QUOTA_DATA_LOCAL::findAll()) out.push_back(q->ACTION_ID() + "/" + q->BU_PARTNER());
    return out;
}

// Writes to the package database in use, so the caller must have it open or in scope.
void addLocal(const std::string& action, const std::string& partner) {
    auto q = SUP_CMKTACTION_QUOTA_DATA_LOCAL::getInstance();
    q->setACTION_ID(action);
    q->setBU_PARTNER(partner);
    q->setQUOTA_ASIG(3);
    q->create();
}

TEST(ActionReplayRules, TheConfirmedActionsDeviceQuotaRowsGo) {
    // Declared before the database so that it is destroyed after it, and the directory is not
    // removed under an open file.
    testsupport::TempDir tmp;
    auto open = testsupport::OpenDb::fresh<SUP_CMKTCMKTDB>(tmp.path());
    HandlerRig rig;
    ActionReplayRules::registerWith(*rig.handler);

    auto deliverAction = [&](std::int64_t key, const std::string& id) {
        return testsupport::deliverRow<SUP_CMKTACTION>(open.db, key, [&](SUP_CMKTACTION& a) {
            a.setACTION_ID(id);
            a.setTYPE_DETAIL("D1");
        });
    };
    auto a1 = deliverAction(1, "A1");
    auto a2 = deliverAction(2, "A2");
    // Tied to A2 twice, by the key 2 under which that action was delivered and by its ACTION_ID.
    auto quotaOfA2 = testsupport::deliverRow<SUP_CMKTACTION_QUOTA_DATA>(open.db, 10, [&](SUP_CMKTACTION_QUOTA_DATA& q) {
        q.setACTIONFK(2);
        q.setACTION_ID("A2");
        q.setBU_PARTNER("REP01");
    });
    // The lead refers to A2, so a rule that deleted rows for any object naming an action would
    // show up as a missing A2 row.
    auto lead = testsupport::deliverRow<SUP_CMKTLEAD>(open.db, 20, [](SUP_CMKTLEAD& l) {
        l.setLEAD_ID("L1");
        l.setOBJ_REF(std::string("A2"));
    });
    for (const auto& [action, partner] :
         {std::pair{"A1", "REP01"}, std::pair{"A1", "REP02"}, std::pair{"A1", "REP03"}, std::pair{"A2", "REP01"}})
        addLocal(action, partner);

    // left is what remains after the replay, and the cases build on each other: four device rows
    // stay four after the lead, become one after A1 and none after the quota row of A2. Their
    // order therefore matters.
    struct Case {
        const char* what;
        std::shared_ptr<mobile::LocalEntity> replayed;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"a lead deletes nothing", lead, {"A1/REP01", "A1/REP02", "A1/REP03", "A2/REP01"}},
        {"the action takes its three rows", a1, {"A2/REP01"}},
        {"the action's quota row takes the rows of its action", quotaOfA2, {}},
        {"an action without rows", a1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps a line logged by an earlier case from satisfying the
        // check.
        apptest::LogCapture log;
        rig.handler->onReplaySuccess(c.replayed);
        EXPECT_EQ(localRows(), c.left);
        if (c.replayed != lead) {
            EXPECT_TRUE(log.contains("ACTION ID A")) << log.text();
        }
    }
    EXPECT_TRUE(rig.notes.names().contains(CallBackNotifications::kReplaySuccess));
}

// Here the handler is not called by hand: the second synchronization has to bring the replay
// result that triggers the rule.
TEST(ActionReplayRules, AQuotaReadReplayedThroughTheStandInRemovesTheDeviceRows) {
    testsupport::TempDir tmp;
    synctest::StandIn standIn(tmp.path() / "server", 8);
    synctest::Device device(standIn, tmp.path() / "device", synctest::kRep01);
    HandlerRig rig;
    ActionReplayRules::registerWith(*rig.handler);
    {
        // The handler is registered with all three package databases in scope, and before the
        // device enrols, so it is in place for the first synchronization.
        mobile::DatabaseScope cmkt(device.cmkt), mirvo(device.mirvo), joq(device.joq);
        rig.handler->registerWith(*device.app);
    }
    device.enrol();
    auto client = device.client(device.cmkt);
    client->subscribe();
    client->synchronize();

    // Only the ids are kept, because the database scope closes before the next synchronization.
    std::string actionId, otherId;
    {
        mobile::DatabaseScope scope(device.cmkt);
        auto actions = SUP_CMKTACTION::findAll();
        // Two actions are needed: one whose device row must go and one whose row must stay.
        ASSERT_GE(actions.size(), 2u);
        actionId = actions[0]->ACTION_ID();
        otherId = actions[1]->ACTION_ID();
        addLocal(actionId, "REP01");
        addLocal(otherId, "REP01");
        auto quota = actions[0]->ACTIONQUOTADATAs().at(0);
        quota->setBU_PARTNER("REP01");
        // The partner is set before the read is recorded, and the read is submitted so that the
        // next synchronization carries it to the server.
        quota->READ_QUOTA();
        quota->submitPending();
    }
    client->synchronize();

    mobile::DatabaseScope scope(device.cmkt);
    EXPECT_TRUE(SUP_CMKTACTION_QUOTA_DATA_LOCAL::findByACTION_ID(actionId).empty());
    EXPECT_EQ(SUP_CMKTACTION_QUOTA_DATA_LOCAL::findByACTION_ID(otherId).size(), 1u) << "another action's rows stay";
    // A row no longer pending shows that the read was really replayed, so the deletion above did
    // not come from some other step.
    EXPECT_FALSE(SUP_CMKTACTION::findByPrimaryKey(actionId)->ACTIONQUOTADATAs().at(0)->isPending());
}

}  // namespace FILE_LOCAL
}  // namespace
