// Finders of the point-of-sale heads, the server-search rows, the pre-load list and the value lists
// against small fixtures: filters, order, absent parameters, paging, and the visibility of rows
// with a pending change.
#include "packages/pdvhead/PdvHeadFixture.h"

#include <algorithm>
#include <functional>

namespace {
namespace FILE_LOCAL {

using Keys = std::vector<std::string>;

Keys sorted(Keys k) {
    std::sort(k.begin(), k.end());
    return k;
}

struct FinderCase {
    const char* what;
    std::function<Keys()> run;
    Keys expected;
};

class HeadFinderTest : public PdvHeadTest {
protected:
    void SetUp() override {
        PdvHeadTest::SetUp();
        deliverHead(101, "0000000001", "Bar Manolo", "Madrid", "28001", "01", "FA");
        deliverHead(102, "0000000002", "Cafe Central", "Sevilla", "41001", "02", "RF");
        deliverHead(103, "0000000003", "Bar Pepe", "Madrid", "28001", "01", "FA");
        deliverHead(104, "0000000004", "Asador Etxea", "Bilbao", "48001", "03", "RC");
        deliverHead(105, "0000000005", std::nullopt, "Madrid", "28002", "01", std::nullopt);
        deliverHead(106, "0000000006", "Meson Rural", "Toledo", "45001", "01", "FC");
    }
};

TEST_F(HeadFinderTest, FiltersOrderAndPaging) {
    using H = SUP_MIRVOPDV_HEAD;
    const std::vector<FinderCase> cases = {
        {"findAll",
         [] { return keysOf(H::findAll()); },
         {"0000000001", "0000000002", "0000000003", "0000000004", "0000000005", "0000000006"}},
        {"findAll skip 2 take 3", [] { return keysOf(H::findAll(2, 3)); }, {"0000000003", "0000000004", "0000000005"}},
        {"findAll skip past the end", [] { return keysOf(H::findAll(5, 3)); }, {"0000000006"}},
        {"filter: any name and town",
         [] { return keysOf(H::findByFilterCriteria("%", "%", "28001", "FA", "01")); },
         {"0000000001", "0000000003"}},
        {"filter: name and town prefixes",
         [] { return keysOf(H::findByFilterCriteria("Bar%", "Mad%", "28001", "FA", "01")); },
         {"0000000001", "0000000003"}},
        {"filter: the caller's pattern only",
         [] { return keysOf(H::findByFilterCriteria("Bar", "Madrid", "28001", "FA", "01")); },
         {}},
        {"filter: exact postal code", [] { return keysOf(H::findByFilterCriteria("%", "%", "2800", "FA", "01")); }, {}},
        {"filter: paged", [] { return keysOf(H::findByFilterCriteria("%", "%", "28001", "FA", "01", 1, 5)); }, {"0000000003"}},
        // A comparison with an absent value is never true.
        {"filter: no name", [] { return keysOf(H::findByFilterCriteria(std::nullopt, "%", "28001", "FA", "01")); }, {}},
        {"filter: no town", [] { return keysOf(H::findByFilterCriteria("%", std::nullopt, "28001", "FA", "01")); }, {}},
        {"filter: no postal code", [] { return keysOf(H::findByFilterCriteria("%", "%", std::nullopt, "FA", "01")); }, {}},
        {"filter: no front", [] { return keysOf(H::findByFilterCriteria("%", "%", "28001", std::nullopt, "01")); }, {}},
        {"filter: no channel", [] { return keysOf(H::findByFilterCriteria("%", "%", "28001", "FA", std::nullopt)); }, {}},
        // Absent names sort first.
        {"ordered by name",
         [] { return keysOf(H::findAllOrderedByName()); },
         {"0000000005", "0000000004", "0000000001", "0000000003", "0000000002", "0000000006"}},
        {"ordered by name, paged", [] { return keysOf(H::findAllOrderedByName(1, 2)); }, {"0000000004", "0000000001"}},
        {"front FA", [] { return keysOf(H::findByFrenteCod("FA")); }, {"0000000001", "0000000003"}},
        {"front FA, paged", [] { return keysOf(H::findByFrenteCod("FA", 1, 1)); }, {"0000000003"}},
        {"unknown front", [] { return keysOf(H::findByFrenteCod("XX")); }, {}},
        {"no front", [] { return keysOf(H::findByFrenteCod(std::nullopt)); }, {}},
        {"by key",
         [] {
             auto h = H::findByPrimaryKey("0000000004");
             return h ? Keys{h->PDV_KEY()} : Keys{};
         },
         {"0000000004"}},
        {"by unknown key", [] { return H::findByPrimaryKey("0000000099") ? Keys{"found"} : Keys{}; }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.run(), c.expected);
    }
}

TEST_F(HeadFinderTest, APendingChangeShowsOnceWithItsNewValues) {
    auto h = SUP_MIRVOPDV_HEAD::findByPrimaryKey("0000000002");
    ASSERT_TRUE(h);
    h->setFRENTE_COD("FA");
    h->setFLAG_WF("");
    h->PDV_HEAD_CHANGE_FRENTE();

    EXPECT_EQ(SUP_MIRVOPDV_HEAD::findAll().size(), 6u);
    EXPECT_EQ(sorted(keysOf(SUP_MIRVOPDV_HEAD::findByFrenteCod("FA"))), (Keys{"0000000001", "0000000002", "0000000003"}));
    EXPECT_TRUE(SUP_MIRVOPDV_HEAD::findByFrenteCod("RF").empty());
    auto again = SUP_MIRVOPDV_HEAD::findByPrimaryKey("0000000002");
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->pending());
    EXPECT_EQ(again->FRENTE_COD(), "FA");
    EXPECT_EQ(again->FRENTE_TXT(), "Texto RF");  // the text stays until the next download
    auto ordered = keysOf(SUP_MIRVOPDV_HEAD::findAllOrderedByName());
    EXPECT_EQ(std::count(ordered.begin(), ordered.end(), "0000000002"), 1);
}

TEST_F(HeadFinderTest, AKeyTwoRowsShareGivesTheFirstRow) {
    deliverHead(107, "0000000004", "Asador Segundo", "Bilbao", "48001", "03", "RC");
    auto h = SUP_MIRVOPDV_HEAD::findByPrimaryKey("0000000004");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->NAME(), "Asador Etxea");
}

TEST_F(HeadFinderTest, FrontFaAndOpenActivitiesOfOtherFronts) {
    // Open activities by their columns l (BP_NUMBER), n (STATUS), z (key) and pending.
    auto activity = [&](std::int64_t z, mobile::Value bp, mobile::Value status, std::int64_t pending = 0) {
        insertRow("mirvo_1_0_actvt_active", {{"z", z}, {"l", bp}, {"n", status}, {"pending", pending}});
    };
    activity(1, "0000000002", "E0002");       // RF with an open activity: listed
    activity(2, "0000000004", "E0003");       // RC whose activities are finished
    activity(3, "0000000004", std::nullopt);  // or have no status: not listed
    activity(4, "0000000005", "E0001");       // no front: never listed
    activity(5, "", "E0001");                 // an activity without point of sale names nobody
    deliverHead(107, "", "Sin clave", "Madrid", "28001", "01", "RP");
    // An activity of the FC point of sale finished on the device: its pending version counts, not
    // the delivered row.
    activity(6, "0000000006", "E0001");
    insertRow("mirvo_1_0_actvt_active_os", {{"z", std::int64_t{6}}, {"l", "0000000006"}, {"n", "E0001"}});
    activity(6, "0000000006", "E0003", 1);

    EXPECT_EQ(sorted(keysOf(SUP_MIRVOPDV_HEAD::findGAFrenteSubset())), (Keys{"0000000001", "0000000002", "0000000003"}));
    EXPECT_EQ(SUP_MIRVOPDV_HEAD::findGAFrenteSubset(1, 1).size(), 1u);

    // A pending "FA" row comes back once; a row changed away from "FA" no longer through its
    // delivered row.
    auto fa = SUP_MIRVOPDV_HEAD::findByPrimaryKey("0000000001");
    fa->setFLAG_WF("X");
    fa->PDV_HEAD_CHANGE_FRENTE_WF("RF", "Cambio pedido");
    auto moved = SUP_MIRVOPDV_HEAD::findByPrimaryKey("0000000003");
    moved->setFRENTE_COD("RP");
    moved->setFLAG_WF("");
    moved->PDV_HEAD_CHANGE_FRENTE();

    auto rows = SUP_MIRVOPDV_HEAD::findGAFrenteSubset();
    EXPECT_EQ(sorted(keysOf(rows)), (Keys{"0000000001", "0000000002"}));
    for (const auto& r : rows)
        if (r->PDV_KEY() == "0000000001") {
            EXPECT_TRUE(r->pending());
        }
}

TEST_F(PdvHeadTest, ServerSearchRowsByKeyAndName) {
    deliverExt(201, "0000000010", "Zeta");
    deliverExt(202, "0000000011", "Alfa");
    deliverExt(203, "0000000010", "Beta");
    const char* names[] = {"P1", "P2", "P3", "P4", "P5", "P6"};
    for (int i = 0; i < 6; ++i) deliverExt(210 + i, "0000000020", names[i]);
    auto namesOf = [](const mobile::ObjectList<SUP_MIRVOPDV_HEAD_EXT>& list) {
        Keys out;
        for (const auto& o : list) out.push_back(o->NAME().value_or("(none)"));
        return out;
    };
    using E = SUP_MIRVOPDV_HEAD_EXT;
    const std::vector<FinderCase> cases = {
        {"a key two rows share", [&] { return namesOf(E::findByPDV_KEY("0000000010")); }, {"Zeta", "Beta"}},
        {"an unknown key", [&] { return namesOf(E::findByPDV_KEY("0000000099")); }, {}},
        {"skip 2 take 3", [&] { return namesOf(E::findByPDV_KEY("0000000020", 2, 3)); }, {"P3", "P4", "P5"}},
        {"ordered by name", [&] { return namesOf(E::findAllOrderedByName(0, 4)); }, {"Alfa", "Beta", "P1", "P2"}},
        {"findAll", [&] { return namesOf(E::findAll(0, 3)); }, {"Zeta", "Alfa", "Beta"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.run(), c.expected);
    }

    // A request row is listed while it waits, with its empty key.
    auto request = E::getInstance();
    request->setUSERID("REPRE01");
    request->setPDV_KEY("");
    request->save();
    request->PDV_HEAD_EXT_SEARCH_RESET();
    auto all = keysOf(E::findAll());
    EXPECT_EQ(all.size(), 10u);
    EXPECT_EQ(std::count(all.begin(), all.end(), ""), 1);
}

TEST_F(PdvHeadTest, PreloadListByNumberAndUser) {
    std::int64_t key = 300;
    for (auto [number, user] : std::vector<std::pair<const char*, const char*>>{{"0000000001", "U1"},
                                                                                {"0000000001", "U2"},
                                                                                {"0000000002", "U1"},
                                                                                {"0000000003", "U1"},
                                                                                {"0000000004", "U1"},
                                                                                {"0000000005", "U1"}})
        deliver<SUP_MIRVOPDV_PRLDCTRL>(key++, [&](SUP_MIRVOPDV_PRLDCTRL& p) {
            p.setPDV_NUMBER(number);
            p.setUSERID(user);
        });
    auto rows = [](const mobile::ObjectList<SUP_MIRVOPDV_PRLDCTRL>& list) {
        Keys out;
        for (const auto& p : list) out.push_back(p->PDV_NUMBER() + "/" + p->USERID());
        return out;
    };
    using P = SUP_MIRVOPDV_PRLDCTRL;
    const std::vector<FinderCase> cases = {
        {"a number listed for two users",
         [&] { return rows(P::findByPDV_NUMBER("0000000001")); },
         {"0000000001/U1", "0000000001/U2"}},
        {"a user without rows", [&] { return rows(P::findByUSERID("U9")); }, {}},
        {"a user's rows, paged", [&] { return rows(P::findByUSERID("U1", 1, 2)); }, {"0000000002/U1", "0000000003/U1"}},
        {"findAll skip 2 take 3", [&] { return rows(P::findAll(2, 3)); }, {"0000000002/U1", "0000000003/U1", "0000000004/U1"}},
        {"by number and user",
         [&] {
             auto p = P::findByPrimaryKey("0000000002", "U1");
             return p ? Keys{p->PDV_NUMBER() + "/" + p->USERID()} : Keys{};
         },
         {"0000000002/U1"}},
        {"a number listed only for another user",
         [&] { return P::findByPrimaryKey("0000000002", "U2") ? Keys{"found"} : Keys{}; },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.run(), c.expected);
    }
}

TEST_F(PdvHeadTest, ValueListsOfFrontsAndChannels) {
    EXPECT_TRUE(SUP_MIRVOFRENTE_VENTAS_CUST::findAll().empty());
    EXPECT_TRUE(SUP_MIRVOHORECA_CHANNEL_CUST::findAll().empty());
    std::int64_t key = 400;
    for (auto [code, text] : std::vector<std::pair<const char*, const char*>>{{"RF", "Restauración"}, {"FA", "Fidelizado A"}})
        deliver<SUP_MIRVOFRENTE_VENTAS_CUST>(key++, [&](SUP_MIRVOFRENTE_VENTAS_CUST& f) {
            f.setFRENTE_COD(code);
            f.setFRENTE_DESC(text);
        });
    deliver<SUP_MIRVOHORECA_CHANNEL_CUST>(key++, [&](SUP_MIRVOHORECA_CHANNEL_CUST& c) {
        c.setHORECA_COD("01");
        c.setHORECA_DESC("Bar");
    });

    auto fronts = SUP_MIRVOFRENTE_VENTAS_CUST::findAll();
    ASSERT_EQ(fronts.size(), 2u);
    EXPECT_EQ(fronts[0]->FRENTE_COD(), "RF");  // the database's order, no sorting
    auto fa = SUP_MIRVOFRENTE_VENTAS_CUST::findByPrimaryKey("FA");
    ASSERT_TRUE(fa);
    EXPECT_EQ(fa->FRENTE_DESC(), "Fidelizado A");
    EXPECT_FALSE(SUP_MIRVOFRENTE_VENTAS_CUST::findByPrimaryKey("ZZ"));
    auto bar = SUP_MIRVOHORECA_CHANNEL_CUST::findByPrimaryKey("01");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->HORECA_DESC(), "Bar");
    EXPECT_FALSE(SUP_MIRVOHORECA_CHANNEL_CUST::findByPrimaryKey("02"));
    EXPECT_EQ(SUP_MIRVOHORECA_CHANNEL_CUST::findAll(1, 5).size(), 0u);
}

}  // namespace FILE_LOCAL
}  // namespace
