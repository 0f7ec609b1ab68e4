// The back end's side of the point-of-sale list, in process, over the layouts the package's own
// metadata gives: the groups download per user, front changes (direct, with approval, refused, and
// refused on purpose), the server search, and the load controls (load, reset, drop). Each case checks
// what reaches the device, not only what the back end stores.
#include "SUP_MIRVOPackage.h"
#include "backend/Backend.h"
#include "backend/DownloadStream.h"
#include "backend/PackageLayouts.h"
#include "backend/handlers/pdvlist/PdvListDemoData.h"
#include "backend/handlers/pdvlist/PdvListHandlers.h"
#include "backend/handlers/pdvlist/PdvListLayouts.h"
#include "support/DeviceSync.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <map>
#include <set>

namespace {
namespace FILE_LOCAL {

using nlohmann::json;
namespace wire = mobile::wire;

const std::vector<std::string> kGroups{"SyncGrpPdvData", "SyncGrpCustData", "SyncGrpPrldctrl", "SyncGrpPdvHdExtSearch",
                                       "SyncGrpPdvLoadCtrl"};

// A device as far as these tests need one: its caller, and the rows it holds by entity and key.
struct Device {
    backend::Caller caller;
    std::optional<std::string> ack;
    std::map<std::string, std::map<std::string, json>> tables;
    wire::SyncHeader header;
    std::vector<std::string> deleted;  // "ENTITY:key" of the last download

    std::size_t count(const std::string& entity) const {
        auto it = tables.find(entity);
        return it == tables.end() ? 0 : it->second.size();
    }
    const json* row(const std::string& entity, const std::string& key) const {
        auto t = tables.find(entity);
        if (t == tables.end()) return nullptr;
        auto r = t->second.find(key);
        return r == t->second.end() ? nullptr : &r->second;
    }
};

wire::ReplayRecord record(std::int64_t requestId, const std::string& entity, const std::string& operation, const json& data,
                          const json& params = nullptr) {
    wire::ReplayRecord r;
    r.requestId = requestId;
    r.component = "MIRVO." + entity + "_rs";
    r.entityKey = std::to_string(requestId);
    r.operation = operation;
    r.parameters = {{"entity", data}};
    // The operation header travels with the object, as the device writes it.
    if (!params.is_null()) r.parameters["entity"]["cvpOperation"] = json{{"cvp_name", operation}, {"cvp_params", params}}.dump();
    return r;
}

// The search's request row and its criteria, as the filter screen sends them.
json searchRequest(std::int64_t sk, const std::string& user) {
    return json{{"surrogateKey", sk}, {"PDV_KEY", ""},      {"USERID", user},     {"NAME", ""},        {"CITY", ""},
                {"POSTAL_CODE", ""},  {"HORECA_TXT", ""},   {"HORECA_COD", ""},   {"FRENTE_TXT", ""},  {"FRENTE_COD", ""},
                {"STREET", ""},       {"FLAG_WF", nullptr}, {"CLASIFIC_COD", ""}, {"CLASIFIC_TXT", ""}};
}

json searchCriteria(const std::string& cityText, const std::string& name) {
    return json{{"IM_POSTAL_CODE", ""},  {"IM_NAME", name},          {"IM_CITY", cityText}, {"IM_STREET", nullptr},
                {"IM_CLASIFIC_COD", ""}, {"IM_FRENTE_COD", nullptr}, {"IM_HORECA_COD", ""}};
}

class PdvListBackendTest : public ::testing::Test {
protected:
    PdvListBackendTest() {
        if (sodium_init() < 0) throw std::runtime_error("sodium");
        startServer("server", true);
    }

    // A back end with the demo data; without `withRoot` the point-of-sale root's layout (PDV) and its
    // children's are left out, as in a back end that serves the list alone.
    void startServer(const std::string& folder, bool withRoot) {
        backend::BackendConfig config = testsupport::testBackendConfig(tmp.path() / folder);
        server = std::make_unique<backend::Backend>(config);
        const auto& package = SUP_MIRVOPackage::metaData();
        for (const auto& l : backend::layoutsFromPackage(package).layouts)
            if (withRoot || (l.entity != "PDV" && !(l.parent && l.parent->entity == "PDV"))) server->registerLayout(l);
        for (const auto& l : backend::pdvListKeyedLayouts(package)) server->registerLayout(l);
        keys.clear();
        for (const auto& l : server->layouts()) keys[l.entity] = l.keyColumns;
        backend::registerPdvListHandlers(*server);
        server->addUser("rep01", "pw-01", "code-01");
        server->addUser("rep02", "pw-02", "code-02");
        backend::PdvListDemoOptions options;
        options.pointsPerUser = 40;
        options.unassigned = 60;
        options.preloadPerUser = 5;
        demo = backend::loadPdvListDemoData(*server, options);
    }

    Device connect(const std::string& user, const std::string& password, const std::string& code) {
        Device d;
        d.caller = testsupport::connectDevice(*server, user, password, code, "MIRVO");
        return d;
    }

    // One synchronization of the groups, applied to the device as its database would apply it.
    const wire::SyncHeader& sync(Device& d, std::vector<wire::ReplayRecord> replay = {}) {
        wire::SyncRequest r;
        r.package = "MIRVO";
        r.groups = kGroups;
        r.ack = d.ack;
        r.replay = std::move(replay);
        auto stream = server->synchronize(d.caller, r);
        d.deleted.clear();
        d.header = testsupport::readSync(*stream, d.ack, [&](const wire::RowChunk& chunk) {
            for (const auto& row : chunk.upserts) d.tables[chunk.entity][keyOf(chunk.entity, row)] = row;
            for (const auto& k : chunk.deletes) {
                d.tables[chunk.entity].erase(keyOf(chunk.entity, k));
                d.deleted.push_back(chunk.entity + ":" + keyOf(chunk.entity, k));
            }
        });
        return d.header;
    }

    std::string keyOf(const std::string& entity, const json& row) const {
        std::string out;
        for (const auto& c : keys.at(entity))
            out += (out.empty() ? "" : "|") + (row.at(c).is_string() ? row.at(c).get<std::string>() : row.at(c).dump());
        return out;
    }

    json head(const std::string& key) const { return server->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", key}}).value_or(json()); }

    testsupport::TempDir tmp;
    std::unique_ptr<backend::Backend> server;
    std::map<std::string, std::vector<std::string>> keys;
    backend::PdvListDemoSummary demo;
};

TEST_F(PdvListBackendTest, TheGroupsBringEachRepresentativeOnlyItsOwnRows) {
    ASSERT_EQ(demo.pointsOfSale, 140);
    Device a = connect("rep01", "pw-01", "code-01");
    sync(a);
    EXPECT_EQ(a.count("PDV_HEAD"), 40u);
    EXPECT_TRUE(a.row("PDV_HEAD", demo.firstKeyOfUser[0]));
    EXPECT_FALSE(a.row("PDV_HEAD", demo.firstKeyOfUser[1]));
    EXPECT_FALSE(a.row("PDV_HEAD", demo.firstUnassignedKey));
    EXPECT_EQ(a.count("FRENTE_VENTAS_CUST"), 5u);
    EXPECT_EQ(a.count("HORECA_CHANNEL_CUST"), 11u);
    EXPECT_GT(a.count("PDV_PRLDCTRL"), 0u);
    for (const auto& [k, row] : a.tables["PDV_PRLDCTRL"]) EXPECT_EQ(row.at("USERID"), "REP01");
    EXPECT_EQ(a.count("PDV_HEAD_EXT"), 0u);
    EXPECT_EQ(a.count("PDV_LDCTRL"), 0u);

    // Every demo row fits the model's lengths and has the texts of its codes.
    const json* first = a.row("PDV_HEAD", demo.firstKeyOfUser[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->at("PDV_KEY").get<std::string>().size(), 10u);
    EXPECT_FALSE(first->at("NAME").get<std::string>().empty());
    EXPECT_EQ(first->at("POSTAL_CODE").get<std::string>().size(), 5u);
    EXPECT_TRUE(a.row("FRENTE_VENTAS_CUST", first->at("FRENTE_COD").get<std::string>()));
    EXPECT_TRUE(a.row("HORECA_CHANNEL_CUST", first->at("HORECA_COD").get<std::string>()));
}

TEST_F(PdvListBackendTest, FrontChanges) {
    const std::string own = demo.firstKeyOfUser[0];
    const std::string other = demo.firstKeyOfUser[1];
    struct Case {
        const char* what;
        std::string key;
        const char* operation;
        const char* sentFront;
        json params;
        bool waiting;       // the point of sale already has a change waiting for approval
        int refused;        // exception code, 0 when replayed
        const char* front;  // the point of sale's front afterwards (nullptr: unchanged)
        const char* flag;
    };
    const std::vector<Case> cases = {
        {"direct", own, "update", "RC", nullptr, false, 0, "RC", ""},
        {"with approval",
         own,
         "PDV_HEAD_CHANGE_FRENTE_WF",
         nullptr,
         {{"IM_FRENTE_COD", "RP"}, {"IM_COMMENT", "Cambio de dueño"}},
         false,
         0,
         nullptr,
         "X"},
        {"with approval, no comment",
         own,
         "PDV_HEAD_CHANGE_FRENTE_WF",
         nullptr,
         {{"IM_FRENTE_COD", "FC"}, {"IM_COMMENT", nullptr}},
         false,
         0,
         nullptr,
         "X"},
        {"to an unknown front", own, "update", "ZZ", nullptr, false, 400, nullptr, ""},
        {"with approval, no front", own, "PDV_HEAD_CHANGE_FRENTE_WF", nullptr, json::object(), false, 400, nullptr, ""},
        {"while a change waits", own, "update", "RC", nullptr, true, 409, nullptr, "X"},
        {"with approval while a change waits",
         own,
         "PDV_HEAD_CHANGE_FRENTE_WF",
         nullptr,
         {{"IM_FRENTE_COD", "FC"}},
         true,
         409,
         nullptr,
         "X"},
        {"of another representative's point of sale", other, "update", "RC", nullptr, false, 403, nullptr, ""},
    };
    std::int64_t id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json before = head(c.key);
        before["FLAG_WF"] = c.waiting ? "X" : "";
        server->upsertRows("MIRVO", "PDV_HEAD", {before});
        Device a = connect("rep01", "pw-01", "code-01");
        sync(a);
        json sent = before;
        if (c.sentFront) sent["FRENTE_COD"] = c.sentFront;
        sent["FLAG_WF"] = c.operation == std::string("update") ? "" : "X";
        const auto& h = sync(a, {record(id++, "PDV_HEAD", c.operation, sent, c.params)});
        ASSERT_EQ(h.replay.size(), 1u);
        const auto& outcome = h.replay[0];
        EXPECT_EQ(outcome.exception ? outcome.exception->code : 0, c.refused);
        json after = head(c.key);
        const std::string front = c.front ? c.front : before.at("FRENTE_COD").get<std::string>();
        EXPECT_EQ(after.at("FRENTE_COD"), front);
        EXPECT_EQ(after.at("FLAG_WF"), c.flag);
        if (c.refused) {
            ASSERT_EQ(outcome.logRecords.size(), 1u);
            EXPECT_EQ(outcome.logRecords[0].message, outcome.exception->message);
            EXPECT_EQ(outcome.logRecords[0].component, "PDV_HEAD");
            continue;
        }
        // The device gets the row back as the back end holds it, and again in the group's download.
        EXPECT_EQ(outcome.parameters.at("entity").at("FLAG_WF"), c.flag);
        EXPECT_EQ(outcome.parameters.at("entity").at("FRENTE_COD"), front);
        const json* held = a.row("PDV_HEAD", c.key);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->at("FRENTE_COD"), front);
        EXPECT_EQ(held->at("FLAG_WF"), c.flag);
        if (c.front) {
            EXPECT_EQ(held->at("FRENTE_TXT"), "Reparto Compartido");
        }
    }
}

TEST_F(PdvListBackendTest, AScriptedFailureComesBackWithItsMessage) {
    const std::string own = demo.firstKeyOfUser[0];
    const std::string message = "Error del sistema central: el PdV está bloqueado";
    server->scriptFailure({"update", own, "PDV_HEAD", message, 500, 1});
    Device a = connect("rep01", "pw-01", "code-01");
    sync(a);
    json sent = head(own);
    sent["FRENTE_COD"] = "RC";
    const auto& h = sync(a, {record(7, "PDV_HEAD", "update", sent)});
    ASSERT_TRUE(h.replay.at(0).exception);
    EXPECT_EQ(h.replay[0].exception->message, message);
    ASSERT_EQ(h.replay[0].logRecords.size(), 1u);
    EXPECT_EQ(h.replay[0].logRecords[0].message, message);
    EXPECT_EQ(h.replay[0].logRecords[0].operation, "update");
    EXPECT_NE(head(own).at("FRENTE_COD"), "RC");
    // Only once: the same change replayed again goes through.
    EXPECT_FALSE(sync(a, {record(8, "PDV_HEAD", "update", sent)}).replay.at(0).exception);
    EXPECT_EQ(head(own).at("FRENTE_COD"), "RC");
}

TEST_F(PdvListBackendTest, ServerSearchResetsAndFillsTheUsersResults) {
    const json target = head(demo.firstUnassignedKey);
    const std::string city = target.at("CITY");
    Device a = connect("rep01", "pw-01", "code-01");
    Device b = connect("rep02", "pw-02", "code-02");
    sync(a);
    sync(b);
    auto request = &searchRequest;
    auto criteria = &searchCriteria;

    // The town in other letter case, without accents and with the spaces an autocompleted word leaves, still finds it.
    std::string folded = "  ";
    for (char ch : city) folded.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
    folded += " ";
    const auto& h = sync(a, {record(11, "PDV_HEAD_EXT", "create", request(5001, "REP01")),
                             record(12, "PDV_HEAD_EXT", "PDV_HEAD_EXT_SEARCH_V2", request(5002, "REP01"), criteria(folded, ""))});
    ASSERT_EQ(h.replay.size(), 2u);
    EXPECT_FALSE(h.replay[0].exception);
    EXPECT_FALSE(h.replay[1].exception);
    ASSERT_GT(a.count("PDV_HEAD_EXT"), 0u);
    bool targetFound = false;
    std::set<std::string> firstResults;
    for (const auto& [k, row] : a.tables["PDV_HEAD_EXT"]) {
        EXPECT_EQ(row.at("USERID"), "REP01");
        EXPECT_EQ(row.at("CITY"), city);
        EXPECT_NE(row.at("PDV_KEY"), "");                    // request rows are not kept
        EXPECT_FALSE(a.row("PDV_HEAD", row.at("PDV_KEY")));  // not from the user's own list
        targetFound = targetFound || row.at("PDV_KEY") == demo.firstUnassignedKey;
        firstResults.insert(k);
    }
    EXPECT_TRUE(targetFound);
    // Another representative's device sees none of them.
    sync(b);
    EXPECT_EQ(b.count("PDV_HEAD_EXT"), 0u);

    // A new search after a reset replaces the result on the device.
    json elsewhere;
    for (const auto& row : server->rows("MIRVO", "PDV_HEAD"))
        if (row.at("PDV_KEY") >= demo.firstUnassignedKey && row.at("CITY") != city) {
            elsewhere = row;
            break;
        }
    ASSERT_TRUE(elsewhere.is_object());
    const std::string otherCity = elsewhere.at("CITY");
    const std::string name = elsewhere.at("NAME");
    sync(a, {record(13, "PDV_HEAD_EXT", "create", request(5003, "REP01")),
             record(14, "PDV_HEAD_EXT", "PDV_HEAD_EXT_SEARCH_V2", request(5004, "REP01"), criteria(otherCity, name))});
    ASSERT_GT(a.count("PDV_HEAD_EXT"), 0u);
    for (const auto& [k, row] : a.tables["PDV_HEAD_EXT"]) {
        EXPECT_EQ(row.at("NAME"), name);
        EXPECT_EQ(row.at("CITY"), otherCity);
    }
    for (const auto& k : firstResults) {
        EXPECT_FALSE(a.row("PDV_HEAD_EXT", k));
        EXPECT_NE(std::find(a.deleted.begin(), a.deleted.end(), "PDV_HEAD_EXT:" + k), a.deleted.end());
    }
    // Back to the first town for the change below.
    sync(a, {record(16, "PDV_HEAD_EXT", "create", request(5005, "REP01")),
             record(17, "PDV_HEAD_EXT", "PDV_HEAD_EXT_SEARCH_V2", request(5006, "REP01"), criteria(city, ""))});

    // A front change of a point of sale known from the search reaches the point of sale and the row.
    auto result = std::find_if(a.tables["PDV_HEAD_EXT"].begin(), a.tables["PDV_HEAD_EXT"].end(),
                               [&](const auto& kv) { return kv.second.at("PDV_KEY") == demo.firstUnassignedKey; });
    ASSERT_NE(result, a.tables["PDV_HEAD_EXT"].end());
    json sent = result->second;
    const std::string newFront = sent.at("FRENTE_COD") == "RC" ? "FA" : "RC";
    sent["FLAG_WF"] = "X";
    EXPECT_FALSE(sync(a, {record(18, "PDV_HEAD_EXT", "PDV_HEAD_EXT_CHANGE_FRENTE_WF", sent, {{"IM_FRENTE_COD", newFront}})})
                     .replay.at(0)
                     .exception);
    EXPECT_EQ(head(demo.firstUnassignedKey).at("FLAG_WF"), "X");
    EXPECT_EQ(a.row("PDV_HEAD_EXT", result->first)->at("FLAG_WF"), "X");
}

// Each case runs against a back end with the root's layout (the point of sale's PDV row follows its
// head row) and one without it (the head rows alone).
TEST_F(PdvListBackendTest, LoadResetAndDropChangeWhatTheDeviceHolds) {
    for (bool withRoot : {true, false}) {
        SCOPED_TRACE(withRoot ? "with the root's layout" : "without the root's layout");
        startServer(withRoot ? "with-root" : "without-root", withRoot);
        const std::string outside = demo.firstUnassignedKey;
        const std::string own = demo.firstKeyOfUser[0];
        if (withRoot) server->upsertRows("MIRVO", "PDV", {{{"PDV_KEY", outside}}, {{"PDV_KEY", own}, {"USERID", "REP01"}}});
        // Whether the device holds the point of sale's root, where the back end has roots.
        auto holdsRoot = [&](const Device& d, const std::string& key) { return !withRoot || d.row("PDV", key) != nullptr; };
        auto holdsNoRoot = [&](const Device& d, const std::string& key) { return !withRoot || d.row("PDV", key) == nullptr; };
        Device a = connect("rep01", "pw-01", "code-01");
        sync(a);
        EXPECT_TRUE(holdsRoot(a, own));
        EXPECT_TRUE(holdsNoRoot(a, outside));
        auto control = [](std::int64_t sk, const std::string& number) {
            return json{{"surrogateKey", sk}, {"PDV_NUMBER", number}, {"USERID", "REP01"}};
        };

        // Another representative's point of sale is loaded only once a search of the user returned it.
        auto h = sync(a, {record(19, "PDV_LDCTRL", "create", control(6000, outside))});
        ASSERT_TRUE(h.replay.at(0).exception);
        EXPECT_EQ(h.replay[0].exception->code, 403);
        EXPECT_FALSE(a.row("PDV_HEAD", outside));
        const json found = head(outside);
        sync(a, {record(20, "PDV_HEAD_EXT", "PDV_HEAD_EXT_SEARCH_V2", searchRequest(5999, "REP01"),
                        searchCriteria(found.at("CITY"), found.at("NAME")))});

        // A load puts the point of sale into the user's data; loading one of the own list changes nothing.
        h = sync(a, {record(21, "PDV_LDCTRL", "create", control(6001, outside)),
                     record(22, "PDV_LDCTRL", "create", control(6002, own))});
        EXPECT_FALSE(h.replay.at(0).exception);
        EXPECT_FALSE(h.replay.at(1).exception);
        EXPECT_TRUE(a.row("PDV_HEAD", outside));
        EXPECT_TRUE(holdsRoot(a, outside));
        EXPECT_EQ(a.count("PDV_HEAD"), 41u);
        EXPECT_EQ(a.count("PDV_LDCTRL"), 2u);

        // A load of a point of sale the back end does not know is refused.
        h = sync(a, {record(23, "PDV_LDCTRL", "create", control(6003, "0999999999"))});
        ASSERT_TRUE(h.replay.at(0).exception);
        EXPECT_EQ(h.replay[0].exception->code, 404);

        // The reset takes the loaded points of sale and the load-control rows away, and keeps the own list.
        h = sync(a, {record(24, "PDV_HEAD_LDCTRL", "PDV_HEAD_LDCTRL_RESET", control(6004, "")),
                     record(25, "PDV_LDCTRL", "PDV_LDCTRL_RESET", control(6005, ""))});
        EXPECT_FALSE(h.replay.at(0).exception);
        EXPECT_FALSE(h.replay.at(1).exception);
        EXPECT_FALSE(a.row("PDV_HEAD", outside));
        EXPECT_TRUE(holdsNoRoot(a, outside));
        EXPECT_TRUE(a.row("PDV_HEAD", own));
        EXPECT_TRUE(holdsRoot(a, own));
        EXPECT_EQ(a.count("PDV_HEAD"), 40u);
        EXPECT_EQ(a.count("PDV_LDCTRL"), 0u);

        // Load again, then drop: the drop takes the point of sale out of the user's data.
        sync(a, {record(26, "PDV_HEAD_LDCTRL", "create", control(6006, outside))});
        EXPECT_TRUE(a.row("PDV_HEAD", outside));
        EXPECT_TRUE(holdsRoot(a, outside));
        ASSERT_EQ(a.count("PDV_HEAD_LDCTRL"), 1u);
        h = sync(a, {record(27, "PDV_HEAD_LDCTRL", "delete", control(6006, outside))});
        EXPECT_FALSE(h.replay.at(0).exception);
        EXPECT_FALSE(a.row("PDV_HEAD", outside));
        EXPECT_TRUE(holdsNoRoot(a, outside));
        EXPECT_EQ(a.count("PDV_HEAD_LDCTRL"), 0u);
        EXPECT_NE(std::find(a.deleted.begin(), a.deleted.end(), "PDV_HEAD:" + outside), a.deleted.end());
        if (withRoot) {
            EXPECT_NE(std::find(a.deleted.begin(), a.deleted.end(), "PDV:" + outside), a.deleted.end());
        }
    }
}

}  // namespace FILE_LOCAL
}  // namespace
