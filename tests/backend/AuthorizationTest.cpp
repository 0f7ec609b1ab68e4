// Who may change what on the stand-in with every package, layout and handler registered, as an attacker with a
// representative's own credentials would try it. The matrix is generated from the layouts the stand-in serves
// and the operations they declare, so a new entity or operation is covered without a new case: for each,
// an undeclared operation name, every declared operation on another representative's row and on a row a
// search and a load brought, and, last, every declared operation as the owner. Each refusal leaves the store
// as it was.
#include "SUP_CMKTPackage.h"
#include "SUP_JOQ00Package.h"
#include "SUP_MIRVOPackage.h"
#include "StandIn.h"
#include "backend/Backend.h"
#include "backend/DownloadStream.h"
#include "backend/LayoutRegistry.h"
#include "backend/OperationRules.h"
#include "backend/WriteCheck.h"
#include "support/DeviceSync.h"
#include "support/SeededStore.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {
namespace FILE_LOCAL {

using nlohmann::json;
namespace wire = mobile::wire;

const char* const kPackages[] = {"MIRVO", "CMKT", "JOQ00"};

std::string text(const json& row, const char* column) {
    auto it = row.find(column);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Entity -> key text -> row, of one user's data in one package.
using Data = std::map<std::string, std::map<std::string, json>>;

class StandIn {
public:
    StandIn() {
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
        demo = testsupport::seededStore(tmp.path() / "server", options);
        server = std::make_unique<backend::Backend>(testsupport::testBackendConfig(tmp.path() / "server"));
        seeder::registerPackages(*server);
        seeder::registerHandlers(*server);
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

    wire::ReplayRecord record(const std::string& package, const std::string& entity, const std::string& operation, json data,
                              const json& params = nullptr) {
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
        std::vector<wire::ReplayRecord> out =
            replay(rep01, "MIRVO", {record("MIRVO", "PDV_HEAD_EXT", "PDV_HEAD_EXT_SEARCH_V2", request, criteria)});
        auto loads = replay(
            rep01, "MIRVO",
            {record("MIRVO", "PDV_LDCTRL", "create",
                    {{"surrogateKey", requestId + 8000}, {"PDV_NUMBER", pdvKey}, {"USERID", "REP01"}}),
             record("MIRVO", "PDV", "create", {{"PDV_KEY", pdvKey}, {"USERID", "REP01"}, {"surrogateKey", requestId + 9000}})});
        out.insert(out.end(), loads.begin(), loads.end());
        return out;
    }

    std::vector<json> rowsOf(const backend::TableLayout& l) const { return server->rows(l.package, l.entity); }

    // A point of sale of the user's list whose general data the back end has not made yet (most have none until
    // their representative first opens them).
    std::string pointWithoutGeneralData(const backend::Caller& caller) {
        const Data data = dataOf(caller);
        for (const auto& [key, head] : data.at("MIRVO/PDV_HEAD")) {
            const std::string pdv = head.at("PDV_KEY").get<std::string>();
            if (!server->findRow("MIRVO", "PDV", {{"PDV_KEY", pdv}})) return pdv;
        }
        return {};
    }

    // The download of the point of sale's general data and then a change of it, as its representative's
    // device sends them.
    std::vector<wire::ReplayRecord> downloadAndChange(const backend::Caller& caller, const std::string& user,
                                                      const std::string& pdv) {
        auto out =
            replay(caller, "MIRVO",
                   {record("MIRVO", "PDV", "create", {{"PDV_KEY", pdv}, {"USERID", user}, {"surrogateKey", ++requestId}})});
        const json otherData{{"PDV_KEY", pdv}, {"REST_DAY", "Miércoles"}, {"_op", "U"}};
        auto changed =
            replay(caller, "MIRVO",
                   {record("MIRVO", "PDV", "update",
                           {{"PDV_KEY", pdv}, {"USERID", user}, {"surrogateKey", 1}, {"OTHERDATA", json::array({otherData})}})});
        out.insert(out.end(), changed.begin(), changed.end());
        return out;
    }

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

TEST(Authorization, EveryDeclaredOperationIsDecidedByTheRuleTable) {
    StandIn s;
    // REP02's point of sale without general data yet: REP01's load makes it.
    const std::string theirs = s.pointWithoutGeneralData(s.rep02);
    ASSERT_FALSE(theirs.empty());
    const Data before = s.dataOf(s.rep01);
    const Data othersBefore = s.dataOf(s.rep02);
    for (const auto& r : s.searchAndLoad(theirs)) ASSERT_FALSE(r.exception) << r.operation << ": " << r.exception->message;
    // The load of another's point of sale takes nothing from its representative: the root made by it is theirs,
    // and their download and change of it go through.
    EXPECT_EQ(text(*s.server->findRow("MIRVO", "PDV", {{"PDV_KEY", theirs}}), "USERID"), "REP02");
    for (const auto& r : s.downloadAndChange(s.rep02, "REP02", theirs))
        EXPECT_FALSE(r.exception) << r.operation << ": " << r.exception->message;
    EXPECT_EQ(text(*s.server->findRow("MIRVO", "OTHER_DATA", {{"PDV_KEY", theirs}}), "REST_DAY"), "Miércoles");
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
        // The plain changes where the model refuses them, and a composite root's children sent alone.
        for (const char* plain : {"create", "update", "delete", ""})
            if (!l.operation(plain)) attempts.push_back({"a plain change the model does not declare", stored.front(), plain});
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

    // Rows in the data of both users (distributors they share): an operation writes of them only the columns
    // its rule grants, whatever else the device sends.
    int shared = 0;
    for (const auto& [name, l] : s.layouts) {
        if (!before.count(name) || !othersBefore.count(name) || l.access() == backend::TableLayout::Access::Shared) continue;
        const auto owners = backend::WriteCheck::ownerColumns(l);
        for (const auto& [key, row] : before.at(name)) {
            if (!othersBefore.at(name).count(key)) continue;
            SCOPED_TRACE(name + " " + key);
            ++shared;
            json changed = row;
            for (const auto& c : l.columns) {
                const bool isKey = std::find(l.keyColumns.begin(), l.keyColumns.end(), c.name) != l.keyColumns.end();
                const bool isOwner = std::find(owners.begin(), owners.end(), c.name) != owners.end();
                if (!isKey && !isOwner && c.sqlType.rfind("varchar", 0) == 0) changed[c.name] = "Z";
            }
            for (const auto& o : l.operations) {
                auto rule = ruleOf(l, o.name);
                if (!rule) continue;
                SCOPED_TRACE(o.name);
                const json stored = *s.server->findRow(l.package, l.entity, row);
                s.replay(s.rep01, l.package, {s.record(l.package, l.entity, o.name, changed)});
                const json now = *s.server->findRow(l.package, l.entity, row);
                const std::vector<std::string> granted = rule->columns.value_or(std::vector<std::string>{});
                for (const auto& [column, value] : now.items()) {
                    if (std::find(granted.begin(), granted.end(), column) == granted.end()) {
                        EXPECT_EQ(value, stored.value(column, json())) << column << " written by " << o.name;
                    }
                }
            }
            break;  // one shared row of each table shows it
        }
    }
    EXPECT_GT(shared, 0) << "the demo has rows in both users' data";

    // Last, as the owner: every declared operation with a handler or a generic change gets past the table (the
    // handlers may still turn down the made-up data, but not as a refusal of who sent it); one with neither is
    // refused by it.
    for (const auto& [name, l] : s.layouts) {
        if (!before.count(name)) continue;
        SCOPED_TRACE(name);
        for (const auto& o : l.operations) {
            const auto rule = ruleOf(l, o.name);
            if (!rule) continue;
            SCOPED_TRACE(o.name);
            const bool decided = s.server->handles(l.package, l.entity, o.name) || rule->columns;
            const json& own = before.at(name).begin()->second;
            const auto outcome = s.replay(s.rep01, l.package, {s.record(l.package, l.entity, o.name, own)});
            ASSERT_EQ(outcome.size(), 1u);
            EXPECT_EQ(refusedByTheTable(outcome[0]), !decided)
                << (outcome[0].exception ? outcome[0].exception->message : "accepted");
        }
    }
}

// The rule table names only what the layouts declare: a grant of columns to an operation or a column the model
// does not have would be dead, and a typo would leave the operation without its rule.
TEST(Authorization, EveryGrantNamesADeclaredOperationAndItsColumns) {
    StandIn s;
    for (const auto& g : backend::OperationRules::columnGrants()) {
        SCOPED_TRACE(std::string(g.entity) + " " + g.operation);
        auto it = s.layouts.find(std::string(g.package) + "/" + g.entity);
        ASSERT_NE(it, s.layouts.end());
        const auto rule = ruleOf(it->second, g.operation);
        ASSERT_TRUE(rule) << "not declared, or on a read-only table";
        EXPECT_FALSE(g.columns.empty());
        for (const auto& c : g.columns) {
            EXPECT_TRUE(it->second.column(c)) << c;
            const auto owners = backend::WriteCheck::ownerColumns(it->second);
            EXPECT_EQ(std::count(owners.begin(), owners.end(), c), 0) << c << " names a user";
        }
    }
    for (const auto& g : backend::OperationRules::loadedRowGrants()) {
        auto it = s.layouts.find(std::string(g.package) + "/" + g.entity);
        ASSERT_NE(it, s.layouts.end()) << g.entity;
        EXPECT_TRUE(ruleOf(it->second, g.operation)) << g.entity << " " << g.operation;
    }
}

// The code a single record came back with, 0 when replayed.
int codeOf(const std::vector<wire::ReplayRecord>& outcome) {
    if (outcome.size() != 1u) return -1;
    return outcome[0].exception ? outcome[0].exception->code : 0;
}

// A change of a point of sale root's children, as the device sends it.
json rootWith(const std::string& pdvKey, const char* list, json child) {
    return json{{"PDV_KEY", pdvKey}, {"USERID", "REP01"}, {"surrogateKey", 1}, {list, json::array({std::move(child)})}};
}

// REP01 finds one of REP02's points of sale with the server search and loads it, as the device does; then
// tries to take it over. Each attempt is refused and changes nothing; REP02's next download still has all of
// their points of sale, as they were, and their leads and quota plans stay theirs.
TEST(Authorization, APointOfSaleFoundByTheSearchCannotBeTakenOver) {
    StandIn s;
    const std::string theirs = s.demo.firstKeyOfUser.at(1);
    for (const auto& r : s.searchAndLoad(theirs)) ASSERT_FALSE(r.exception) << r.operation << ": " << r.exception->message;
    const Data rep02Before = s.dataOf(s.rep02);
    const json head = *s.server->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", theirs}});
    json renamed = head;
    renamed["NAME"] = "X";
    const json key{{"PDV_KEY", theirs}};
    json condition;
    for (const auto& c : s.server->rows("MIRVO", "PDV_COMM_COND"))
        if (text(c, "PDV_KEY") == theirs) condition = c;
    ASSERT_TRUE(condition.is_object());
    condition["DISCOUNT"] = "95";
    condition["STATUS"] = "A";
    condition["_op"] = "U";
    const json leadLoad{{"IM_USERID", "REP01"}, {"IM_HIST_DEPTH", 365}, {"IM_BP_NUMBER", theirs}};
    const std::vector<std::string> rep02Leads = [&] {
        std::vector<std::string> out;
        for (const auto& l : s.server->rows("CMKT", "LEAD"))
            if (text(l, "BP_NUMBER") == theirs) out.push_back(text(l, "LEAD_ID"));
        return out;
    }();
    ASSERT_FALSE(rep02Leads.empty());

    struct Case {
        const char* what;
        const char* package;
        const char* entity;
        const char* operation;
        json row;
        json params;
        int code;  // 0: taken, but changes or hands over nothing of REP02's
    };
    const Case cases[] = {
        {"renamed through a made-up update name", "MIRVO", "PDV_HEAD", "UPDATE_PROBE", renamed, nullptr, 403},
        {"deleted through a made-up delete name", "MIRVO", "PDV_HEAD", "DELETE_PROBE", key, nullptr, 403},
        {"upserted through a made-up name", "MIRVO", "PDV_HEAD", "UPSERT_PROBE", renamed, nullptr, 403},
        {"deleted by the plain delete", "MIRVO", "PDV_HEAD", "delete", key, nullptr, 403},
        {"renamed with the front change it may send", "MIRVO", "PDV_HEAD", "update", renamed, nullptr, 0},
        {"its general data changed", "MIRVO", "PDV", "update",
         rootWith(theirs, "OTHERDATA", {{"PDV_KEY", theirs}, {"REST_DAY", "Viernes"}, {"_op", "U"}}), nullptr, 403},
        {"a condition changed inside a load", "MIRVO", "PDV", "create", rootWith(theirs, "PDVCOMMCONDs", condition), nullptr,
         403},
        {"its leads asked for",
         "CMKT",
         "LEAD_LDCTRL",
         "LOAD_LEAD_LDCTRL_BY_PDV",
         {{"surrogateKey", 4711}, {"LEAD_ID", ""}, {"USERID", "REP01"}},
         leadLoad,
         0},
        {"its actions asked for",
         "CMKT",
         "ACTION_LDCTRL",
         "LOAD_ACTION_LDCTRL_BY_PDV",
         {{"surrogateKey", 4712}, {"USERID", "REP01"}},
         {{"IM_BP_NUMBER", theirs}},
         0},
    };
    const auto quotas = s.server->rows("CMKT", "ACTION_QUOTA_DATA");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto out = s.replay(s.rep01, c.package, {s.record(c.package, c.entity, c.operation, c.row, c.params)});
        EXPECT_EQ(codeOf(out), c.code) << (out.at(0).exception ? out[0].exception->message : "");
        EXPECT_EQ(*s.server->findRow("MIRVO", "PDV_HEAD", key), head);
    }
    // Nothing of REP02's changed, no lead or quota row came to REP01.
    EXPECT_EQ(s.dataOf(s.rep02), rep02Before);
    EXPECT_EQ(s.server->rows("CMKT", "ACTION_QUOTA_DATA"), quotas);
    const Data rep01 = s.dataOf(s.rep01);
    for (const auto& id : rep02Leads) {
        const json lead = *s.server->findRow("CMKT", "LEAD", {{"LEAD_ID", id}});
        EXPECT_EQ(rep01.count("CMKT/LEAD") ? rep01.at("CMKT/LEAD").count(s.keyOf(s.layouts.at("CMKT/LEAD"), lead)) : 0u, 0u)
            << id;
        EXPECT_EQ(text(lead, "RESPONSIBLE"), "REP02");
    }

    // The team leader of the point of sale is no stranger to it: what the owner may send gets past the table.
    auto generalData = [&] {
        return s
            .replay(s.rep01, "MIRVO",
                    {s.record("MIRVO", "PDV", "update",
                              rootWith(theirs, "OTHERDATA", {{"PDV_KEY", theirs}, {"REST_DAY", "Lunes"}, {"_op", "U"}}))})
            .at(0);
    };
    EXPECT_TRUE(refusedByTheTable(generalData()));
    s.server->upsertRows("JOQ00", "PDV_JOQ_REL", {{{"PDV", theirs}, {"USERID", "REP01"}, {"RELTYP", "ZPDVJE"}}});
    const auto led = generalData();
    EXPECT_FALSE(refusedByTheTable(led)) << led.exception->message;
}

// Values are checked on every change the way they are on a new row: a changed commercial line is judged by
// the policy again, and figures that are no counts or sizes are refused rather than stored as something else.
TEST(Authorization, ChangedLinesAndFiguresAreCheckedLikeNewOnes) {
    StandIn s;
    const Data mine = s.dataOf(s.rep01);
    ASSERT_TRUE(mine.count("MIRVO/PDV_COMM_COND"));
    const json line = mine.at("MIRVO/PDV_COMM_COND").begin()->second;
    const std::string pdv = text(line, "PDV_KEY");
    const json lineKey{{"PDV_KEY", line.at("PDV_KEY")},
                       {"PRODUCT_ID", line.at("PRODUCT_ID")},
                       {"DISCOUNT_TYPE", line.at("DISCOUNT_TYPE")},
                       {"DATE_INI", line.at("DATE_INI")}};
    auto changed = [&](const char* discount, const char* header) {
        json c = line;
        c["DISCOUNT"] = discount;
        c["STATUS"] = "A";
        c["_op"] = "U";
        if (header) c["cvpOperation"] = json{{"cvp_name", header}, {"cvp_params", json::object()}}.dump();
        return rootWith(pdv, "PDVCOMMCONDs", c);
    };
    ASSERT_TRUE(mine.count("CMKT/ACTION_QUOTA_DATA"));
    const json quota = mine.at("CMKT/ACTION_QUOTA_DATA").begin()->second;
    auto quotaWith = [&](json assigned) {
        json action = *s.server->findRow("CMKT", "ACTION", {{"ACTION_ID", quota.at("ACTION_ID")}});
        json q = quota;
        q["QUOTA_ASIG"] = std::move(assigned);
        q["QUOTA_IMPL"] = 0;
        q["_op"] = "U";
        action["ACTIONQUOTADATAs"] = json::array({q});
        return action;
    };
    struct Case {
        const char* what;
        const char* package;
        const char* entity;
        const char* operation;
        json row;
        int code;
        const char* status;  // of the line after it, when the line is the subject
    };
    const Case cases[] = {
        {"a plain change to 95 %", "MIRVO", "PDV", "update", changed("95", nullptr), 0, "F"},
        {"the named change to 95 %", "MIRVO", "PDV", "update", changed("95", "UPDATE_PDV_COMM_COND"), 0, "F"},
        {"the invalidation to 95 %", "MIRVO", "PDV", "update", changed("95", "INVALIDAETE_PDV_COMM_COND"), 0, "F"},
        {"a change within the policy", "MIRVO", "PDV", "update", changed("2", nullptr), 0, "A"},
        {"a discount that is no number", "MIRVO", "PDV", "update", changed("abc", nullptr), 400, "A"},
        {"a negative discount, judged by its size", "MIRVO", "PDV", "update", changed("-50", nullptr), 0, "F"},
        {"a quota that is no number", "CMKT", "ACTION", "", quotaWith("abc"), 400, nullptr},
        {"a quota past any count", "CMKT", "ACTION", "", quotaWith(std::int64_t{1} << 62), 400, nullptr},
        {"a negative quota", "CMKT", "ACTION", "", quotaWith(-1), 400, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto quotaBefore =
            s.server->findRow("CMKT", "ACTION_QUOTA_DATA", {{"ACTION_ID", quota.at("ACTION_ID")}, {"BU_PARTNER", "REP01"}});
        const auto lineBefore = s.server->findRow("MIRVO", "PDV_COMM_COND", lineKey);
        const auto out = s.replay(s.rep01, c.package, {s.record(c.package, c.entity, c.operation, c.row)});
        EXPECT_EQ(codeOf(out), c.code) << (out.at(0).exception ? out[0].exception->message : "");
        const auto lineAfter = s.server->findRow("MIRVO", "PDV_COMM_COND", lineKey);
        if (c.status) {
            EXPECT_EQ(text(*lineAfter, "STATUS"), c.status);
        }
        if (c.code != 0) {
            EXPECT_EQ(lineAfter, lineBefore);
            EXPECT_EQ(
                s.server->findRow("CMKT", "ACTION_QUOTA_DATA", {{"ACTION_ID", quota.at("ACTION_ID")}, {"BU_PARTNER", "REP01"}}),
                quotaBefore);
        }
    }
}

// An older request that comes in a later upload is not replayed over what newer ones set; the same request
// sent again still gets its first outcome.
TEST(Authorization, AnOlderRequestIdIsNotReplayedOverNewerState) {
    StandIn s;
    const Data mine = s.dataOf(s.rep01);
    ASSERT_TRUE(mine.count("MIRVO/OTHER_DATA"));
    const std::string pdv = text(mine.at("MIRVO/OTHER_DATA").begin()->second, "PDV_KEY");
    auto restDay = [&](std::int64_t id, const char* day) {
        auto r =
            s.record("MIRVO", "PDV", "update", rootWith(pdv, "OTHERDATA", {{"PDV_KEY", pdv}, {"REST_DAY", day}, {"_op", "U"}}));
        r.requestId = id;
        return r;
    };
    auto stored = [&] { return text(*s.server->findRow("MIRVO", "OTHER_DATA", {{"PDV_KEY", pdv}}), "REST_DAY"); };
    for (const auto& r : s.replay(s.rep01, "MIRVO", {restDay(5001, "Lunes"), restDay(5002, "Martes"), restDay(5003, "Jueves")}))
        ASSERT_FALSE(r.exception) << r.exception->message;
    ASSERT_EQ(stored(), "Jueves");
    const auto older = s.replay(s.rep01, "MIRVO", {restDay(5000, "Lunes")});
    EXPECT_EQ(codeOf(older), 409);
    EXPECT_EQ(stored(), "Jueves");
    EXPECT_EQ(codeOf(s.replay(s.rep01, "MIRVO", {restDay(5002, "Domingo")})), 0) << "the first outcome, not a new replay";
    EXPECT_EQ(stored(), "Jueves");
    // Another device of the same user keeps its own count.
    backend::Caller second = s.connect("rep01", "pw-01", "code-01");
    EXPECT_EQ(codeOf(s.replay(second, "MIRVO", {restDay(10, "Sábado")})), 0);
    EXPECT_EQ(stored(), "Sábado");
}

// A survey's answers go with a visit or a task of the user's own data.
TEST(Authorization, ASurveyAnswerNamesOneOfTheUsersOwnVisitsOrTasks) {
    StandIn s;
    const Data mine = s.dataOf(s.rep01);
    const Data theirs = s.dataOf(s.rep02);
    ASSERT_TRUE(mine.count("MIRVO/TASK") && theirs.count("MIRVO/TASK") && mine.count("MIRVO/ACTVT_ACTIVE"));
    const std::string survey = text(s.server->rows("CMKT", "EVAL_HEAD").at(0), "ID_SURVEY");
    std::int64_t id = 90000;
    auto answer = [&](const std::string& visit) {
        json a{{"id", ++id},
               {"IM_ID_SURVEY", survey},
               {"IM_TASK_TYPE", "ZT03"},
               {"IM_TASK_ID", visit},
               {"IM_ZNO_TT_SURVEY_RESP",
                json::array({{{"ID_SURVEY", survey}, {"ID_CAT", "001"}, {"ID_QU", "001"}, {"RESP_SINO", "X"}}})}};
        return s.record("CMKT", "EVAL_HEADRESPOND_SURVEYOperation", "create", a);
    };
    const struct {
        const char* what;
        std::string visit;
        int code;
    } cases[] = {
        {"the user's task", text(mine.at("MIRVO/TASK").begin()->second, "TASK_ID"), 0},
        {"the user's visit", text(mine.at("MIRVO/ACTVT_ACTIVE").begin()->second, "ACTVT_ID"), 0},
        {"another user's task", text(theirs.at("MIRVO/TASK").begin()->second, "TASK_ID"), 403},
        {"a task nobody has", "T999999999", 403},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = s.server->rows("CMKT", "EVAL_HEADRESPOND_SURVEYOperation").size();
        EXPECT_EQ(codeOf(s.replay(s.rep01, "CMKT", {answer(c.visit)})), c.code);
        EXPECT_EQ(s.server->rows("CMKT", "EVAL_HEADRESPOND_SURVEYOperation").size(), before + (c.code == 0 ? 1 : 0));
    }
}

// A model's default operations (the first parameterless one of each kind) travel under their plain kind: their
// names are no way in, on any entity the stand-in serves.
TEST(Authorization, ADefaultOperationSentByItsNameIsRefused) {
    StandIn s;
    const Data mine = s.dataOf(s.rep01);
    int probed = 0;
    for (const mobile::PackageMetaData* package :
         {&SUP_MIRVOPackage::metaData(), &SUP_CMKTPackage::metaData(), &SUP_JOQ00Package::metaData()}) {
        for (const mobile::EntityMetaData* e : package->entities()) {
            auto layout = s.layouts.find(package->identity().package + "/" + e->name());
            if (layout == s.layouts.end()) continue;
            const backend::TableLayout& l = layout->second;
            std::set<int> kinds;
            std::vector<wire::ReplayRecord> records;
            const json row = mine.count(layout->first) ? mine.at(layout->first).begin()->second
                             : s.rowsOf(l).empty()     ? json::object()
                                                       : s.rowsOf(l).front();
            for (const auto& o : e->operations()) {
                const int kind = o.create ? 0 : o.del ? 2 : 1;
                if (o.isStatic || !o.parameters.empty() || !kinds.insert(kind).second) continue;
                if (o.name == "create" || o.name == "update" || o.name == "delete") continue;  // named as its kind
                records.push_back(s.record(l.package, l.entity, o.name, row));
            }
            if (records.empty()) continue;
            SCOPED_TRACE(layout->first);
            const auto outcomes = s.replay(s.rep01, l.package, records);
            ASSERT_EQ(outcomes.size(), records.size());
            for (std::size_t i = 0; i < records.size(); ++i) {
                ASSERT_TRUE(outcomes[i].exception) << records[i].operation << " accepted";
                EXPECT_EQ(outcomes[i].exception->code, 403) << records[i].operation << ": " << outcomes[i].exception->message;
                ++probed;
            }
        }
    }
    EXPECT_GT(probed, 20);
}

// The roads by which one representative took over or forged another's data, each closed.
TEST(Authorization, TheTakeOverRoadsAreClosed) {
    StandIn s;
    const std::string theirs = s.pointWithoutGeneralData(s.rep02);
    ASSERT_FALSE(theirs.empty());
    const json theirKey{{"PDV_KEY", theirs}};

    // REP01 asks for the general data of REP02's point of sale without having found it: nothing is made, and
    // REP02's own download and change of it go through afterwards.
    for (const char* operation : {"create", "LOAD_PDV_GEN_DATA"}) {
        SCOPED_TRACE(operation);
        EXPECT_EQ(codeOf(s.replay(
                      s.rep01, "MIRVO",
                      {s.record("MIRVO", "PDV", operation, {{"PDV_KEY", theirs}, {"USERID", "REP01"}, {"surrogateKey", 5}})})),
                  403);
        EXPECT_FALSE(s.server->findRow("MIRVO", "PDV", theirKey));
    }
    EXPECT_EQ(
        codeOf(s.replay(s.rep01, "MIRVO",
                        {s.record("MIRVO", "PDV", "update",
                                  rootWith(theirs, "OTHERDATA", {{"PDV_KEY", theirs}, {"REST_DAY", "Lunes"}, {"_op", "U"}}))})),
        404);
    for (const auto& r : s.downloadAndChange(s.rep02, "REP02", theirs)) EXPECT_FALSE(r.exception) << r.exception->message;
    EXPECT_EQ(text(*s.server->findRow("MIRVO", "PDV", theirKey), "USERID"), "REP02");

    // REP01's own point of sale: its front is changed only to one of the value list, and not while a change waits.
    const Data mine = s.dataOf(s.rep01);
    const std::string own = text(mine.at("MIRVO/PDV_HEAD").begin()->second, "PDV_KEY");
    const json ownKey{{"PDV_KEY", own}};
    auto headNow = [&] { return *s.server->findRow("MIRVO", "PDV_HEAD", ownKey); };
    const json head = headNow();
    json bogus = head;
    bogus["FRENTE_COD"] = "ZZ";
    bogus["NAME"] = "Renombrado";
    json waiting = headNow();
    waiting["FLAG_WF"] = "X";
    json cleared = waiting;
    cleared["FLAG_WF"] = "";
    const json fabricated{{"PDV_KEY", "0009999999"}, {"NAME", "Inventado"}, {"STREET", "Calle Falsa"},
                          {"FLAG_WF", ""},           {"HORECA_TXT", ""},    {"FRENTE_TXT", ""}};
    const std::string activityId = text(mine.at("MIRVO/ACTVT_ACTIVE").begin()->second, "ACTVT_ID");
    const json activity = *s.server->findRow("MIRVO", "ACTVT_ACTIVE", {{"ACTVT_ID", activityId}});
    ASSERT_GE(mine.at("MIRVO/ACTVT_ACTIVE").size(), 2u);
    const std::string closingId = text(std::next(mine.at("MIRVO/ACTVT_ACTIVE").begin())->second, "ACTVT_ID");
    const json closing = *s.server->findRow("MIRVO", "ACTVT_ACTIVE", {{"ACTVT_ID", closingId}});
    json closed = closing;
    closed["STATUS"] = "E0003";
    closed["CLOUSURE_DATE"] = "2026-12-17";
    closed["BP_NUMBER"] = theirs;
    closed["CRUSR"] = "REP02";
    auto planned = [&](const char* status) {
        json a = activity;
        a["STATUS"] = status;
        a["BP_NUMBER"] = theirs;
        a["CRUSR"] = "REP02";
        a["ACTVT_DESC"] = "Cambiada";
        a["DATE_INI"] = "2026-12-21";
        return a;
    };
    const json distributor = *s.server->findRow("MIRVO", "RESELLER", {{"RESLLER_NUM", "D0001"}});
    json renamed = distributor;
    renamed["NAME"] = "Renombrado";
    struct Case {
        const char* what;
        const char* package;
        const char* entity;
        const char* operation;
        json row;
        int code;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"a front of no value list by the default's name", "MIRVO", "PDV_HEAD", "PDV_HEAD_CHANGE_FRENTE", bogus, 403,
         [&] { EXPECT_EQ(headNow(), head); }},
        {"a front of no value list by the plain update", "MIRVO", "PDV_HEAD", "update", bogus, 400,
         [&] { EXPECT_EQ(headNow(), head); }},
        {"a point of sale made up", "MIRVO", "PDV_HEAD", "create", fabricated, 403,
         [&] {
             EXPECT_FALSE(s.server->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", "0009999999"}}));
         }},
        {"a point of sale made up by the default's name", "MIRVO", "PDV_HEAD", "LOAD_PDV_HEAD", fabricated, 403,
         [&] {
             EXPECT_FALSE(s.server->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", "0009999999"}}));
         }},
        {"a search result forged",
         "MIRVO",
         "PDV_HEAD_EXT",
         "PDV_HEAD_EXT_CHANGE_FRENTE",
         {{"surrogateKey", 4242}, {"PDV_KEY", theirs}, {"USERID", "REP01"}, {"FRENTE_COD", "FA"}},
         403,
         [&] { EXPECT_TRUE(s.server->rows("MIRVO", "PDV_HEAD_EXT").empty()); }},
        {"a closed visit made up",
         "MIRVO",
         "ACTVT_CLOSED",
         "LOAD_ACTVT_GEN_DATA",
         {{"ACTVT_ID", "9999999999"}, {"STATUS", "E0003"}},
         403,
         [&] {
             EXPECT_FALSE(s.server->findRow("MIRVO", "ACTVT_CLOSED", {{"ACTVT_ID", "9999999999"}}));
         }},
        {"an open activity made up",
         "MIRVO",
         "ACTVT_ACTIVE",
         "ACTVT_LOAD_GEN_DATA",
         {{"ACTVT_ID", "9999999998"}, {"STATUS", "E0001"}},
         403,
         [&] {
             EXPECT_FALSE(s.server->findRow("MIRVO", "ACTVT_ACTIVE", {{"ACTVT_ID", "9999999998"}}));
         }},
        {"an activity closed by its planning", "MIRVO", "ACTVT_ACTIVE", "update", planned("E0003"), 400,
         [&] {
             EXPECT_EQ(*s.server->findRow("MIRVO", "ACTVT_ACTIVE", {{"ACTVT_ID", activityId}}), activity);
         }},
        {"a planning that moves the activity to another partner and creator", "MIRVO", "ACTVT_ACTIVE", "update", planned("E0002"),
         0,
         [&] {
             const json now = *s.server->findRow("MIRVO", "ACTVT_ACTIVE", {{"ACTVT_ID", activityId}});
             EXPECT_EQ(text(now, "DATE_INI"), "2026-12-21");
             EXPECT_EQ(text(now, "STATUS"), "E0002");
             for (const char* kept : {"BP_NUMBER", "CRUSR", "ACTVT_DESC"}) EXPECT_EQ(now.at(kept), activity.at(kept)) << kept;
         }},
        {"a close that moves the visit to another partner and creator", "MIRVO", "ACTVT_ACTIVE", "CLOSE_ACTVT", closed, 0,
         [&] {
             const json now = *s.server->findRow("MIRVO", "ACTVT_CLOSED", {{"ACTVT_ID", closingId}});
             EXPECT_EQ(text(now, "STATUS"), "E0003");
             EXPECT_EQ(text(now, "CLOUSURE_DATE"), "2026-12-17");
             for (const char* kept : {"BP_NUMBER", "CRUSR"}) EXPECT_EQ(now.at(kept), closing.at(kept)) << kept;
         }},
        {"a distributor renamed by the plain update", "MIRVO", "RESELLER", "update", renamed, 0,
         [&] {
             EXPECT_EQ(text(*s.server->findRow("MIRVO", "RESELLER", {{"RESLLER_NUM", "D0001"}}), "NAME"),
                       text(distributor, "NAME"));
         }},
        {"a distributor renamed by the default's name", "MIRVO", "RESELLER", "UPDATE_RESELLER", renamed, 403,
         [&] {
             EXPECT_EQ(*s.server->findRow("MIRVO", "RESELLER", {{"RESLLER_NUM", "D0001"}}), distributor);
         }},
        {"a distributor made up",
         "MIRVO",
         "RESELLER",
         "create",
         {{"RESLLER_NUM", "D7777"}, {"NAME", "Nuevo"}},
         403,
         [&] {
             EXPECT_FALSE(s.server->findRow("MIRVO", "RESELLER", {{"RESLLER_NUM", "D7777"}}));
         }},
        {"a distributor made up by the default's name",
         "MIRVO",
         "RESELLER",
         "CREATE_RESELLER",
         {{"RESLLER_NUM", "D7777"}, {"NAME", "Nuevo"}},
         403,
         [&] {
             EXPECT_FALSE(s.server->findRow("MIRVO", "RESELLER", {{"RESLLER_NUM", "D7777"}}));
         }},
        {"a credit limit made up",
         "MIRVO",
         "CREDIT_LIMIT_JOQ",
         "CREDIT_LIMIT_JOQ_SEARCH_RESET",
         {{"surrogateKey", 4343}, {"USERID", "REP01"}},
         403,
         [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto out = s.replay(s.rep01, c.package, {s.record(c.package, c.entity, c.operation, c.row)});
        EXPECT_EQ(codeOf(out), c.code) << (out.at(0).exception ? out[0].exception->message : "");
        c.check();
    }

    // A change waiting for approval is not cleared by a direct change that names the same front.
    s.server->upsertRows("MIRVO", "PDV_HEAD", {waiting});
    EXPECT_EQ(codeOf(s.replay(s.rep01, "MIRVO", {s.record("MIRVO", "PDV_HEAD", "update", cleared)})), 409);
    EXPECT_EQ(text(headNow(), "FLAG_WF"), "X");
}

// A handler answers an operation the rule table lets through; one under another name could never run.
TEST(Authorization, EveryHandlerAnswersADeclaredOperation) {
    StandIn s;
    std::map<std::string, std::string> byUpper;  // "PACKAGE/ENTITY" upper-cased -> layout name
    for (const auto& [name, l] : s.layouts) {
        std::string upper = name;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        byUpper[upper] = name;
    }
    for (const auto& handler : s.server->handlerNames()) {
        const auto slash = handler.rfind('/');
        auto it = byUpper.find(handler.substr(0, slash));
        ASSERT_NE(it, byUpper.end()) << handler << ": no layout served";
        EXPECT_TRUE(ruleOf(s.layouts.at(it->second), handler.substr(slash + 1))) << handler;
    }
}

}  // namespace FILE_LOCAL
}  // namespace
