// What a download does to the device's rows: children find their parent, pending changes are never
// overwritten, rows that leave the user's data go, and a row the device created comes back under the
// device's own key.
#include "SyncFixture.h"

#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ.h"
#include "SUP_MIRVOPDV_ADDRESS.h"
#include "SUP_MIRVOPDV_CR_JOQ.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "SUP_MIRVOPDV_HEAD_LDCTRL.h"
#include "SUP_MIRVOPDV_VTAS_SKU_DW.h"
#include "mobile/meta/TextSearchSql.h"
#include "mobile/sync/DownloadApplier.h"
#include "mobile/sync/SyncError.h"
#include "mobile/sync/SyncStateStore.h"

#include <sqlite3.h>

#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <set>

using namespace synctest;

class DownloadTest : public ::testing::Test {
protected:
    DownloadTest() {
        device.enrol();
        device.client()->synchronize();
    }
    testsupport::TempDir tmp;
    StandIn standIn{tmp / "server", 8};
    Device device{standIn, tmp / "a", kRep01};
};

TEST_F(DownloadTest, ChildrenFindTheirParentByItsCopiedKey) {
    mobile::DatabaseScope scope(device.mirvo);
    auto roots = SUP_MIRVOPDV::findAll();
    ASSERT_EQ(roots.size(), 4u);  // the demo gives general data to the first points of sale of the list
    std::size_t addresses = 0;
    for (const auto& root : roots) {
        for (const auto& address : root->PDVADDRESSs()) {
            EXPECT_EQ(address->PDV1FK(), std::optional<std::int64_t>(root->surrogateKey()));
            ++addresses;
        }
    }
    EXPECT_EQ(addresses, SUP_MIRVOPDV_ADDRESS::findAll().size());
    EXPECT_GT(addresses, 0u);
}

// A child's parent is looked up as its row goes in, and rows of one parent in a row ask once: what a look-up found
// holds only until the parent's table is written again (a parent that comes, or goes, after some of its children).
TEST_F(DownloadTest, EachChildFindsItsParentAsTheParentsTableIsWhenTheChildComes) {
    using nlohmann::json;
    struct Frame {
        const char* entity;
        std::vector<json> upserts;
        std::vector<json> deletes;
    };
    auto pdv = [](const char* key) { return json{{"PDV_KEY", key}}; };
    auto address = [](const char* owner, const char* number) { return json{{"BP_NUMBER", owner}, {"ADDRNUMBER", number}}; };
    struct Case {
        const char* what;
        std::vector<Frame> frames;
        // address -> the key of the point of sale it points to, "none" without one, "gone" for one no longer there
        std::map<std::string, std::string> parents;
    };
    const std::vector<Case> cases = {
        {"a child before its parent, then one after it",
         {{"PDV_ADDRESS", {address("X1", "A1")}}, {"PDV", {pdv("X1")}}, {"PDV_ADDRESS", {address("X1", "A2")}}},
         {{"A1", "none"}, {"A2", "X1"}}},
        {"children of two parents in turns",
         {{"PDV", {pdv("X1"), pdv("X2")}},
          {"PDV_ADDRESS", {address("X1", "A1"), address("X1", "A2"), address("X2", "A3"), address("X1", "A4")}}},
         {{"A1", "X1"}, {"A2", "X1"}, {"A3", "X2"}, {"A4", "X1"}}},
        {"a parent gone between two children",
         {{"PDV", {pdv("X1")}},
          {"PDV_ADDRESS", {address("X1", "A1")}},
          {"PDV", {}, {pdv("X1")}},
          {"PDV_ADDRESS", {address("X1", "A2")}}},
         {{"A1", "gone"}, {"A2", "none"}}},
    };
    const auto& addresses = SUP_MIRVOPDV_ADDRESS::metaData();
    auto parentsNow = [&] {
        std::map<std::string, std::string> out;
        auto s = device.mirvo->reader().prepare(
            "SELECT a.\"" + addresses.attribute("ADDRNUMBER")->column() + "\", a.\"" + addresses.attribute("PDV1FK")->column() +
            "\" IS NULL, p.\"" + SUP_MIRVOPDV::metaData().attribute("PDV_KEY")->column() + "\" FROM \"" + addresses.table() +
            "\" a LEFT JOIN \"" + SUP_MIRVOPDV::metaData().table() + "\" p ON p.\"" +
            SUP_MIRVOPDV::metaData().attribute("surrogateKey")->column() + "\" = a.\"" + addresses.attribute("PDV1FK")->column() +
            "\" WHERE a.\"" + addresses.attribute("BP_NUMBER")->column() + "\" LIKE 'X%'");
        while (s.step()) out[s.text(0)] = s.int64(1) ? "none" : s.isNull(2) ? "gone" : s.text(2);
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::lock_guard lock(device.mirvo->dblock());
            for (const auto* m : {&addresses, &SUP_MIRVOPDV::metaData()})
                device.mirvo->writer().exec("DELETE FROM \"" + m->table() + "\" WHERE \"" +
                                            m->attribute(m == &addresses ? "BP_NUMBER" : "PDV_KEY")->column() + "\" LIKE 'X%'");
        }
        mobile::Transaction tx(device.mirvo);
        sync::DownloadApplier applier(device.mirvo, {"SyncGrpPdvData"});
        for (const auto& f : c.frames) {
            mobile::wire::RowChunk chunk;
            chunk.entity = f.entity;
            chunk.table = device.mirvo->package().entity(f.entity)->table();
            chunk.group = "SyncGrpPdvData";
            if (chunk.entity == "PDV_ADDRESS") chunk.key = {"BP_NUMBER", "ADDRNUMBER"};
            chunk.upserts = f.upserts;
            chunk.deletes = f.deletes;
            applier.apply(chunk);
        }
        applier.finish();
        tx.commit();
        EXPECT_EQ(parentsNow(), c.parents);
    }
}

TEST_F(DownloadTest, APendingChangeSurvivesADownloadOfItsRow) {
    const std::string key = standIn.demo.firstKeyOfUser[0];
    {
        mobile::DatabaseScope scope(device.mirvo);
        auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(key);
        head->setNAME(std::string("Nombre del dispositivo"));
        head->PDV_HEAD_CHANGE_FRENTE();  // pending, not submitted
    }
    auto row = *standIn.backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", key}});
    row["NAME"] = "Nombre del servidor";
    standIn.backend->upsertRows("MIRVO", "PDV_HEAD", {row});
    device.client()->synchronize("SyncGrpPdvData");

    mobile::DatabaseScope scope(device.mirvo);
    auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(key);
    EXPECT_TRUE(head->isPending());
    EXPECT_EQ(head->NAME(), std::optional<std::string>("Nombre del dispositivo"));
    EXPECT_EQ(head->getDownloadState()->NAME(), std::optional<std::string>("Nombre del servidor"));
    EXPECT_EQ(SUP_MIRVOPDV_HEAD::findAll().size(), 8u);  // still one row per point of sale
}

TEST_F(DownloadTest, RowsThatLeaveTheUsersDataAreRemoved) {
    const std::string key = standIn.demo.firstKeyOfUser[0];
    standIn.backend->removeMembership("REP01", "MIRVO", "PDV_HEAD", {{"PDV_KEY", key}});
    device.client()->synchronize("SyncGrpPdvData");
    mobile::DatabaseScope scope(device.mirvo);
    EXPECT_FALSE(SUP_MIRVOPDV_HEAD::findByPrimaryKey(key));
    EXPECT_EQ(SUP_MIRVOPDV_HEAD::findAll().size(), 7u);
}

TEST_F(DownloadTest, ARowTheDeviceCreatedComesBackUnderItsKey) {
    const std::string key = standIn.demo.firstUnassignedKey;
    std::int64_t surrogate = 0;
    {
        mobile::DatabaseScope scope(device.mirvo);
        // Another representative's point of sale is loaded once the user's server search returned it.
        const auto head = standIn.backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", key}});
        ASSERT_TRUE(head);
        auto search = SUP_MIRVOPDV_HEAD_EXT::getInstance();
        search->setPDV_KEY("");
        search->setUSERID("REP01");
        search->PDV_HEAD_EXT_SEARCH_V2(std::nullopt, head->at("NAME").get<std::string>(), head->at("CITY").get<std::string>(),
                                       std::nullopt, std::nullopt, std::nullopt, std::nullopt);
        search->submitPending();
        auto load = SUP_MIRVOPDV_HEAD_LDCTRL::getInstance();
        load->setUSERID("REP01");
        load->setPDV_NUMBER(key);
        load->LOAD_PDV_HEAD_LDCTRL();
        load->submitPending();
        surrogate = load->surrogateKey();
        ASSERT_NE(surrogate, 0);
    }
    device.handler->clear();
    device.client()->synchronize("SyncGrpPdvLoadCtrl,SyncGrpPdvData");
    EXPECT_TRUE(device.handler->saw("replaySuccess:PDV_HEAD_LDCTRL:" + std::to_string(surrogate)));
    mobile::DatabaseScope scope(device.mirvo);
    auto load = SUP_MIRVOPDV_HEAD_LDCTRL::find(surrogate);
    ASSERT_TRUE(load);
    EXPECT_FALSE(load->isPending());
    EXPECT_EQ(SUP_MIRVOPDV_HEAD_LDCTRL::findAll().size(), 1u);
    // The load put the point of sale into the user's data.
    EXPECT_TRUE(SUP_MIRVOPDV_HEAD::findByPrimaryKey(key));
}

// Rows of one frame that name different members: a row keeps what it names and the defaults, never a value of
// the row before it (a new row after a new one, after a held one, and rows that name the same members again).
TEST_F(DownloadTest, ARowTakesNothingFromTheRowBeforeIt) {
    using nlohmann::json;
    const std::string held = standIn.demo.firstKeyOfUser[0];
    std::optional<std::string> heldCity;
    {
        mobile::DatabaseScope scope(device.mirvo);
        heldCity = SUP_MIRVOPDV_HEAD::findByPrimaryKey(held)->CITY();
        ASSERT_TRUE(heldCity);
    }
    struct Case {
        json row;
        std::optional<std::string> frente, city;
    };
    const std::vector<Case> cases = {
        {{{"PDV_KEY", "N1"}, {"NAME", "uno"}, {"FRENTE_COD", "RP"}, {"CITY", "Lugo"}}, "RP", "Lugo"},
        {{{"PDV_KEY", "N2"}, {"NAME", "dos"}}, std::nullopt, std::nullopt},
        {{{"PDV_KEY", held}, {"NAME", "tres"}, {"FRENTE_COD", "XX"}}, "XX", heldCity},
        {{{"PDV_KEY", "N4"}, {"NAME", "cuatro"}, {"FRENTE_COD", "RP"}}, "RP", std::nullopt},
        {{{"PDV_KEY", "N5"}, {"NAME", "cinco"}, {"CITY", "Vigo"}}, std::nullopt, "Vigo"},
        {{{"PDV_KEY", "N6"}, {"NAME", "seis"}, {"CITY", nullptr}}, std::nullopt, std::nullopt},
        {{{"PDV_KEY", "N7"}, {"NAME", "siete"}, {"CITY", "Ourense"}}, std::nullopt, "Ourense"},
    };
    mobile::wire::RowChunk chunk;
    chunk.entity = "PDV_HEAD";
    chunk.table = SUP_MIRVOPDV_HEAD::metaData().table();
    chunk.group = "SyncGrpPdvData";
    for (const auto& c : cases) chunk.upserts.push_back(c.row);
    {
        mobile::Transaction tx(device.mirvo);
        sync::DownloadApplier applier(device.mirvo, {"SyncGrpPdvData"});
        applier.apply(chunk);
        applier.finish();
        tx.commit();
    }
    mobile::DatabaseScope scope(device.mirvo);
    for (const auto& c : cases) {
        const std::string key = c.row.at("PDV_KEY");
        SCOPED_TRACE(key);
        auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(key);
        ASSERT_TRUE(head);
        EXPECT_EQ(head->NAME(), std::optional<std::string>(c.row.at("NAME").get<std::string>()));
        EXPECT_EQ(head->FRENTE_COD(), c.frente);
        EXPECT_EQ(head->CITY(), c.city);
    }
}

// A group's rows are applied with the cache the profile gives the writer, and the memory is given back after.
// What the profile gives a group's download is shared by the writer's pages and the rows held back to be loaded
// in key order: the two together stay within it.
TEST_F(DownloadTest, AGroupsPagesAndHeldRowsShareWhatTheProfileGivesIt) {
    auto cacheKiB = [&]() -> std::int64_t {
        sqlite3_stmt* s = nullptr;  // prepared afresh: the pragma's value is fixed when it is prepared
        sqlite3_prepare_v2(device.mirvo->writer().handle(), "PRAGMA cache_size", -1, &s, nullptr);
        const std::int64_t kib = sqlite3_step(s) == SQLITE_ROW ? -sqlite3_column_int64(s, 0) : 0;
        sqlite3_finalize(s);
        return kib;
    };
    struct Watch : mobile::sync::SyncStatusListener {
        std::function<std::int64_t()> read;
        mobile::Database* db = nullptr;
        std::set<std::int64_t> seen;  // the cache inside the group's transaction
        void onGetSyncStatusChange(const mobile::sync::SyncStatusInfo&) override {
            // Inside the group's transaction (header applied, rows applied, commit ahead) the reporting thread
            // holds the write lock; the reports before and after it do not.
            if (db->dblock().heldByCurrentThread()) seen.insert(read());
        }
    };
    device.client()->synchronizationProfile().setGroupCacheKiB(48 * 1024);
    Watch watch;
    watch.read = cacheKiB;
    watch.db = device.mirvo.get();
    device.client()->synchronize("SyncGrpPdvData", &watch);
    const auto heldKiB = static_cast<std::int64_t>(mobile::sync::KeyOrderBatch{}.bytes >> 10);
    ASSERT_LT(heldKiB, 48 * 1024);
    EXPECT_EQ(watch.seen, (std::set<std::int64_t>{48 * 1024 - heldKiB}));
    std::lock_guard lock(device.mirvo->dblock());
    EXPECT_EQ(cacheKiB(), mobile::Connection::kStandardCacheKiB);
}

// A group whose first download is still to come (one a new version adds, or whose state was lost) synchronized with
// the groups downloaded before: it gets every row, whatever its neighbours ask for, and they bring only what changed.
TEST_F(DownloadTest, AGroupDownloadedForTheFirstTimeBesideOthersGetsEveryRowAndTheOthersOnlyTheirChanges) {
    const mobile::PackageMetaData& package = device.mirvo->package();
    auto membersOf = [&](const std::string& group) {
        for (const auto& [name, members] : package.groups())
            if (name == group) return members;
        return std::vector<std::string>{};
    };
    // The key generator's ranges come as outcomes, not rows: no group brings them again.
    auto tablesOf = [&](const std::string& group) {
        std::set<std::string> tables;
        for (const auto& member : membersOf(group))
            if (const auto* e = package.entity(member);
                e && !e->table().empty() && !e->deviceOnly() && e->kind() != mobile::ClassKind::ServerKeyGenerator)
                tables.insert(e->table());
        return tables;
    };
    auto rowCounts = [&] {
        std::map<std::string, std::int64_t> counts;
        for (const auto& g : device.client()->dataGroups())
            for (const auto& t : tablesOf(g)) counts[t] = device.count("SELECT COUNT(*) FROM \"" + t + "\"");
        return counts;
    };
    const auto before = rowCounts();
    for (const auto& group : device.client()->dataGroups()) {
        SCOPED_TRACE(group);
        std::set<std::string> classesWithRows;
        {
            std::lock_guard lock(device.mirvo->dblock());
            mobile::sync::SyncStateStore(*device.mirvo).erase(mobile::sync::SyncStateStore::lastSyncKey(group));
            for (const auto& t : tablesOf(group)) device.mirvo->writer().exec("DELETE FROM \"" + t + "\"");
        }
        for (const auto& member : membersOf(group))
            if (const auto* e = package.entity(member); e && tablesOf(group).count(e->table()) && before.at(e->table()) > 0)
                classesWithRows.insert(e->className());
        device.handler->clear();
        device.client()->synchronize();
        EXPECT_EQ(rowCounts(), before);
        EXPECT_TRUE(device.client()->isSynchronized(group));
        std::set<std::string> imported;
        for (const auto& e : device.handler->events())
            if (e.rfind("import:", 0) == 0) imported.insert(e.substr(7));
        EXPECT_EQ(imported, classesWithRows);
    }
}

// A download into a table that holds no row writes the rows before the table's indexes and its name index, and
// builds them after: what comes out must be what a row-by-row load leaves, and a failed load must leave the
// table, its indexes and its triggers as they were.
class EmptyTableLoadTest : public ::testing::Test {
protected:
    EmptyTableLoadTest() { device.enrol(); }

    // Name and SQL of every index and trigger of the points of sale's table and of the tables of its name index.
    std::map<std::string, std::string> schema() {
        std::map<std::string, std::string> out;
        auto s = device.mirvo->reader().prepare(
            "SELECT name, sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND substr(tbl_name, 1, length(?1)) = ?1");
        s.bindText(1, SUP_MIRVOPDV_HEAD::metaData().table());
        while (s.step()) out[s.text(0)] = s.isNull(1) ? std::string("~") : s.text(1);
        return out;
    }

    std::int64_t count(const std::string& sql) {
        auto s = device.mirvo->reader().prepare(sql);
        s.step();
        return s.int64(0);
    }

    // How many points of sale hold `needle` (of three characters at most) in their name, as the name search's index
    // counts them.
    std::int64_t named(const std::string& needle) {
        std::vector<mobile::Value> values;
        const auto& m = SUP_MIRVOPDV_HEAD::metaData();
        const std::string sql = mobile::textsearch::count(m.table(), m.attribute("NAME")->column(), needle, values);
        auto s = device.mirvo->reader().prepare(sql);
        for (std::size_t i = 0; i < values.size(); ++i) s.bind(static_cast<int>(i) + 1, values[i]);
        s.step();
        return s.int64(0);
    }

    static mobile::wire::RowChunk heads(const std::vector<nlohmann::json>& rows) {
        mobile::wire::RowChunk chunk;
        chunk.entity = "PDV_HEAD";
        chunk.table = SUP_MIRVOPDV_HEAD::metaData().table();
        chunk.group = "SyncGrpPdvData";
        chunk.upserts = rows;
        return chunk;
    }

    // From which row of the table its indexes wait: the first, the third (the first frame's rows go in with the
    // indexes, the second frame's without), never.
    static constexpr std::size_t kDeferFrom[] = {0, 3, std::numeric_limits<std::size_t>::max()};

    // The frames applied and committed as one download.
    void load(const std::vector<mobile::wire::RowChunk>& chunks, std::size_t deferFrom) {
        mobile::Transaction tx(device.mirvo);
        sync::DownloadApplier applier(device.mirvo, {"SyncGrpPdvData"}, {}, {}, deferFrom);
        for (const auto& c : chunks) applier.apply(c);
        applier.finish();
        tx.commit();
    }

    testsupport::TempDir tmp;
    StandIn standIn{tmp / "server", 8};
    Device device{standIn, tmp / "a", kRep01};
};

TEST_F(EmptyTableLoadTest, TheLoadedTableHasItsIndexesAndItsNameSearch) {
    const std::string table = SUP_MIRVOPDV_HEAD::metaData().table();
    const auto before = schema();
    ASSERT_GT(before.size(), 6u);  // indexes and the name index's triggers
    for (std::size_t deferFrom : kDeferFrom) {
        SCOPED_TRACE("indexes wait from row " + std::to_string(deferFrom));
        {
            std::lock_guard lock(device.mirvo->dblock());
            device.mirvo->writer().exec("DELETE FROM \"" + table + "\"");
        }
        ASSERT_EQ(named("a"), 0);
        load({heads({{{"PDV_KEY", "N1"}, {"NAME", "Bar Lucía"}}, {{"PDV_KEY", "N2"}, {"NAME", "Casa Pepe"}}}),
              heads({{{"PDV_KEY", "N3"}, {"NAME", "BAR PEPE"}}})},
             deferFrom);
        EXPECT_EQ(schema(), before);
        struct Case {
            const char* needle;
            std::int64_t rows;
        };
        for (const Case& c : {Case{"pep", 2}, Case{"bar", 2}, Case{"luc", 1}, Case{"a", 3}, Case{"pe", 2}, Case{"x", 0}}) {
            SCOPED_TRACE(c.needle);
            EXPECT_EQ(named(c.needle), c.rows);
        }
        // The table holds rows now: the next load goes through the triggers, which must be back.
        load({heads({{{"PDV_KEY", "N2"}, {"NAME", "Casa Juan"}}})}, deferFrom);
        EXPECT_EQ(named("pep"), 1);
        EXPECT_EQ(named("jua"), 1);
        EXPECT_EQ(named("bar"), 2);
    }
}

TEST_F(EmptyTableLoadTest, AFailedLoadLeavesTheTableItsIndexesAndTriggersAsTheyWere) {
    const std::string table = SUP_MIRVOPDV_HEAD::metaData().table();
    const auto before = schema();
    struct Case {
        const char* what;
        std::vector<mobile::wire::RowChunk> chunks;
        std::string message;
    };
    const std::vector<Case> cases = {
        // Found only once the rows are in, after the indexes were built again.
        {"the same row twice",
         {heads({{{"PDV_KEY", "N1"}, {"NAME", "uno"}}}), heads({{{"PDV_KEY", "N2"}, {"NAME", "dos"}}, {{"PDV_KEY", "N1"}}})},
         "the download is malformed: PDV_HEAD: the same row twice"},
        // Found while the rows go in without their indexes.
        {"a text longer than its column in a later frame",
         {heads({{{"PDV_KEY", "N1"}, {"NAME", "uno"}}}), heads({{{"PDV_KEY", "N2"}, {"NAME", std::string(41, 'x')}}})},
         "the download is malformed: PDV_HEAD.NAME: a text longer than its column"},
    };
    for (std::size_t deferFrom : kDeferFrom) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", indexes wait from row " + std::to_string(deferFrom));
            try {
                load(c.chunks, deferFrom);
                ADD_FAILURE() << "the load was accepted";
            } catch (const sync::SynchronizationError& e) {
                EXPECT_EQ(e.message(), c.message);
            }
            EXPECT_EQ(count("SELECT COUNT(*) FROM \"" + table + "\""), 0);
            EXPECT_EQ(schema(), before);
            EXPECT_EQ(named("uno"), 0);
        }
    }
}

// A delivered value is stored as its column keeps it: a decimal as its shortest exact text, a text as it came when its
// characters (not its bytes) fit. A value that does not fit refuses the whole download with the reason.
TEST_F(EmptyTableLoadTest, DeliveredValuesAreStoredAsTheirColumnsKeepThemOrTheDownloadIsRefused) {
    const auto& m = SUP_MIRVOPDV_VTAS_SKU_DW::metaData();
    auto load = [&](const std::string& member, const nlohmann::json& value) {
        mobile::wire::RowChunk chunk;
        chunk.entity = "PDV_VTAS_SKU_DW";
        chunk.table = m.table();
        chunk.group = "SyncGrpPdvDistrDW";
        chunk.key = {"ID_PDV", "CODMARCA", "CODPRODU", "CODIGMES"};
        nlohmann::json row = {{"ID_PDV", "P1"}, {"CODMARCA", "M1"}, {"CODPRODU", "S1"}, {"CODIGMES", "202401"}};
        row[member] = value;
        chunk.upserts = {row};
        mobile::Transaction tx(device.mirvo);
        sync::DownloadApplier applier(device.mirvo, {"SyncGrpPdvDistrDW"});
        applier.apply(chunk);
        applier.finish();
        tx.commit();
    };
    auto stored = [&](const std::string& member) {
        auto s = device.mirvo->reader().prepare("SELECT \"" + m.attribute(member)->column() + "\", typeof(\"" +
                                                m.attribute(member)->column() + "\") FROM \"" + m.table() + "\"");
        std::string out = s.step() ? s.text(0) + " " + s.text(1) : std::string("no row");
        return out;
    };
    auto clear = [&] {
        std::lock_guard lock(device.mirvo->dblock());
        device.mirvo->writer().exec("DELETE FROM \"" + m.table() + "\"");
    };
    std::string ene40, ene41;
    for (int i = 0; i < 40; ++i) ene40 += "\xC3\xB1";
    ene41 = ene40 + "\xC3\xB1";
    struct Case {
        const char* member;
        nlohmann::json value;
        std::string stored;   // value and storage class, when the download goes in
        std::string refused;  // the refusal's message otherwise
    };
    const std::vector<Case> cases = {
        {"LITROS", "001.2300", "1.23 text", ""},
        {"LITROS", "-0.000", "0 text", ""},
        {"LITROS", "12", "12 text", ""},
        {"LITROS", "-12345678901234567890.12345678", "-12345678901234567890.12345678 text", ""},
        {"LITROS", "1.123456789", "",
         "the download is malformed: PDV_VTAS_SKU_DW.LITROS: the decimal does not fit its declared precision"},
        {"LITROS", "1e5", "", "the download is malformed: PDV_VTAS_SKU_DW.LITROS: not a decimal number"},
        {"LITROS", 12, "", "the download is malformed: PDV_VTAS_SKU_DW.LITROS: a decimal travels as a string"},
        {"DESPRODU", ene40, ene40 + " text", ""},
        {"DESPRODU", ene41, "", "the download is malformed: PDV_VTAS_SKU_DW.DESPRODU: a text longer than its column"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.value.dump());
        clear();
        try {
            load(c.member, c.value);
            EXPECT_EQ(c.refused, "");
            EXPECT_EQ(stored(c.member), c.stored);
        } catch (const sync::SynchronizationError& e) {
            EXPECT_EQ(e.message(), c.refused);
            EXPECT_EQ(stored(c.member), "no row");
        }
    }
}

// Each group's download into empty tables rebuilds their indexes, so the schema changes under every other
// connection: once a download is in, the synchronization reads what it needs (the token to acknowledge, the groups
// done, the keys it sends) through the writer, which knows the schema, never through a read connection that would
// load all of it again.
TEST_F(EmptyTableLoadTest, AfterADownloadTheSynchronizationReadsThroughTheWriter) {
    struct Reads : mobile::sync::SyncStatusListener {
        bool downloaded = false;
        std::vector<std::string> statements;  // on the read connection, once a download is in
        void onGetSyncStatusChange(const mobile::sync::SyncStatusInfo& info) override {
            downloaded = downloaded || info.state == mobile::sync::SyncState::kCommittingDownload;
        }
    } reads;
    sqlite3* reader = device.mirvo->reader().handle();  // this thread's, which the synchronization would use
    sqlite3_trace_v2(
        reader, SQLITE_TRACE_STMT,
        [](unsigned, void* context, void* statement, void*) {
            auto& r = *static_cast<Reads*>(context);
            if (!r.downloaded) return 0;
            r.statements.emplace_back(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
            return 0;
        },
        &reads);
    device.client()->synchronize({}, &reads);
    sqlite3_trace_v2(reader, 0, nullptr, nullptr);
    EXPECT_TRUE(reads.downloaded);
    EXPECT_GT(count("SELECT COUNT(*) FROM \"" + SUP_MIRVOPDV_HEAD::metaData().table() + "\""), 0);
    EXPECT_EQ(reads.statements, std::vector<std::string>{});
}

// Rows of an empty table keyed by its rowid go in sorted by that key, a batch at a time: what the download leaves is
// what the rows said in the order they came, however the batches cut them. A frame's upserts go before its deletes.
TEST_F(EmptyTableLoadTest, RowsSortedByTheirKeyLeaveWhatTheyCameAs) {
    using nlohmann::json;
    const std::string figures = SUP_MIRVOPDV_CR_JOQ::metaData().table();
    const std::string totals = SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ::metaData().table();
    struct Frame {
        const char* entity;
        std::vector<json> upserts;
        std::vector<json> deletes;
        std::vector<std::string> key;  // the members that identify the rows, the declared key when empty
    };
    auto row = [](std::int64_t key, const char* pdv, const char* text) {
        return json{{"surrogateKey", key}, {"ID_PDV", pdv}, {"CODCONCEP", "C"}, {"CODIGMES", "202401"}, {"DESCONCEP", text}};
    };
    auto byPdv = [](const char* pdv) { return json{{"ID_PDV", pdv}, {"CODCONCEP", "C"}, {"CODIGMES", "202401"}}; };
    const std::vector<std::string> pdvKey = {"ID_PDV", "CODCONCEP", "CODIGMES"};
    struct Case {
        const char* what;
        std::vector<Frame> frames;
        std::string left;     // each table's rows as "key:text", by key
        std::string refused;  // the refusal's message, when the download is refused
    };
    const std::vector<Case> cases = {
        {"keys out of order",
         {{"PDV_CR_JOQ", {row(30, "P3", "c"), row(10, "P1", "a"), row(20, "P2", "b"), row(5, "P0", "z")}}},
         "figures 5:z 10:a 20:b 30:c | totals"},
        {"a key twice in a frame: the later row",
         {{"PDV_CR_JOQ", {row(20, "P2", "first"), row(10, "P1", "a"), row(20, "P2", "second"), row(15, "P5", "b")}}},
         "figures 10:a 15:b 20:second | totals"},
        {"a key again in a later frame",
         {{"PDV_CR_JOQ", {row(20, "P2", "first"), row(5, "P0", "z")}},
          {"PDV_CR_JOQ", {row(1, "P9", "y"), row(20, "P2", "second"), row(3, "P8", "x")}}},
         "figures 1:y 3:x 5:z 20:second | totals"},
        {"a row deleted by its key after it came",
         {{"PDV_CR_JOQ", {row(30, "P3", "c"), row(10, "P1", "a"), row(20, "P2", "b")}, {{{"surrogateKey", 10}}}},
          {"PDV_CR_JOQ", {row(25, "P4", "d")}}},
         "figures 20:b 25:d 30:c | totals"},
        {"a row deleted by the members that find it",
         {{"PDV_CR_JOQ", {row(30, "P3", "c"), row(10, "P1", "a"), row(20, "P2", "b")}, {byPdv("P3")}, pdvKey}},
         "figures 10:a 20:b | totals"},
        {"another table's rows in between",
         {{"PDV_CR_JOQ", {row(30, "P3", "c"), row(10, "P1", "a")}},
          {"PDV_ACCUM_AGNO_CR_JOQ", {row(7, "P7", "t2"), row(2, "P7", "t1")}},
          {"PDV_CR_JOQ", {row(10, "P1", "again"), row(40, "P4", "d")}}},
         "figures 10:again 30:c 40:d | totals 2:t1 7:t2"},
        {"the same row twice under two keys",
         {{"PDV_CR_JOQ", {row(30, "P3", "c"), row(10, "P1", "a"), row(20, "P3", "b")}, {}, pdvKey}},
         "figures | totals",
         "the download is malformed: PDV_CR_JOQ: the same row twice"},
    };
    auto left = [&] {
        std::string out;
        for (const auto& [name, table] : {std::pair{"figures", figures}, std::pair{"totals", totals}}) {
            out += std::string(out.empty() ? "" : " | ") + name;
            auto s = device.mirvo->reader().prepare(
                "SELECT \"" + SUP_MIRVOPDV_CR_JOQ::metaData().attribute("surrogateKey")->column() + "\", \"" +
                SUP_MIRVOPDV_CR_JOQ::metaData().attribute("DESCONCEP")->column() + "\" FROM \"" + table + "\" ORDER BY 1");
            while (s.step()) out += " " + std::to_string(s.int64(0)) + ":" + s.text(1);
        }
        return out;
    };
    auto clear = [&] {
        std::lock_guard lock(device.mirvo->dblock());
        for (const auto& table : {figures, totals}) device.mirvo->writer().exec("DELETE FROM \"" + table + "\"");
    };
    // Batches of one row go in as the rows came; the others cut the frames before, at and after a repeated key. The
    // rows wait for their key order from the first frame, or from the frame that brings the table's third row.
    for (std::size_t deferFrom : {std::size_t{0}, std::size_t{3}}) {
        for (std::size_t batch : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{64 * 1024}}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.what) + ", batches of " + std::to_string(batch) + ", key order from row " +
                             std::to_string(deferFrom));
                clear();
                try {
                    mobile::Transaction tx(device.mirvo);
                    sync::DownloadApplier applier(device.mirvo, {"SyncGrpPdvJOQDW"}, {batch, std::size_t{1} << 20}, {},
                                                  deferFrom);
                    for (const Frame& f : c.frames) {
                        mobile::wire::RowChunk chunk;
                        chunk.entity = f.entity;
                        chunk.table = std::string(f.entity) == "PDV_CR_JOQ" ? figures : totals;
                        chunk.group = "SyncGrpPdvJOQDW";
                        chunk.key = f.key;
                        chunk.upserts = f.upserts;
                        chunk.deletes = f.deletes;
                        applier.apply(chunk);
                    }
                    applier.finish();
                    tx.commit();
                    EXPECT_EQ(c.refused, "");
                } catch (const sync::SynchronizationError& e) {
                    EXPECT_EQ(e.message(), c.refused);
                }
                EXPECT_EQ(left(), c.left);
            }
        }
    }
}
