// Downloads follow the device's data: changed rows, rows that enter it and deletions for rows that leave it.
#include "BackendFixture.h"
#include "backend/DownloadQuery.h"
#include "backend/LayoutRegistry.h"
#include "backend/Membership.h"
#include "backend/TableStore.h"
#include "support/TempDir.h"

#include <algorithm>

using namespace backendtest;

namespace {
namespace FILE_LOCAL {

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

// The test layouts' tables and the explicit memberships in a bare store, without a server.
class BareStore {
public:
    BareStore() : db(dir.path() / "plan.sqlite") {
        std::int64_t tid = 0;
        for (const auto& layout : testLayouts()) {
            auto table = registry.make(layout, ++tid);
            registry.put(table);
            backend::TableStore::createTable(db, *table);
        }
        db.exec(
            "CREATE TABLE membership (user_id TEXT NOT NULL, tid INTEGER NOT NULL, rowkey TEXT NOT NULL, tag TEXT NOT NULL, "
            "PRIMARY KEY (user_id, tid, rowkey))");
    }

    backend::TablePtr table(const char* entity) const { return registry.find("MIRVO", entity); }

    // SELECT `columns` of the rows of the conditions, one after another; its plan with `explain`.
    backend::Statement select(const std::string& columns, const backend::RegisteredTable& t,
                              const std::vector<backend::SqlCondition>& parts, bool explain = false) {
        std::string sql = explain ? "EXPLAIN QUERY PLAN " : "";
        for (std::size_t i = 0; i < parts.size(); ++i)
            sql += (i ? " UNION ALL SELECT " : "SELECT ") + columns + " FROM " + backend::quoteIdentifier(t.storeTable) +
                   " t WHERE " + parts[i].sql;
        auto stmt = db.prepareText(sql);
        int i = 1;
        for (const auto& part : parts)
            for (const auto& b : part.binds) stmt.bindJson(i++, b);
        return stmt;
    }

    // The keys the conditions select, in the order they come, duplicates kept.
    std::vector<std::string> keys(const backend::RegisteredTable& t, const std::vector<backend::SqlCondition>& parts) {
        auto stmt = select("t.\"_key\"", t, parts);
        std::vector<std::string> out;
        while (stmt.step()) out.push_back(stmt.text(0));
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    testsupport::TempDir dir;
    backend::LayoutRegistry registry;

public:
    backend::Database db;
};

// Which rows a user gets is decided by index look-ups: a table that inherits its rows from a parent goes
// from the user's parent rows to their children, instead of reading every user's rows under the writer; so does
// each part of a download's query.
TEST(MembershipPlan, EveryTableIsReadThroughItsIndexes) {
    BareStore store;
    backend::Viewer viewer{"REP01", {}};
    for (const char* entity : {"PDV_HEAD", "PDV_ADDRESS"}) {
        SCOPED_TRACE(entity);
        auto table = store.table(entity);
        ASSERT_TRUE(table);
        const auto parts = backend::Membership::disjointConditions(*table, "t", viewer);
        EXPECT_EQ(parts.size(), 2u);
        for (const auto& conditions : {std::vector{backend::Membership::condition(*table, "t", viewer)}, parts}) {
            auto plan = store.select("t.\"_key\"", *table, conditions, true);
            std::string steps;
            while (plan.step()) steps += plan.text(3) + "\n";
            EXPECT_EQ(steps.find("SCAN"), std::string::npos) << steps;
        }
    }
}

// Points of sale and addresses of REP01's by rule, by an explicit membership, by both, by a membership alone where
// the rule cannot be told (a null owner or parent), and of nobody's.
class MixedStore : public BareStore {
public:
    MixedStore() : head(table("PDV_HEAD")), address(table("PDV_ADDRESS")) {
        auto pdv = [](const char* key, json user) {
            return json{{"PDV_KEY", key}, {"USERID", user}, {"NAME", "n"}, {"AMOUNT", "1"}, {"FRENTE", "FA"}};
        };
        auto addr = [](int id, json parent) { return json{{"ADDR_ID", id}, {"PDV_KEY", parent}, {"STREET", "s"}}; };
        struct Row {
            const backend::RegisteredTable& table;
            json row;
            bool member;  // an explicit membership of REP01's
        };
        const std::vector<Row> rows{
            {*head, pdv("OWN", "REP01"), false},   {*head, pdv("BOTH", "REP01"), true},   {*head, pdv("OTHER", "REP02"), false},
            {*head, pdv("LOADED", "REP02"), true}, {*head, pdv("NOBODY", nullptr), true}, {*head, pdv("NONE", nullptr), false},
            {*address, addr(1, "OWN"), false},     {*address, addr(2, "OWN"), true},      {*address, addr(3, "OTHER"), false},
            {*address, addr(4, "OTHER"), true},    {*address, addr(5, nullptr), true},    {*address, addr(6, nullptr), false},
        };
        auto member = db.prepare("INSERT INTO membership (user_id, tid, rowkey, tag) VALUES ('REP01', ?, ?, 'load')");
        for (const auto& r : rows) {
            backend::TableStore::upsert(db, r.table, r.row, 1);
            allKeys.push_back(backend::TableStore::keyText(r.table, r.row));
            if (!r.member) continue;
            member.reset();
            member.bind(1, r.table.tid).bind(2, allKeys.back()).run();
        }
    }

    backend::TablePtr head, address;
    std::vector<std::string> allKeys;
};

// A download reads the rows of a user's data in parts that do not overlap: together they are exactly the rows of the
// one condition, each once, whatever made each row the user's.
TEST(MembershipPlan, TheDisjointPartsHoldEachRowOfTheConditionOnce) {
    MixedStore store;
    backend::Viewer viewer{"REP01", {}};
    for (const auto& table : {store.head, store.address}) {
        SCOPED_TRACE(table->layout.entity);
        const auto whole = store.keys(*table, {backend::Membership::condition(*table, "t", viewer)});
        EXPECT_EQ(whole.size(), 4u);
        EXPECT_EQ(store.keys(*table, backend::Membership::disjointConditions(*table, "t", viewer)), whole);
    }
}

// A download of a viewer without filter values runs the query and the start of the rule's digest its table made once,
// binding the user: it reads what the query made for that viewer reads, for every table and user, and its digest is
// the one made for the viewer, so neither another user's rows nor another user's held rows are taken for its own.
TEST(MembershipPlan, TheDownloadKeptByTheTableAnswersAsTheOneMadeForTheViewer) {
    MixedStore store;
    for (const auto& layout : testLayouts()) {
        const auto table = store.table(layout.entity.c_str());
        for (const char* user : {"REP01", "REP02", "REP03"}) {
            SCOPED_TRACE(layout.entity + " for " + user);
            const backend::Viewer kept{user, {}};
            // A filter value of no table of these: the same rows and rule, made for the viewer.
            const backend::Viewer made{user, {{999, {{"FRENTE", "FA"}}}}};
            const auto keysOf = [&](const backend::Viewer& viewer, std::optional<std::int64_t> newerThan) {
                auto rows = backend::DownloadQuery::rows(store.db, *table, viewer, newerThan);
                std::vector<std::string> out;
                while (rows.step()) out.push_back(rows.text(0));
                std::sort(out.begin(), out.end());
                return out;
            };
            const auto expected = store.keys(*table, backend::Membership::disjointConditions(*table, "t", kept));
            EXPECT_EQ(keysOf(kept, std::nullopt), expected);
            EXPECT_EQ(keysOf(made, std::nullopt), expected);
            EXPECT_EQ(keysOf(kept, 0), expected);  // every row has version 1
            EXPECT_TRUE(keysOf(kept, 1).empty());
            EXPECT_EQ(backend::DownloadQuery::ruleDigest(*table, kept), backend::DownloadQuery::ruleDigest(*table, made));
        }
        // A rule that names its user is another one for each user.
        if (table->layout.access() != backend::TableLayout::Access::Shared) {
            EXPECT_NE(backend::DownloadQuery::ruleDigest(*table, {"REP01", {}}),
                      backend::DownloadQuery::ruleDigest(*table, {"REP02", {}}))
                << layout.entity;
        }
    }
}

// The check of one row's membership (each replay makes several, through a statement each table keeps) answers as the
// download's condition does for every table, user and key, and with filter values too.
TEST(MembershipPlan, TheCheckOfOneRowAnswersAsTheConditionForEveryTableAndUser) {
    MixedStore store;
    const std::vector<backend::Viewer> viewers{{"REP01", {}},
                                               {"REP02", {}},
                                               {"REP03", {}},
                                               {"REP01", {{store.head->tid, {{"FRENTE", "FA"}}}}},
                                               {"REP01", {{store.head->tid, {{"FRENTE", "FB"}}}}}};
    for (const auto& table : {store.head, store.address}) {
        for (const auto& viewer : viewers) {
            SCOPED_TRACE(table->layout.entity + " for " + viewer.user + (viewer.filters.empty() ? "" : " with a filter"));
            const auto expected = store.keys(*table, {backend::Membership::condition(*table, "t", viewer)});
            std::vector<std::string> members;
            for (const auto& key : store.allKeys)
                if (backend::Membership::isMember(store.db, *table, key, viewer)) members.push_back(key);
            std::sort(members.begin(), members.end());
            EXPECT_EQ(members, expected);
        }
    }
}

}  // namespace FILE_LOCAL
}  // namespace
