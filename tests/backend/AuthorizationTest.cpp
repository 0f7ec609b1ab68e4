// Who may change what on the stand-in with every package, layout and handler registered, as an attacker with a
// representative's own credentials would try it. The matrix is generated from the layouts the stand-in serves
// and the operations they declare, so a new entity or operation is covered without a new case: for each,
// an undeclared operation name, every declared operation on another representative's row and on a row a
// search and a load brought, and, last, every declared operation as the owner. Each refusal leaves the store
// as it was.
#include "StandIn.h"
#include "backend/Backend.h"
#include "backend/DownloadStream.h"
#include "backend/LayoutRegistry.h"
#include "backend/OperationRules.h"
#include "support/DeviceSync.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using nlohmann::json;
namespace wire = mobile::wire;

const char* const kPackages[] = {"MIRVO", "CMKT", "JOQ00"};

// Entity -> key text -> row, of one user's data in one package.
using Data = std::map<std::string, std::map<std::string, json>>;

class StandIn {
public:
    StandIn() {
        server = std::make_unique<backend::Backend>(testsupport::testBackendConfig(tmp.path() / "server"));
        seeder::registerPackages(*server);
        seeder::registerHandlers(*server);
        seeder::DemoOptions options;
        options.users = {{"rep01", "pw-01", "code-01"}, {"rep02", "pw-02", "code-02"}};
        options.pointsPerUser = 12;
        options.unassigned = 4;
        options.preloadPerUser = 2;
        options.rootPointsPerUser = 3;
        options.distributors = 8;
        options.distributorsPerUser = 3;
        options.salesPointsPerUser = 1;
        options.salesToday = "2026-02-17";
        options.agreementPointsPerUser = 4;
        options.openActivitiesPerUser = 2;
        options.closedActivitiesPerUser = 1;
        options.tasksPerUser = 3;
        options.marketingActionsPerUser = 3;
        options.today = "2026-12-17";
        demo = seeder::seedDemo(*server, options);
        for (const auto& l : server->layouts()) layouts[l.package + "/" + l.entity] = l;
        rep01 = connect("rep01", "pw-01", "code-01");
        rep02 = connect("rep02", "pw-02", "code-02");
    }

    backend::Caller connect(const std::string& user, const std::string& password, const std::string& code) {
        backend::Caller c = testsupport::connectDevice(*server, user, password, code, "MIRVO");
        server->subscribe(c, "CMKT");
        server->subscribe(c, "JOQ00");
        return c;
    }

    // One synchronization of the package without a download acknowledged: the records' outcomes.
    std::vector<wire::ReplayRecord> replay(const backend::Caller& caller, const std::string& package,
                                           std::vector<wire::ReplayRecord> records, std::vector<std::string> groups = {}) {
        // The records' own groups unless told: a synchronization names at least one.
        for (const auto& rec : records) {
            const auto parts = rec.componentParts();
            auto it = parts ? layouts.find(package + "/" + parts->second) : layouts.end();
            if (groups.empty() && it != layouts.end()) groups.push_back(it->second.group);
        }
        wire::SyncRequest r;
        r.package = package;
        r.groups = std::move(groups);
        r.replay = std::move(records);
        auto stream = server->synchronize(caller, r);
        std::optional<std::string> ack;
        return testsupport::readSync(*stream, ack, [](const wire::RowChunk&) {}).replay;
    }

    wire::ReplayRecord record(const std::string& package, const std::string& entity, const std::string& operation,
                              json data, const json& params = nullptr) {
        wire::ReplayRecord r;
        r.requestId = ++requestId;
        r.component = package + "." + entity + "_rs";
        r.entityKey = std::to_string(r.requestId);
        r.operation = operation;
        if (!params.is_null()) data["cvpOperation"] = json{{"cvp_name", operation}, {"cvp_params", params}}.dump();
        r.parameters = {{"entity", std::move(data)}};
        return r;
    }

    std::string keyOf(const backend::TableLayout& l, const json& row) const {
        std::string out;
        for (const auto& c : l.keyColumns) out += (out.empty() ? "" : "|") + (row.contains(c) ? row.at(c).dump() : "null");
        return out;
    }

    // Everything the user's data holds now, every group of every package.
    Data dataOf(const backend::Caller& caller) {
        Data out;
        for (const char* package : kPackages) {
            std::set<std::string> groups;
            for (const auto& [name, l] : layouts)
                if (l.package == package) groups.insert(l.group);
            wire::SyncRequest r;
            r.package = package;
            r.groups.assign(groups.begin(), groups.end());
            auto stream = server->synchronize(caller, r);
            std::optional<std::string> ack;
            testsupport::readSync(*stream, ack, [&](const wire::RowChunk& chunk) {
                const auto& l = layouts.at(std::string(package) + "/" + chunk.entity);
                for (const auto& row : chunk.upserts) out[l.package + "/" + l.entity][keyOf(l, row)] = row;
            });
        }
        return out;
    }

    // REP01's server search that returns the point of sale, then the load of it, as the device sends them.
    std::vector<wire::ReplayRecord> searchAndLoad(const std::string& pdvKey) {
        const json head = *server->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", pdvKey}});
        json request{{"surrogateKey", requestId + 7000}, {"PDV_KEY", ""}, {"USERID", "REP01"}};
        const json criteria{{"IM_NAME", head.at("NAME")}, {"IM_CITY", ""}, {"IM_POSTAL_CODE", ""}};
        std::vector<wire::ReplayRecord> out = replay(rep01, "MIRVO", {record("MIRVO", "PDV_HEAD_EXT", "PDV_HEAD_EXT_SEARCH_V2", request, criteria)});
        auto loads = replay(rep01, "MIRVO",
                            {record("MIRVO", "PDV_LDCTRL", "create", {{"surrogateKey", requestId + 8000}, {"PDV_NUMBER", pdvKey}, {"USERID", "REP01"}}),
                             record("MIRVO", "PDV", "create", {{"PDV_KEY", pdvKey}, {"USERID", "REP01"}, {"surrogateKey", requestId + 9000}})});
        out.insert(out.end(), loads.begin(), loads.end());
        return out;
    }

    std::vector<json> rowsOf(const backend::TableLayout& l) const { return server->rows(l.package, l.entity); }

    testsupport::TempDir tmp;
    std::unique_ptr<backend::Backend> server;
    seeder::DemoSummary demo;
    std::map<std::string, backend::TableLayout> layouts;  // "PACKAGE/ENTITY"
    backend::Caller rep01, rep02;
    std::int64_t requestId = 1000;
};

std::optional<backend::OperationRule> ruleOf(const backend::TableLayout& l, const std::string& operation) {
    backend::RegisteredTable t;
    t.layout = l;
    return backend::OperationRules::find(t, operation);
}

// The table's own refusals, as opposed to a handler's answer to made-up data.
bool refusedByTheTable(const wire::ReplayRecord& r) {
    if (!r.exception || r.exception->code != 403) return false;
    const std::string& m = r.exception->message;
    return m.find("no está permitida") != std::string::npos || m.find("solo se puede consultar") != std::string::npos;
}

}  // namespace

TEST(Authorization, EveryDeclaredOperationIsDecidedByTheRuleTable) {
    StandIn s;
    const std::string theirs = s.demo.firstKeyOfUser.at(1);
    const Data before = s.dataOf(s.rep01);
    for (const auto& r : s.searchAndLoad(theirs)) ASSERT_FALSE(r.exception) << r.operation << ": " << r.exception->message;
    const Data after = s.dataOf(s.rep01);
    const Data others = s.dataOf(s.rep02);

    // What the load brought: rows of REP02's data that REP01's holds now and did not before (the search
    // results themselves are REP01's own rows).
    Data loaded, foreign;
    for (const auto& [entity, rows] : after)
        for (const auto& [key, row] : rows)
            if ((!before.count(entity) || !before.at(entity).count(key)) && others.count(entity) && others.at(entity).count(key))
                loaded[entity][key] = row;
    for (const auto& [entity, rows] : others)
        for (const auto& [key, row] : rows)
            if (!after.count(entity) || !after.at(entity).count(key)) foreign[entity][key] = row;
    ASSERT_TRUE(loaded.count("MIRVO/PDV_HEAD")) << "the search and the load brought the point of sale";
    ASSERT_TRUE(loaded.count("MIRVO/PDV"));

    int changeable = 0, refusals = 0;
    for (const auto& [name, l] : s.layouts) {
        SCOPED_TRACE(name);
        const std::vector<json> stored = s.rowsOf(l);
        if (stored.empty()) continue;
        ++changeable;
        struct Attempt {
            std::string why;
            json row;
            std::string operation;
        };
        std::vector<Attempt> attempts;
        // Names the model does not declare, whatever they start with; every operation on a value list.
        for (const char* probe : {"UPDATE_PROBE", "DELETE_PROBE", "UPSERT_PROBE", "CREATE_PROBE", "update_probe"})
            attempts.push_back({"an undeclared operation", stored.front(), probe});
        // Value lists and the back end's own tables take nothing the model may declare for them.
        const bool readOnly = !l.changeable || l.access() == backend::TableLayout::Access::Shared;
        for (const auto& o : l.operations) {
            auto rule = ruleOf(l, o.name);
            EXPECT_EQ(rule.has_value(), !readOnly) << o.name;
            if (!rule) {
                attempts.push_back({"a read-only table", stored.front(), o.name});
                continue;
            }
            if (auto it = foreign.find(name); it != foreign.end())
                attempts.push_back({"another representative's row", it->second.begin()->second, o.name});
            if (auto it = loaded.find(name); it != loaded.end() && rule->reach == backend::Reach::OwnRows)
                attempts.push_back({"a row a search and a load brought", it->second.begin()->second, o.name});
        }
        std::vector<wire::ReplayRecord> records;
        for (const auto& a : attempts) records.push_back(s.record(l.package, l.entity, a.operation, a.row));
        const auto outcomes = s.replay(s.rep01, l.package, records);
        ASSERT_EQ(outcomes.size(), attempts.size());
        for (std::size_t i = 0; i < attempts.size(); ++i) {
            SCOPED_TRACE(attempts[i].why + ": " + attempts[i].operation);
            ASSERT_TRUE(outcomes[i].exception) << "accepted";
            EXPECT_EQ(outcomes[i].exception->code, 403) << outcomes[i].exception->message;
            ASSERT_FALSE(outcomes[i].logRecords.empty());
            EXPECT_EQ(outcomes[i].logRecords.back().code, 403);
            ++refusals;
        }
        EXPECT_EQ(s.rowsOf(l), stored) << "a refusal changed the store";
    }
    EXPECT_GT(changeable, 50);
    EXPECT_GT(refusals, changeable * 5);

    // Last, as the owner: every declared operation gets past the table (the handlers may still turn down
    // the made-up data, but not as a refusal of who sent it).
    for (const auto& [name, l] : s.layouts) {
        if (!before.count(name)) continue;
        SCOPED_TRACE(name);
        std::vector<std::string> operations;
        for (const auto& o : l.operations)
            if (ruleOf(l, o.name)) operations.push_back(o.name);
        for (const auto& operation : operations) {
            SCOPED_TRACE(operation);
            const json& own = before.at(name).begin()->second;
            const auto outcome = s.replay(s.rep01, l.package, {s.record(l.package, l.entity, operation, own)});
            ASSERT_EQ(outcome.size(), 1u);
            EXPECT_FALSE(refusedByTheTable(outcome[0])) << outcome[0].exception->message;
        }
    }
}
