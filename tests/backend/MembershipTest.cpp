// Downloads follow the device's data: changed rows, rows that enter it and deletions for rows that leave it.
#include "BackendFixture.h"
#include "backend/LayoutRegistry.h"
#include "backend/Membership.h"
#include "backend/TableStore.h"
#include "support/TempDir.h"

using namespace backendtest;

namespace {

using Keys = std::vector<std::string>;

class Membership : public ::testing::Test {
protected:
    Membership() {
        server.loadTestData();
        // A search of other points of sale: its results replace the last search's.
        server.backend->registerOperation("MIRVO", "PDV_HEAD_LDCTRL", "SEARCH_PDV", [](backend::ReplayContext& ctx) {
            ctx.apply(backend::ReplayContext::Change::Upsert);
            const std::string pattern = ctx.row().value("PATTERN", "");
            std::vector<json> found;
            for (const auto& r : ctx.rows("PDV_HEAD_EXT"))
                if (r.at("NAME").get<std::string>().rfind(pattern, 0) == 0) found.push_back({{"PDV_KEY", r.at("PDV_KEY")}});
            ctx.replaceMembership("PDV_HEAD_EXT", "search", found);
            // Points of sale of other representatives with that name may be loaded afterwards.
            for (const auto& r : ctx.rows("PDV_HEAD"))
                if (r.at("NAME").is_string() && r.at("NAME").get<std::string>().rfind(pattern, 0) == 0)
                    ctx.offerLoad("PDV_HEAD", {{"PDV_KEY", r.at("PDV_KEY")}});
        });
        // A load request of one point of sale outside the user's own.
        server.backend->registerOperation("MIRVO", "PDV_HEAD_LDCTRL", "LOAD_PDV", [](backend::ReplayContext& ctx) {
            ctx.apply(backend::ReplayContext::Change::Upsert);
            ctx.addMembership("PDV_HEAD", {{"PDV_KEY", ctx.row().at("PATTERN")}}, "load");
        });
    }

    wire::ReplayRecord request(std::int64_t id, const char* op, const char* pattern) {
        return record(id, "PDV_HEAD_LDCTRL", op, {{"REQ_ID", id}, {"PATTERN", pattern}});
    }

    Server server;
};

TEST_F(Membership, AfterTheFirstDownloadOnlyChangesCome) {
    FakeDevice a(server, "REP01", "pw-01", "code-01");
    a.sync({"SyncGrpPdvData"});
    EXPECT_EQ(a.lastUpserts.size(), 3u);
    a.sync({"SyncGrpPdvData"});
    EXPECT_TRUE(a.lastUpserts.empty());
    EXPECT_TRUE(a.lastDeletes.empty());

    // The back end changes one row, deletes another, and hands a third to another user.
    server.backend->upsertRows("MIRVO", "PDV_HEAD", {{{"PDV_KEY", "A1"}, {"NAME", "Bar Uno Renovado"}}});
    server.backend->deleteRows("MIRVO", "PDV_ADDRESS", {{{"ADDR_ID", 1}}});
    server.backend->upsertRows("MIRVO", "PDV_HEAD", {{{"PDV_KEY", "A2"}, {"USERID", "REP02"}}});
    a.sync({"SyncGrpPdvData"});
    EXPECT_EQ(a.lastUpserts, Keys{"PDV_HEAD:\"A1\""});
    EXPECT_EQ(a.lastDeletes, (Keys{"PDV_HEAD:\"A2\"", "PDV_ADDRESS:1"}));
    EXPECT_EQ(a.tables["PDV_HEAD"]["\"A1\""].at("NAME"), "Bar Uno Renovado");
    EXPECT_EQ(a.tables["PDV_HEAD"]["\"A1\""].at("AMOUNT"), "1234.50");  // untouched columns kept

    // The row given back brings its children with it.
    server.backend->upsertRows("MIRVO", "PDV_ADDRESS", {{{"ADDR_ID", 5}, {"PDV_KEY", "A2"}, {"STREET", "Plaza 5"}}});
    server.backend->upsertRows("MIRVO", "PDV_HEAD", {{{"PDV_KEY", "A2"}, {"USERID", "REP01"}}});
    a.sync({"SyncGrpPdvData"});
    EXPECT_EQ(a.lastUpserts, (Keys{"PDV_HEAD:\"A2\"", "PDV_ADDRESS:5"}));
}

TEST_F(Membership, LoadRequestsAndSearchesBringRowsInAndNewSearchesTakeThemOut) {
    FakeDevice a(server, "REP01", "pw-01", "code-01");
    a.sync({"SyncGrpPdvData", "SyncGrpPdvHdExtSearch"});
    EXPECT_TRUE(a.keys("PDV_HEAD_EXT").empty());

    a.sync({"SyncGrpPdvLoadCtrl", "SyncGrpPdvHdExtSearch"}, {request(1, "SEARCH_PDV", "X")});
    EXPECT_EQ(a.keys("PDV_HEAD_EXT"), (Keys{"\"X1\"", "\"X2\""}));

    a.sync({"SyncGrpPdvLoadCtrl", "SyncGrpPdvHdExtSearch"}, {request(2, "SEARCH_PDV", "Ye")});
    EXPECT_EQ(a.keys("PDV_HEAD_EXT"), Keys{"\"Y1\""});
    EXPECT_EQ(a.lastDeletes, (Keys{"PDV_HEAD_EXT:\"X1\"", "PDV_HEAD_EXT:\"X2\""}));

    // Loading another representative's point of sale: refused until a search of the user returned it,
    // then it comes with its children.
    a.sync({"SyncGrpPdvLoadCtrl", "SyncGrpPdvData"}, {request(3, "LOAD_PDV", "B1")});
    EXPECT_EQ(a.keys("PDV_HEAD"), (Keys{"\"A1\"", "\"A2\""}));
    a.sync({"SyncGrpPdvLoadCtrl", "SyncGrpPdvHdExtSearch"}, {request(4, "SEARCH_PDV", "Pub")});
    a.sync({"SyncGrpPdvLoadCtrl", "SyncGrpPdvData"}, {request(5, "LOAD_PDV", "B1")});
    EXPECT_EQ(a.keys("PDV_HEAD"), (Keys{"\"A1\"", "\"A2\"", "\"B1\""}));
    EXPECT_EQ(a.keys("PDV_ADDRESS"), (Keys{"1", "2"}));

    // Another user sees none of it.
    FakeDevice b(server, "REP02", "pw-02", "code-02");
    b.sync({"SyncGrpPdvHdExtSearch"});
    EXPECT_TRUE(b.keys("PDV_HEAD_EXT").empty());
}

TEST_F(Membership, AChangedFilterSwapsTheRows) {
    FakeDevice a(server, "REP01", "pw-01", "code-01");
    auto front = [](const char* f) {
        return [f](wire::SyncRequest& r) { r.syncParameters = {{"PDV_HEAD", {{"SyncpUserid", "REP01"}, {"SyncpFrente", f}}}}; };
    };
    a.sync({"SyncGrpPdvData"}, {}, front("FA"));
    EXPECT_EQ(a.keys("PDV_HEAD"), Keys{"\"A1\""});
    EXPECT_EQ(a.header.pullQueries.at(0).parameters.at("SyncpFrente"), "FA");
    a.sync({"SyncGrpPdvData"}, {}, front("RC"));
    EXPECT_EQ(a.keys("PDV_HEAD"), Keys{"\"A2\""});
    EXPECT_EQ(a.lastDeletes, (Keys{"PDV_HEAD:\"A1\"", "PDV_ADDRESS:1"}));
    a.sync({"SyncGrpPdvData"}, {}, front(""));
    EXPECT_EQ(a.keys("PDV_HEAD"), (Keys{"\"A1\"", "\"A2\""}));
}

TEST_F(Membership, ALostDownloadIsSentAgain) {
    FakeDevice a(server, "REP01", "pw-01", "code-01");
    a.sync({"SyncGrpPdvData"});
    const std::string applied = a.lastToken;
    server.backend->upsertRows("MIRVO", "PDV_HEAD", {{{"PDV_KEY", "A1"}, {"NAME", "Otra"}}});
    server.backend->deleteRows("MIRVO", "PDV_HEAD", {{{"PDV_KEY", "A2"}}});
    auto before = a.tables;
    a.sync({"SyncGrpPdvData"});
    EXPECT_EQ(a.lastUpserts, Keys{"PDV_HEAD:\"A1\""});
    // The answer never reached the device's database: it still says it applied the earlier one.
    a.tables = before;
    a.lastToken = applied;
    a.sync({"SyncGrpPdvData"});
    EXPECT_EQ(a.lastUpserts, Keys{"PDV_HEAD:\"A1\""});
    EXPECT_EQ(a.lastDeletes, Keys{"PDV_HEAD:\"A2\""});
    EXPECT_EQ(a.tables["PDV_HEAD"]["\"A1\""].at("NAME"), "Otra");

    // A device that lost its database asks for everything again.
    a.tables.clear();
    a.sync({"SyncGrpPdvData"}, {}, [](wire::SyncRequest& r) { r.reset = true; });
    EXPECT_EQ(a.keys("PDV_HEAD"), Keys{"\"A1\""});
    EXPECT_EQ(a.keys("PDV_ADDRESS"), Keys{"1"});
    a.sync({"SyncGrpPdvData"});
    EXPECT_TRUE(a.lastUpserts.empty());
}

TEST_F(Membership, UnsubscribingForgetsWhatTheDeviceHad) {
    FakeDevice a(server, "REP01", "pw-01", "code-01");
    a.sync({"SyncGrpPdvData"});
    a.client.unsubscribe("MIRVO");
    EXPECT_EQ(serverCode([&] { a.sync({"SyncGrpPdvData"}); }), 409);
    a.client.subscribe("MIRVO");
    a.tables.clear();
    a.sync({"SyncGrpPdvData"});
    EXPECT_EQ(a.lastUpserts.size(), 3u);
}

// Which rows a user gets is decided by index look-ups: a table that inherits its rows from a parent goes
// from the user's parent rows to their children, instead of reading every user's rows under the writer.
TEST(MembershipPlan, EveryTableIsReadThroughItsIndexes) {
    testsupport::TempDir dir;
    backend::Database db(dir.path() / "plan.sqlite");
    backend::LayoutRegistry registry;
    std::int64_t tid = 0;
    for (const auto& layout : testLayouts()) {
        auto table = registry.make(layout, ++tid);
        registry.put(table);
        backend::TableStore::createTable(db, *table);
    }
    db.exec(
        "CREATE TABLE membership (user_id TEXT NOT NULL, tid INTEGER NOT NULL, rowkey TEXT NOT NULL, tag TEXT NOT NULL, "
        "PRIMARY KEY (user_id, tid, rowkey))");
    backend::Viewer viewer{"REP01", {}};
    for (const char* entity : {"PDV_HEAD", "PDV_ADDRESS"}) {
        SCOPED_TRACE(entity);
        auto table = registry.find("MIRVO", entity);
        ASSERT_TRUE(table);
        auto cond = backend::Membership::condition(*table, "t", viewer);
        auto plan = db.prepare("EXPLAIN QUERY PLAN SELECT t.\"_key\" FROM " + backend::quoteIdentifier(table->storeTable) +
                               " t WHERE " + cond.sql);
        int i = 1;
        for (const auto& b : cond.binds) plan.bindJson(i++, b);
        std::string steps;
        while (plan.step()) steps += plan.text(3) + "\n";
        EXPECT_EQ(steps.find("SCAN"), std::string::npos) << steps;
    }
}

}  // namespace
