// Leads, actions and quotas through the synchronization client against the stand-in over TLS: the package's
// download brings the representative's own actions (with their rows), leads and quotas; the on-demand
// download of another representative's point of sale brings its leads and then their actions; a lead's
// status change is replayed, and refused with the back end's message; quota updates within and beyond the
// plan, and a quota read that counts again.
#include "SyncFixture.h"
#include "support/PdvMarketingLoadRequests.h"

#include "SUP_CMKTACTION.h"
#include "SUP_CMKTACTION_QUOTA_DATA.h"
#include "SUP_CMKTACTION_TYDET_CUST.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_CMKTLEAD_STATUS_CUST.h"
#include "SUP_CMKTLogRecordImpl.h"

#include <map>
#include <set>

using namespace synctest;

namespace {
namespace FILE_LOCAL {

using nlohmann::json;
using Ids = std::set<std::string>;

// A missing, null or non-string column reads as the empty string, so a comparison with an expected
// id or status simply fails to match instead of throwing. A null row is accepted too, since
// contains() is false on it.
std::string text(const json& row, const char* column) {
    return row.contains(column) && row.at(column).is_string() ? row.at(column).get<std::string>() : std::string();
}

// Gives -1 when the row is null or the column is missing or not an integer. The counts and plans
// compared here are not negative, so a missing quota row shows up as a mismatch rather than
// passing for a zero.
int figure(const json& row, const char* column) {
    return row.contains(column) && row.at(column).is_number_integer() ? row.at(column).get<int>() : -1;
}

// Failures with the messages of the log records the object carries when its callback runs.
struct Failures : RecordingHandler {
    // The base class records the event first, so saw() and count() work as with the plain handler.
    // Only leads have their log messages read; another entity that fails is entered with an empty
    // list.
    void onReplayFailure(const std::shared_ptr<mobile::LocalEntity>& e) override {
        RecordingHandler::onReplayFailure(e);
        std::vector<std::string> texts;
        if (auto lead = std::dynamic_pointer_cast<SUP_CMKTLEAD>(e))
            for (const auto& r : lead->getLogRecords()) texts.push_back(r->message().value_or(""));
        // The texts are gathered before the lock is taken, so it covers just the map write. Tests
        // take the same mutex to read the map.
        std::lock_guard lock(mutex);
        // Assigns rather than appends: a second failure of the same object replaces the texts of
        // the first, so a test that refuses one lead twice reads the messages of the latest
        // refusal.
        messages[e->keyText()] = texts;
    }
    std::mutex mutex;
    std::map<std::string, std::vector<std::string>> messages;
};

// Collects one value per object into a set, so order does not matter and equal values collapse:
// several quota rows of one partner give a single entry, which is how a test shows that no other
// partner's row is present.
template <class T, class F>
Ids idsOf(const mobile::ObjectList<T>& list, F field) {
    Ids out;
    for (const auto& o : list) out.insert(field(*o));
    return out;
}

class MarketingEndToEndTest : public ::testing::Test {
protected:
    MarketingEndToEndTest() {
        device.handler = handler;
        // Registered before enrolment and the first synchronization, so the handler is in place
        // for their callbacks. Tests call clear() before the synchronization they examine, to
        // leave earlier events out of their counts.
        device.cmkt->registerCallbackHandler(handler);
        device.enrol();
        cmkt()->subscribe();
        cmkt()->synchronize();
    }

    std::shared_ptr<mobile::sync::PackageClient> cmkt() const { return device.client(device.cmkt); }

    // The back end's rows of an entity whose column holds the value.
    std::vector<nlohmann::json> serverRows(const char* entity, const char* column, const std::string& value) const {
        // The comparison goes through text(), so only string columns can match, and an empty value
        // would also select rows that lack the column.
        std::vector<nlohmann::json> out;
        for (const auto& row : standIn.backend->rows("CMKT", entity))
            if (text(row, column) == value) out.push_back(row);
        return out;
    }
    Ids serverIds(const char* entity, const char* column, const std::string& value, const char* id) const {
        Ids out;
        for (const auto& row : serverRows(entity, column, value)) out.insert(text(row, id));
        return out;
    }
    nlohmann::json serverQuota(const std::string& actionId) const {
        // No row gives a null json. Callers rely on that in two ways: is_object() tells whether
        // the quota exists, and figure() turns the null into -1.
        return standIn.backend->findRow("CMKT", "ACTION_QUOTA_DATA", {{"ACTION_ID", actionId}, {"BU_PARTNER", "REP01"}})
            .value_or(nlohmann::json());
    }
    // No log record on the device says an operation was not supported.
    void expectNoUnsupportedOperation() {
        // Table and column names come from the metadata, and the query runs on the device's own
        // reader, so no DatabaseScope is needed.
        const auto& m = SUP_CMKTLogRecordImpl::metaData();
        auto s = device.cmkt->reader().prepare("SELECT \"" + m.attribute("message")->column() + "\" FROM \"" + m.table() + "\"");
        while (s.step()) EXPECT_EQ(s.text(0).find("Operación no soportada"), std::string::npos) << s.text(0);
    }

    testsupport::TempDir tmp;
    StandIn standIn{tmp / "server", 8};
    Device device{standIn, tmp / "a", kRep01};
    std::shared_ptr<Failures> handler = std::make_shared<Failures>();
};

TEST_F(MarketingEndToEndTest, TheDownloadBringsTheUsersActionsActivationsAndQuotas) {
    // An action counts as the user's through its quota row for REP01, a lead through RESPONSIBLE.
    // The expected sets are read from the back end, and the size checks keep the comparisons below
    // from passing on empty sets.
    const auto ownActions = serverIds("ACTION_QUOTA_DATA", "BU_PARTNER", "REP01", "ACTION_ID");
    const auto ownLeads = serverIds("LEAD", "RESPONSIBLE", "REP01", "LEAD_ID");
    ASSERT_EQ(ownActions.size(), 6u);
    ASSERT_FALSE(ownLeads.empty());

    mobile::DatabaseScope scope(device.cmkt);
    EXPECT_EQ(idsOf(SUP_CMKTACTION::findAll(), [](const SUP_CMKTACTION& a) { return a.ACTION_ID(); }), ownActions);
    EXPECT_EQ(idsOf(SUP_CMKTLEAD::findAll(), [](const SUP_CMKTLEAD& l) { return l.LEAD_ID(); }), ownLeads);
    EXPECT_EQ(idsOf(SUP_CMKTACTION_QUOTA_DATA::findAll(), [](const SUP_CMKTACTION_QUOTA_DATA& q) { return q.BU_PARTNER(); }),
              (Ids{"REP01"}));
    for (const auto& action : SUP_CMKTACTION::findAll()) {
        SCOPED_TRACE(action->ACTION_ID());
        EXPECT_EQ(action->ACTIONPRODDATAs().size(), serverRows("ACTION_PROD_DATA", "ACTION_ID", action->ACTION_ID()).size());
        EXPECT_EQ(action->ACTIONCHORECADATAs().size(),
                  serverRows("ACTION_CHORECA_DATA", "ACTION_ID", action->ACTION_ID()).size());
        EXPECT_EQ(action->ACTIONCOMMENTSDATAs().size(),
                  serverRows("ACTION_COMMENTS_DATA", "ACTION_ID", action->ACTION_ID()).size());
        // Exactly one row per action: the caller's own quota. It is an ASSERT because the next
        // line indexes the list.
        ASSERT_EQ(action->ACTIONQUOTADATAs().size(), 1u);
        // QUOTA_PLAN() is optional, so a plan absent on both sides fails as well: an empty
        // optional does not equal figure()'s -1.
        EXPECT_EQ(action->ACTIONQUOTADATAs()[0]->QUOTA_PLAN(), figure(serverQuota(action->ACTION_ID()), "QUOTA_PLAN"));
    }
    for (const char* status : {"E0001", "E0002", "E0003"})
        EXPECT_TRUE(SUP_CMKTLEAD_STATUS_CUST::findByPrimaryKey(status)) << status;
    EXPECT_EQ(SUP_CMKTACTION_TYDET_CUST::findAll().size(), 4u);
}

// Another representative's point of sale: its download brings the caller's own leads there and their actions,
// never the other representative's leads, and makes no quota row the caller did not have.
TEST_F(MarketingEndToEndTest, AnOnDemandDownloadBringsOnlyTheCallersLeadsOfAPointOfSaleAndThenTheirActions) {
    const std::string point = standIn.demo.firstKeyOfUser[1];
    auto pointLeads = serverRows("LEAD", "BP_NUMBER", point);
    // Two at least: one is handed to REP01, and another must remain with the other representative
    // for the checks at the end to have something to compare.
    ASSERT_GE(pointLeads.size(), 2u);
    // One of its leads is the caller's to work.
    nlohmann::json mine = pointLeads.front();
    mine["RESPONSIBLE"] = "REP01";
    standIn.backend->upsertRows("CMKT", "LEAD", {mine});
    // The lead's OBJ_REF holds the id of its action. Whether REP01 already has a quota for that
    // action depends on the demo data, so the test notes it now and accepts either case later.
    const std::string myAction = text(mine, "OBJ_REF");
    const bool hadQuota = serverQuota(myAction).is_object();
    const auto quotasBefore = standIn.backend->rows("CMKT", "ACTION_QUOTA_DATA");

    // The main package's download of the point of sale has put it into the user's data first.
    standIn.backend->addMembership("REP01", "MIRVO", "PDV_HEAD", {{"PDV_KEY", point}}, "load");
    // Keeps the keys of the three queued requests. The replay callbacks are named by those keys,
    // and they are needed after the block that creates the requests has ended.
    testsupport::PdvMarketingRequests requests;
    {
        mobile::DatabaseScope scope(device.cmkt);
        // The lead was reassigned on the back end after the fixture's synchronization, so the
        // device cannot know it yet. This shows that the leads found later came with the requested
        // download.
        ASSERT_TRUE(SUP_CMKTLEAD::findByPdv(point).empty());
        requests = testsupport::addPdvMarketingLoadRequests(point, "REP01");
    }
    handler->clear();
    // Only the two lead groups are named, so the action request stays queued. The action therefore
    // must still be absent after this step and arrive with the full synchronization below.
    cmkt()->synchronize("SyncGrpLeadLoadCtrl,SyncGrpLead");
    EXPECT_TRUE(handler->saw("replaySuccess:LEAD_LDCTRL:" + std::to_string(requests.leadControl)));
    EXPECT_TRUE(handler->saw("replaySuccess:LEAD:" + std::to_string(requests.lead)));
    EXPECT_EQ(handler->count("replayFailure:"), 0u);
    {
        mobile::DatabaseScope scope(device.cmkt);
        EXPECT_EQ(idsOf(SUP_CMKTLEAD::findByPdv(point), [](const SUP_CMKTLEAD& l) { return l.LEAD_ID(); }),
                  Ids{text(mine, "LEAD_ID")});
        EXPECT_TRUE(SUP_CMKTLEAD::getPendingObjects().empty()) << "the request is gone";
        EXPECT_FALSE(SUP_CMKTACTION::findByPrimaryKey(myAction)) << "waits for the package";
    }

    cmkt()->synchronize();
    EXPECT_TRUE(handler->saw("replaySuccess:ACTION_LDCTRL:" + std::to_string(requests.actionControl)));
    // The handler has not been cleared since before the first step, so this covers failures of
    // both synchronizations.
    EXPECT_EQ(handler->count("replayFailure:"), 0u);
    mobile::DatabaseScope scope(device.cmkt);
    auto action = SUP_CMKTACTION::findByPrimaryKey(myAction);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->ACTIONPRODDATAs().size(), serverRows("ACTION_PROD_DATA", "ACTION_ID", myAction).size());
    // Only the caller's own quota of the action, and only when the caller had one.
    ASSERT_EQ(action->ACTIONQUOTADATAs().size(), hadQuota ? 1u : 0u);
    if (hadQuota) {
        EXPECT_EQ(action->ACTIONQUOTADATAs()[0]->BU_PARTNER(), "REP01");
    }
    EXPECT_EQ(serverQuota(myAction).is_object(), hadQuota);
    // The check above looks at one action and REP01 alone; the total also catches a row created
    // for another partner or action.
    EXPECT_EQ(standIn.backend->rows("CMKT", "ACTION_QUOTA_DATA").size(), quotasBefore.size());
    // The other representative's leads stay theirs.
    for (const auto& lead : pointLeads) {
        // pointLeads was read before the reassignment, so it still names the old representative
        // for this lead. It is skipped because its change was intended.
        if (lead.at("LEAD_ID") == mine.at("LEAD_ID")) continue;
        EXPECT_EQ(text(*standIn.backend->findRow("CMKT", "LEAD", {{"LEAD_ID", lead.at("LEAD_ID")}}), "RESPONSIBLE"),
                  text(lead, "RESPONSIBLE"));
    }
    EXPECT_EQ(device.cmkt->isReplayQueueEmpty(), true);
    expectNoUnsupportedOperation();
}

TEST_F(MarketingEndToEndTest, ALeadsStatusChangeIsReplayedAndRefusedWithTheBackEndsMessage) {
    std::string leadId, actionId;
    std::int64_t key = 0;
    {
        mobile::DatabaseScope scope(device.cmkt);
        // Looks for a lead that is not yet E0003, so that the change is a real one, and whose
        // action is on the device, because its quota is checked afterwards. A lead without a
        // status qualifies too.
        for (const auto& l : SUP_CMKTLEAD::findAll())
            if (l->STATUS() != std::optional<std::string>("E0003") && l->OBJ_REF() &&
                SUP_CMKTACTION::findByPrimaryKey(*l->OBJ_REF())) {
                leadId = l->LEAD_ID();
                actionId = *l->OBJ_REF();
                // Replay callbacks and the handler's message map use the surrogate key, not
                // LEAD_ID.
                key = l->surrogateKey();
                break;
            }
        ASSERT_FALSE(leadId.empty());
        auto lead = SUP_CMKTLEAD::findByPrimaryKey(leadId);
        lead->setSTATUS(std::string("E0003"));
        lead->setLEAD_DESC(std::string("cambiada en el dispositivo"));  // not the device's to change
        lead->CHANGE_LEAD_STATUS();
        lead->submitPending();
    }
    handler->clear();
    cmkt()->synchronize();
    EXPECT_TRUE(handler->saw("replaySuccess:LEAD:" + std::to_string(key)));
    const auto stored = *standIn.backend->findRow("CMKT", "LEAD", {{"LEAD_ID", leadId}});
    EXPECT_EQ(text(stored, "STATUS"), "E0003");
    EXPECT_NE(text(stored, "LEAD_DESC"), "cambiada en el dispositivo");
    // The expected figure is counted from the back end's leads after the change, not derived from
    // the old quota. If two of REP01's leads of the action were E0003 before, three are now, and
    // both the stored quota and the device's copy must say 3.
    int implemented = 0;
    for (const auto& l : serverRows("LEAD", "OBJ_REF", actionId))
        if (text(l, "RESPONSIBLE") == "REP01" && text(l, "STATUS") == "E0003") ++implemented;
    EXPECT_EQ(figure(serverQuota(actionId), "QUOTA_IMPL"), implemented) << "the quota is counted again";
    {
        mobile::DatabaseScope scope(device.cmkt);
        EXPECT_EQ(SUP_CMKTACTION::findByPrimaryKey(actionId)->ACTIONQUOTADATAs()[0]->QUOTA_IMPL(), implemented);
    }

    struct Refusal {
        const char* what;
        const char* status;
        std::string message;
        bool scripted;
    };
    // E0001 is a valid status, so only the scripted failure can refuse it; E0099 is refused by the
    // back end's own check. Both start from the E0003 stored above, which must survive each
    // refusal.
    const Refusal refusals[] = {
        {"a scripted failure", "E0001", "Error del sistema central: activación bloqueada", true},
        {"a status not in the list", "E0099", "Estado de activación no válido: \"E0099\".", false},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        if (r.scripted) standIn.backend->scriptFailure({"update", leadId, "LEAD", r.message, 500, 1});
        {
            mobile::DatabaseScope scope(device.cmkt);
            auto lead = SUP_CMKTLEAD::findByPrimaryKey(leadId);
            lead->setSTATUS(std::string(r.status));
            lead->CHANGE_LEAD_STATUS();
            lead->submitPending();
        }
        handler->clear();
        cmkt()->synchronize();
        EXPECT_TRUE(handler->saw("replayFailure:LEAD:" + std::to_string(key)));
        {
            std::lock_guard lock(handler->mutex);
            // Indexing creates an empty entry if no failure arrived for the key, hence the ASSERT
            // before front().
            const auto& messages = handler->messages[std::to_string(key)];
            ASSERT_FALSE(messages.empty());
            EXPECT_EQ(messages.front(), r.message) << "the newest record first";
        }
        EXPECT_EQ(text(*standIn.backend->findRow("CMKT", "LEAD", {{"LEAD_ID", leadId}}), "STATUS"), "E0003");
        mobile::DatabaseScope scope(device.cmkt);
        // Withdraws the refused change, so the next round does not start with it still pending.
        SUP_CMKTLEAD::findByPrimaryKey(leadId)->cancelPending();
    }
}

TEST_F(MarketingEndToEndTest, QuotaUpdatesWithinThePlanAndAReadThatCountsAgain) {
    std::string actionId;
    int plan = 0, implemented = 0, assigned = 0;
    {
        mobile::DatabaseScope scope(device.cmkt);
        auto action = SUP_CMKTACTION::findAll().at(0);
        actionId = action->ACTION_ID();
        auto quota = action->ACTIONQUOTADATAs().at(0);
        // These starting figures are the reference for the whole test: the refused update must
        // leave the assigned figure as it was, and the final read must bring it back.
        plan = quota->QUOTA_PLAN().value_or(0);
        implemented = quota->QUOTA_IMPL().value_or(0);
        assigned = quota->QUOTA_ASIG().value_or(0);
    }
    struct Case {
        const char* what;
        int assigned;
        bool accepted;
    };
    // Assigned and implemented together may reach the plan but not pass it. With a plan of 10 and
    // 3 implemented, 8 is refused and 7 accepted. The refused case has to come first, because it
    // expects the back end to hold the starting figure, which the accepted one overwrites.
    const Case cases[] = {{"beyond the plan", plan - implemented + 1, false}, {"the whole plan", plan - implemented, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            mobile::DatabaseScope scope(device.cmkt);
            auto quota = SUP_CMKTACTION::findByPrimaryKey(actionId)->ACTIONQUOTADATAs().at(0);
            quota->setQUOTA_ASIG(c.assigned);
            quota->UPDATE_QUOTA();
            quota->submitPending();
        }
        handler->clear();
        cmkt()->synchronize();
        EXPECT_EQ(handler->count("replayFailure:"), c.accepted ? 0u : 1u);
        EXPECT_EQ(figure(serverQuota(actionId), "QUOTA_ASIG"), c.accepted ? c.assigned : assigned);
        EXPECT_EQ(figure(serverQuota(actionId), "QUOTA_PLAN"), plan) << "the plan is the back end's";
        if (!c.accepted) {
            mobile::DatabaseScope scope(device.cmkt);
            SUP_CMKTACTION::findByPrimaryKey(actionId)->ACTIONQUOTADATAs().at(0)->cancelPending();
        }
    }

    // The read counts the caller's assigned leads again.
    {
        mobile::DatabaseScope scope(device.cmkt);
        auto quota = SUP_CMKTACTION::findByPrimaryKey(actionId)->ACTIONQUOTADATAs().at(0);
        quota->setBU_PARTNER("REP01");
        quota->READ_QUOTA();
        quota->submitPending();
    }
    handler->clear();
    cmkt()->synchronize();
    EXPECT_EQ(handler->count("replayFailure:"), 0u);
    EXPECT_GE(handler->count("replaySuccess:"), 1u);
    // The accepted update left plan minus implemented in this column. No lead has changed during
    // the test, so counting the leads again gives the starting figure.
    EXPECT_EQ(figure(serverQuota(actionId), "QUOTA_ASIG"), assigned);
    mobile::DatabaseScope scope(device.cmkt);
    auto quota = SUP_CMKTACTION::findByPrimaryKey(actionId)->ACTIONQUOTADATAs().at(0);
    // The device's row must have left the pending state and carry the recounted figure, not the
    // one it submitted earlier.
    EXPECT_FALSE(quota->isPending());
    EXPECT_EQ(quota->QUOTA_ASIG(), assigned);
}

}  // namespace FILE_LOCAL
}  // namespace
