// What the marketing classes record when the device works on them: the lead's load request and status change
// (header, read-backs, last operation), the quota's READ_QUOTA and plain updates, the refusals of each class,
// the action's child lists loaded once, and the device-side quota's key rules.
#include "packages/marketing/MarketingFixture.h"

#include "mobile/core/PersistenceError.h"

#include <functional>

namespace {
namespace FILE_LOCAL {

// The operation header as stored, nullopt when the entity carries none. The tests compare the
// whole JSON text, so the order of the parameters and the quoting of strings against numbers count
// too.
std::optional<std::string> header(mobile::ChangeableEntity& e) { return e.cvpOperation().value(); }

class MarketingOperationTest : public MarketingTest {};

// Follows one load request from a new object through a second change. The request is itself a
// created lead whose header carries the parameters, and the two read-back methods return them one
// by one.
TEST_F(MarketingOperationTest, LeadLoadRequestKeepsItsHeaderThroughAnUpdate) {
    auto request = SUP_CMKTLEAD::getInstance();
    EXPECT_EQ(request->LOAD_LEAD_BY_PDVIM_BP_NUMBER(), std::nullopt);
    request->LOAD_LEAD_BY_PDV(365, "0001000123");

    EXPECT_TRUE(request->isCreated());
    EXPECT_EQ(request->getLastOperation(), "LOAD_LEAD_BY_PDV");
    EXPECT_EQ(header(*request),
              R"({"cvp_name":"LOAD_LEAD_BY_PDV","cvp_params":{"IM_HIST_DEPTH":365,"IM_BP_NUMBER":"0001000123"}})");
    EXPECT_EQ(request->LOAD_LEAD_BY_PDVIM_HIST_DEPTH(), 365);
    EXPECT_EQ(request->LOAD_LEAD_BY_PDVIM_BP_NUMBER(), "0001000123");
    EXPECT_TRUE(SUP_CMKTLEAD::findByPdv("0001000123").empty()) << "the request carries no point of sale of its own";

    request->setLEAD_DESC(std::string("petición"));
    // Updating a row that still waits as created must not turn it into an updated one: it stays
    // created and its last operation stays LOAD_LEAD_BY_PDV, where a delivered lead would report
    // "update". The lead is then found again by its key, so the stored row is what gets checked.
    request->update();
    auto again = SUP_CMKTLEAD::find(request->surrogateKey());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isCreated());
    EXPECT_EQ(again->getLastOperation(), "LOAD_LEAD_BY_PDV");
    EXPECT_EQ(again->LOAD_LEAD_BY_PDVIM_BP_NUMBER(), "0001000123");

    // A null depth reads back as null and not as 0, and does not disturb the number passed next to
    // it.
    auto depthless = SUP_CMKTLEAD::getInstance();
    depthless->LOAD_LEAD_BY_PDV(std::nullopt, "0001000124");
    EXPECT_EQ(depthless->LOAD_LEAD_BY_PDVIM_HIST_DEPTH(), std::nullopt);
    EXPECT_EQ(depthless->LOAD_LEAD_BY_PDVIM_BP_NUMBER(), "0001000124");
}

// CHANGE_LEAD_STATUS takes no argument: the new status is set on the lead first and then recorded
// as an ordinary update. Hence there is no header, and both read-backs of the load request are
// null.
TEST_F(MarketingOperationTest, LeadStatusChangeIsAPlainUpdate) {
    deliverLead({7, "L1", "P1", "E0002", "Tercio 33 cl", "A1", "2026-01-01", "2026-12-31"});
    auto lead = SUP_CMKTLEAD::findByPrimaryKey("L1");
    EXPECT_EQ(lead->getLastOperation(), "");
    lead->setSTATUS(std::string("E0003"));
    lead->CHANGE_LEAD_STATUS();

    auto pending = SUP_CMKTLEAD::getPendingObjects();
    // An ASSERT, because the lines below index pending[0].
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0]->pendingChange(), u'U');
    EXPECT_EQ(pending[0]->getLastOperation(), "update");
    EXPECT_EQ(header(*pending[0]), std::nullopt);
    EXPECT_EQ(pending[0]->LOAD_LEAD_BY_PDVIM_HIST_DEPTH(), std::nullopt);
    EXPECT_EQ(pending[0]->LOAD_LEAD_BY_PDVIM_BP_NUMBER(), std::nullopt);
    EXPECT_EQ(leadIds(SUP_CMKTLEAD::findByStatus(std::string("E0003"))), (std::vector<std::string>{"L1"}));
    // The delivered values are kept beside the change: the finder above already sees E0003 while
    // the download state still holds E0002.
    ASSERT_TRUE(pending[0]->getDownloadState());
    EXPECT_EQ(pending[0]->getDownloadState()->STATUS(), "E0002");
}

// Each call must throw before it leaves a trace, which means no pending row in any of the three
// classes and no row added to or removed from the two tables counted at the end.
TEST_F(MarketingOperationTest, GenericOperationsThatEachClassRefuses) {
    auto action = deliverAction(1, "A1");
    deliverQuota(50, *action);
    deliverLead({7, "L1", "P1", "E0002", "x", "A1", std::nullopt, std::nullopt});
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"lead create", [] { SUP_CMKTLEAD::getInstance()->create(); }},
        {"lead delete", [] { SUP_CMKTLEAD::findByPrimaryKey("L1")->delete_(); }},
        {"action create", [] { SUP_CMKTACTION::getInstance()->create(); }},
        {"action update", [] { SUP_CMKTACTION::find(1)->update(); }},
        {"action delete", [] { SUP_CMKTACTION::find(1)->delete_(); }},
        {"quota create", [] { SUP_CMKTACTION_QUOTA_DATA::getInstance()->create(); }},
        {"quota save of a new row", [] { SUP_CMKTACTION_QUOTA_DATA::getInstance()->save(); }},
        {"quota delete", [] { SUP_CMKTACTION_QUOTA_DATA::find(50)->delete_(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(c.run(), mobile::UnsupportedOperationError);
        // Checked inside the loop, so a pending row left behind is first reported under the call
        // that made it.
        EXPECT_TRUE(SUP_CMKTLEAD::getPendingObjects().empty());
        EXPECT_TRUE(SUP_CMKTACTION::getPendingObjects().empty());
        EXPECT_TRUE(SUP_CMKTACTION_QUOTA_DATA::getPendingObjects().empty());
    }
    // Counted in the tables themselves, past the condition the finders put on the rows they
    // return.
    EXPECT_EQ(count(R"(SELECT count(*) FROM "cmkt_1_0_action")"), 1);
    EXPECT_EQ(count(R"(SELECT count(*) FROM "cmkt_1_0_action_quota_data")"), 1);
}

// A delivered action has an empty last operation and a null read-back. The request is a new object
// of the same class and, unlike the lead's, takes one parameter and no depth.
TEST_F(MarketingOperationTest, ActionLoadRequestAndItsReadBack) {
    auto delivered = deliverAction(1, "A1");
    EXPECT_EQ(delivered->getLastOperation(), "");
    EXPECT_EQ(delivered->LOAD_ACTION_BY_PDVIM_BP_NUMBER(), std::nullopt);

    auto request = SUP_CMKTACTION::getInstance();
    request->LOAD_ACTION_BY_PDV("0001000123");
    EXPECT_TRUE(request->isCreated());
    EXPECT_EQ(request->getLastOperation(), "LOAD_ACTION_BY_PDV");
    EXPECT_EQ(header(*request), R"({"cvp_name":"LOAD_ACTION_BY_PDV","cvp_params":{"IM_BP_NUMBER":"0001000123"}})");
    EXPECT_EQ(request->LOAD_ACTION_BY_PDVIM_BP_NUMBER(), "0001000123");
}

// READ_QUOTA marks the row as updated even when no figure changed, and records its own name in the
// header with empty parameters. A plain update or UPDATE_QUOTA after it replaces both: the last
// operation becomes "update" and the header is gone.
TEST_F(MarketingOperationTest, QuotaReadThenUpdate) {
    auto action = deliverAction(1, "A1");
    deliverQuota(50, *action);
    struct Case {
        const char* what;
        std::function<void(SUP_CMKTACTION_QUOTA_DATA&)> after;  // what follows READ_QUOTA
        const char* last;
        bool header;
    };
    const std::vector<Case> cases = {
        {"read alone, nothing changed", [](SUP_CMKTACTION_QUOTA_DATA&) {}, "READ_QUOTA", true},
        {"then the plain update",
         [](SUP_CMKTACTION_QUOTA_DATA& q) {
             q.setQUOTA_ASIG(3);
             q.update();
         },
         "update", false},
        {"then UPDATE_QUOTA", [](SUP_CMKTACTION_QUOTA_DATA& q) { q.UPDATE_QUOTA(); }, "update", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case finds row 50 again, so it starts from the stored state and not from an object
        // that an earlier case changed.
        auto quota = SUP_CMKTACTION_QUOTA_DATA::find(50);
        quota->setBU_PARTNER("REP01");
        quota->READ_QUOTA();
        c.after(*quota);
        auto row = SUP_CMKTACTION_QUOTA_DATA::find(50);
        ASSERT_TRUE(row);
        EXPECT_TRUE(row->isUpdated());
        EXPECT_EQ(row->getLastOperation(), c.last);
        EXPECT_EQ(header(*row),
                  c.header ? std::optional<std::string>(R"({"cvp_name":"READ_QUOTA","cvp_params":{}})") : std::nullopt);
        // Withdraws the change; without this the next case would begin on a row already marked as
        // updated, and isUpdated would prove nothing.
        row->cancelPending();
    }
}

TEST_F(MarketingOperationTest, QuotaFiguresMayBeAbsent) {
    auto action = deliverAction(1, "A1");
    auto quota = deliverQuota(50, *action, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(quota->QUOTA_PLAN(), std::nullopt);
    EXPECT_EQ(quota->QUOTA_ASIG(), std::nullopt);
    EXPECT_EQ(quota->QUOTA_IMPL(), std::nullopt);
}

TEST_F(MarketingOperationTest, ChildListsLoadOnceUntilCleared) {
    auto action = deliverAction(1, "A1");
    // An empty result counts as loaded too, so the child delivered below stays unseen by this
    // object until its lists are cleared.
    auto channels = action->ACTIONCHORECADATAs();
    EXPECT_TRUE(channels.empty());
    deliverChild<SUP_CMKTACTION_CHORECA_DATA>(60, *action, [](SUP_CMKTACTION_CHORECA_DATA& c) { c.setHORECA_COD("01"); });
    EXPECT_TRUE(action->ACTIONCHORECADATAs().empty()) << "a loaded list is not read again";
    action->clearRelationshipObjects();
    ASSERT_EQ(action->ACTIONCHORECADATAs().size(), 1u);
    EXPECT_EQ(action->ACTIONCHORECADATAs()[0]->HORECA_COD(), "01");

    // The quota list filtered to pending rows leaves the kept list whole.
    deliverQuota(50, *action);
    deliverChild<SUP_CMKTACTION_QUOTA_DATA>(51, *action, [](SUP_CMKTACTION_QUOTA_DATA& q) { q.setBU_PARTNER("REP02"); });
    SUP_CMKTACTION_QUOTA_DATA::find(51)->READ_QUOTA();
    // A new object has no quota list loaded yet, so the filtered call comes first. Had it kept its
    // single row as the list, the unfiltered call after it would return 1 and not 2.
    auto fresh = SUP_CMKTACTION::find(1);
    auto pendingOnly = fresh->ACTIONQUOTADATAs(true, false);
    ASSERT_EQ(pendingOnly.size(), 1u);
    EXPECT_EQ(pendingOnly[0]->BU_PARTNER(), "REP02");
    EXPECT_EQ(fresh->ACTIONQUOTADATAs().size(), 2u);
}

TEST_F(MarketingOperationTest, ChildParentReference) {
    auto action = deliverAction(1, "A1");
    auto front =
        deliverChild<SUP_CMKTACTION_FRENTE_DATA>(70, *action, [](SUP_CMKTACTION_FRENTE_DATA& f) { f.setFRENTE_COD("RF"); });
    ASSERT_TRUE(front->ACTION());
    EXPECT_EQ(front->ACTION()->ACTION_ID(), "A1");
    // Dropping the parent empties the foreign key alone, so from here on the key and ACTION_ID no
    // longer tell the same story.
    front->setACTION(nullptr);
    EXPECT_EQ(front->ACTIONFK(), std::nullopt);
    EXPECT_EQ(front->ACTION_ID(), "A1") << "the copied id stays";

    // A row without a parent key answers none and does not look again until cleared.
    auto orphan = testsupport::deliverRow<SUP_CMKTACTION_PROV_DATA>(open.db, 71, [](SUP_CMKTACTION_PROV_DATA& p) {
        // The id matches the delivered action A1, yet ACTIONFK is not set: the parent is found
        // through the key and not through the id.
        p.setACTION_ID("A1");
        p.setPROVINCIA_COD("28");
        p.setPROVINCIA_DESC("Madrid");
    });
    EXPECT_FALSE(orphan->ACTION());
    EXPECT_TRUE(orphan->ACTIONValid()) << "looked at once";
}

// The device-side quota is keyed by ACTION_ID and BU_PARTNER together. Setting a key part to a
// different value turns a stored object into a new one; setting the value it already has does not.
TEST_F(MarketingOperationTest, DeviceQuotaKeyRules) {
    using Q = SUP_CMKTACTION_QUOTA_DATA_LOCAL;
    auto q = Q::getInstance();
    q->setACTION_ID("A1");
    q->setBU_PARTNER("REP01");
    q->setQUOTA_PLAN(10);
    q->refresh();  // nothing stored yet: the new object is left as it is
    EXPECT_TRUE(q->isNew());
    EXPECT_EQ(q->QUOTA_PLAN(), 10);
    q->create();
    auto stored = Q::findByPrimaryKey("A1", "REP01");
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->isNew());
    stored->setBU_PARTNER("REP01");
    EXPECT_FALSE(stored->isNew()) << "the value held changes nothing";
    stored->setQUOTA_ASIG(4);
    stored->update();
    EXPECT_EQ(Q::findByPrimaryKey("A1", "REP01")->QUOTA_ASIG(), 4);

    stored->setBU_PARTNER("REP02");
    EXPECT_TRUE(stored->isNew()) << "another key is another row";
    // update needs a stored row, and there is none under A1 and REP02 yet.
    EXPECT_THROW(stored->update(), mobile::PersistenceError);
    stored->save();  // saved as a new row under the new key
    // The row under REP01 was not moved, so A1 now has two rows. The new one took QUOTA_ASIG 4
    // along from the object.
    EXPECT_EQ(Q::findByACTION_ID("A1").size(), 2u);
    ASSERT_TRUE(Q::findByPrimaryKey("A1", "REP02"));
    EXPECT_EQ(Q::findByPrimaryKey("A1", "REP02")->QUOTA_ASIG(), 4);
}

}  // namespace FILE_LOCAL
}  // namespace
