// The finders of leads, actions and the action's rows over small fixtures: a row with a pending change is seen
// once (as its pending version), the quoted orders (end then start date; latest planned start first; comment
// lines by IND as text), patterns used as given, and the empty answers.
#include "packages/marketing/MarketingFixture.h"

#include <algorithm>
#include <functional>

namespace {
namespace FILE_LOCAL {

using Ids = std::vector<std::string>;

struct ListCase {
    const char* what;
    std::function<Ids()> run;
    Ids expected;
    bool ordered = true;  // false: the finder gives no order, only the members count
};

Ids sorted(Ids ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

void runCases(const std::vector<ListCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.ordered)
            EXPECT_EQ(c.run(), c.expected);
        else
            EXPECT_EQ(sorted(c.run()), sorted(c.expected));
    }
}

class MarketingFinderTest : public MarketingTest {};

TEST_F(MarketingFinderTest, LeadLists) {
    using L = SUP_CMKTLEAD;
    // Two points of sale; on P1 two leads end on the same day and come in start order.
    deliverLead({1, "L4", "P1", "E0001", "Cañas de verano", "A1", "2026-05-10", "2026-09-30"});
    deliverLead({2, "L2", "P1", "E0002", "Barril 30 l en terraza", "A1", "2026-03-01", "2026-06-30"});
    deliverLead({3, "L3", "P1", "E0002", "Tercio 33 cl", "A2", "2026-01-15", "2026-06-30"});
    deliverLead({4, "L1", "P2", "E0003", "Tercio 33 cl", "A2", "2026-02-01", "2026-04-30"});
    // A pending status change: the lead is seen once, with its new status.
    auto changed = L::findByPrimaryKey("L2");
    ASSERT_TRUE(changed);
    changed->setSTATUS(std::string("E0003"));
    changed->CHANGE_LEAD_STATUS();
    ASSERT_EQ(count(R"(SELECT count(*) FROM "cmkt_1_0_lead_os")"), 1) << "the delivered state is kept";

    runCases({
        {"all, the changed one once", [] { return leadIds(L::findAll()); }, {"L4", "L2", "L3", "L1"}, false},
        {"a point of sale: end date, then start date", [] { return leadIds(L::findByPdv("P1")); }, {"L3", "L2", "L4"}},
        {"a point of sale without leads", [] { return leadIds(L::findByPdv("P9")); }, {}},
        {"the status as changed", [] { return leadIds(L::findByStatus(std::string("E0003"))); }, {"L2", "L1"}, false},
        {"the old status no longer", [] { return leadIds(L::findByStatus(std::string("E0002"))); }, {"L3"}},
        {"an action", [] { return leadIds(L::findByActionId(std::string("A2"))); }, {"L3", "L1"}},
        {"point and status", [] { return leadIds(L::findByBpAndByStatus(std::string("P1"), std::string("E0003"))); }, {"L2"}},
        {"description without wildcards: equal only", [] { return leadIds(L::findByDescr(std::string("Tercio"))); }, {}},
        {"description as given", [] { return leadIds(L::findByDescr(std::string("Tercio 33 cl"))); }, {"L3", "L1"}},
        {"description anywhere", [] { return leadIds(L::findByDescr(std::string("%30 l%"))); }, {"L2"}},
        {"paged", [] { return leadIds(L::findByPdv("P1", 1, 1)); }, {"L2"}},
    });
    EXPECT_FALSE(L::findByPrimaryKey("L9"));
}

TEST_F(MarketingFinderTest, ActionLists) {
    using A = SUP_CMKTACTION;
    deliverAction(1, "A1", "2026-01-01", "2026-03-31", std::string("ZA01"), std::string("E0001"));
    deliverAction(2, "A2", "2026-04-01", "2026-04-30", std::string("ZA02"), std::string("E0002"));
    deliverAction(3, "A3", "2026-04-01", "2026-06-30", std::string("ZA01"), std::string("E0002"));
    deliverAction(4, "", "2026-12-01", "2026-12-31");  // no id: left out of the dated list only
    runCases({
        {"all, in table order", [] { return actionIds(A::findAll()); }, {"A1", "A2", "A3", ""}},
        {"by dates: latest start, then latest end", [] { return actionIds(A::findAllOrderdByDates()); }, {"A3", "A2", "A1"}},
        {"by type", [] { return actionIds(A::findByActionType(std::string("ZA01"))); }, {"A1", "A3", ""}},
        {"a type nobody has", [] { return actionIds(A::findByActionType(std::string("ZZ"))); }, {}},
        {"by status", [] { return actionIds(A::findByStatus(std::string("E0001"))); }, {"A1"}},
        {"by dates, paged", [] { return actionIds(A::findAllOrderdByDates(1, 5)); }, {"A2", "A1"}},
    });
    ASSERT_TRUE(A::findByPrimaryKey("A2"));
    EXPECT_EQ(A::findByPrimaryKey("A2")->surrogateKey(), 2);
    EXPECT_FALSE(A::findByPrimaryKey("A9"));

    // A delivered row hidden behind an original state is seen by no finder; a pending one by all.
    std::lock_guard lock(open.db->dblock());
    open.db->writer().exec(R"(INSERT INTO "cmkt_1_0_action_os" SELECT * FROM "cmkt_1_0_action" WHERE "q" = 1)");
    EXPECT_EQ(actionIds(A::findAll()), (Ids{"A2", "A3", ""}));
    EXPECT_FALSE(A::findByPrimaryKey("A1"));
    open.db->writer().exec(R"(UPDATE "cmkt_1_0_action" SET "pending" = 1 WHERE "q" = 1)");
    EXPECT_EQ(actionIds(A::findAllOrderdByDates()), (Ids{"A3", "A2", "A1"}));
}

TEST_F(MarketingFinderTest, ChildRowsOfAnAction) {
    auto a1 = deliverAction(1, "A1");
    auto a2 = deliverAction(2, "A2");
    int key = 100;
    for (const auto& [action, ind, text] : std::vector<std::tuple<std::shared_ptr<SUP_CMKTACTION>, const char*, const char*>>{
             {a1, "2", "segunda"}, {a1, "10", "décima"}, {a1, "1", "primera"}, {a2, "1", "otra acción"}})
        deliverChild<SUP_CMKTACTION_COMMENTS_DATA>(key++, *action, [&](SUP_CMKTACTION_COMMENTS_DATA& c) {
            c.setTEXTID("DESC");
            c.setIND(ind);
            c.setTEXT(std::string(text));
        });
    deliverChild<SUP_CMKTACTION_COMMENTS_DATA>(key++, *a1, [](SUP_CMKTACTION_COMMENTS_DATA& c) {
        c.setTEXTID("ZRES");
        c.setIND("1");
    });
    for (const auto& [action, code, text] : std::vector<std::tuple<std::shared_ptr<SUP_CMKTACTION>, const char*, const char*>>{
             {a1, "M001", "Tercio 33 cl"}, {a1, "M002", "Barril 30 l"}, {a2, "M001", "Tercio 33 cl"}})
        deliverChild<SUP_CMKTACTION_PROD_DATA>(key++, *action, [&](SUP_CMKTACTION_PROD_DATA& p) {
            p.setPRODUCT_ID(code);
            p.setPRODUCT_DESCR(text);
        });

    using C = SUP_CMKTACTION_COMMENTS_DATA;
    using P = SUP_CMKTACTION_PROD_DATA;
    const auto texts = [](const mobile::ObjectList<C>& l) {
        return valuesOf(l, [](const C& c) { return c.TEXT().value_or("-"); });
    };
    const auto owners = [](const mobile::ObjectList<P>& l) { return valuesOf(l, [](const P& p) { return p.ACTION_ID(); }); };
    runCases({
        {"lines by IND as text", [&] { return texts(C::findByTextId("A1", "DESC")); }, {"primera", "décima", "segunda"}},
        {"a kind without lines", [&] { return texts(C::findByTextId("A1", "ZAMS")); }, {}},
        {"a line without text", [&] { return texts(C::findByTextId("A1", "ZRES")); }, {"-"}},
        {"brand as given", [&] { return owners(P::findByProductDescr("Barril 30 l")); }, {"A1"}},
        {"brand without wildcards", [&] { return owners(P::findByProductDescr("Tercio")); }, {}},
        {"brand contained, across actions", [&] { return owners(P::findByProductDescr("%33%")); }, {"A1", "A2"}},
        {"an action's products", [&] { return owners(P::getACTIONPRODDATAs_for_ACTION(2)); }, {"A2"}},
        {"an action without provinces",
         [&] {
             return valuesOf(SUP_CMKTACTION_PROV_DATA::getACTIONPROVDATAs_for_ACTION(1),
                             [](const auto& r) { return r.ACTION_ID(); });
         },
         {}},
    });
}

TEST_F(MarketingFinderTest, QuotaRowsOfTheServerAndOfTheDevice) {
    auto a1 = deliverAction(1, "A1");
    deliverQuota(50, *a1);
    // A pending quota row is listed once, as its pending version.
    auto quota = SUP_CMKTACTION_QUOTA_DATA::find(50);
    quota->READ_QUOTA();
    auto rows = SUP_CMKTACTION_QUOTA_DATA::getACTIONQUOTADATAs_for_ACTION(1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0]->pending());
    EXPECT_TRUE(SUP_CMKTACTION_QUOTA_DATA::getACTIONQUOTADATAs_for_ACTION(2).empty());

    using Q = SUP_CMKTACTION_QUOTA_DATA_LOCAL;
    for (const auto& [action, partner] : {std::pair{"A1", "REP01"}, std::pair{"A1", "REP02"}, std::pair{"A2", "REP01"}}) {
        auto q = Q::getInstance();
        q->setACTION_ID(action);
        q->setBU_PARTNER(partner);
        q->setQUOTA_PLAN(5);
        q->create();
    }
    const auto partners = [](const mobile::ObjectList<Q>& l) {
        return valuesOf(l, [](const Q& q) { return q.ACTION_ID() + "/" + q.BU_PARTNER(); });
    };
    runCases({
        {"an action's rows", [&] { return partners(Q::findByACTION_ID("A1")); }, {"A1/REP01", "A1/REP02"}},
        {"a partner's rows", [&] { return partners(Q::findByBU_PARTNER("REP01")); }, {"A1/REP01", "A2/REP01"}},
        {"an action without rows", [&] { return partners(Q::findByACTION_ID("A9")); }, {}},
        {"all", [&] { return partners(Q::findAll()); }, {"A1/REP01", "A1/REP02", "A2/REP01"}},
    });
    ASSERT_TRUE(Q::findByPrimaryKey("A1", "REP02"));
    EXPECT_FALSE(Q::findByPrimaryKey("A2", "REP02")) << "a pair without a row is no object, not an empty list";
}

TEST_F(MarketingFinderTest, ValueListsFindTheirCode) {
    testsupport::deliverRow<SUP_CMKTACTION_TYDET_CUST>(open.db, 1, [](SUP_CMKTACTION_TYDET_CUST& t) {
        t.setTYPE_DETAIL("D1");
        t.setTYDET_DESCR("Degustación");
    });
    testsupport::deliverRow<SUP_CMKTACTION_STATUS_CUST>(open.db, 2, [](SUP_CMKTACTION_STATUS_CUST& s) {
        s.setACTION_STS_COD("E0002");
        s.setACTION_STS_DESC("En curso");
    });
    ASSERT_TRUE(SUP_CMKTACTION_TYDET_CUST::findByTypeDetail("D1"));
    EXPECT_EQ(SUP_CMKTACTION_TYDET_CUST::findByTypeDetail("D1")->TYDET_DESCR(), "Degustación");
    EXPECT_FALSE(SUP_CMKTACTION_TYDET_CUST::findByTypeDetail("D%"));
    ASSERT_TRUE(SUP_CMKTACTION_STATUS_CUST::findByPrimaryKey("E0002"));
    EXPECT_FALSE(SUP_CMKTACTION_STATUS_CUST::findByPrimaryKey("E0001"));
    EXPECT_EQ(SUP_CMKTACTION_STATUS_CUST::findAll().size(), 1u);
    EXPECT_TRUE(SUP_CMKTACTION_TYPE_CUST::findAll().empty());
    EXPECT_FALSE(SUP_CMKTACTION_OBJECTIVE_CUST::findByPrimaryKey("O1"));
}

}  // namespace FILE_LOCAL
}  // namespace
