// The stand-in's marketing area in process, set up as the stand-in sets itself up: the demo data is the same
// for the same options and has the promised shape, and what a device may change is only its own: leads and
// quota rows of its data, to listed statuses and within the plan.
#include "StandIn.h"
#include "backend/Backend.h"
#include "backend/DownloadStream.h"
#include "backend/handlers/marketing/MarketingDemoData.h"
#include "support/DeviceSync.h"
#include "support/SeededStore.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace {
namespace FILE_LOCAL {

using nlohmann::json;
namespace wire = mobile::wire;

std::string text(const json& row, const char* column) {
    return row.contains(column) && row.at(column).is_string() ? row.at(column).get<std::string>() : std::string();
}

seeder::DemoOptions demoOptions(int points) {
    seeder::DemoOptions options;
    options.users = {{"rep01", "pw-01", "code-01"}, {"rep02", "pw-02", "code-02"}};
    options.pointsPerUser = points;
    options.unassigned = 4;
    options.preloadPerUser = 0;
    options.rootPointsPerUser = 0;
    // None of the distributors', sales, agreements' or tasks' data: nothing here reads them.
    options.distributors = 0;
    options.salesPointsPerUser = 0;
    options.agreementPointsPerUser = 0;
    options.tasksPerUser = 0;
    options.today = "2026-12-17";
    return options;
}

std::unique_ptr<backend::Backend> served(const std::filesystem::path& dir) {
    auto server = std::make_unique<backend::Backend>(testsupport::testBackendConfig(dir));
    seeder::registerPackages(*server);
    seeder::registerHandlers(*server);
    return server;
}

// Seeded in `dir` itself, never a copy: the determinism check compares two seedings.
std::unique_ptr<backend::Backend> seeded(const std::filesystem::path& dir, int points) {
    auto server = served(dir);
    seeder::seedDemo(*server, demoOptions(points));
    return server;
}

std::unique_ptr<backend::Backend> seededCopy(const std::filesystem::path& dir) {
    testsupport::seededStore(dir, demoOptions(40));
    return served(dir);
}

TEST(MarketingBackendTest, TheSameOptionsGiveTheSameDemoDataOfThePromisedShape) {
    testsupport::TempDir tmp;
    auto a = seeded(tmp.path() / "a", 200);
    auto b = seeded(tmp.path() / "b", 200);
    for (const char* entity :
         {"ACTION", "ACTION_PROD_DATA", "ACTION_COMMENTS_DATA", "ACTION_QUOTA_DATA", "LEAD", "LEAD_STATUS_CUST"})
        EXPECT_EQ(a->rows("CMKT", entity), b->rows("CMKT", entity)) << entity;

    const auto actions = a->rows("CMKT", "ACTION");
    ASSERT_EQ(actions.size(), 120u);
    std::size_t carried = 0;
    for (const auto& action : actions) {
        if (text(action, "ACCION_ANT") == "X") ++carried;
        EXPECT_GE(text(action, "PLANNED_START_DATE"), "2025-06-17");
    }
    EXPECT_EQ(carried, 40u) << "a third carried over";
    std::map<std::string, int> products;
    for (const auto& p : a->rows("CMKT", "ACTION_PROD_DATA")) ++products[text(p, "ACTION_ID")];
    for (const auto& [action, n] : products) EXPECT_TRUE(n >= 2 && n <= 6) << action;
    EXPECT_EQ(products.size(), actions.size());
    std::map<std::string, std::set<std::string>> quotaUsers;
    for (const auto& q : a->rows("CMKT", "ACTION_QUOTA_DATA")) quotaUsers[text(q, "ACTION_ID")].insert(text(q, "BU_PARTNER"));
    EXPECT_EQ(quotaUsers.size(), actions.size()) << "one quota row per action and user";
    std::set<std::string> points;
    for (const auto& l : a->rows("CMKT", "LEAD")) points.insert(text(l, "BP_NUMBER"));
    EXPECT_EQ(points.size(), 100u) << "a quarter of each user's points of sale";
    for (const char* status : {"E0001", "E0002", "E0003"})
        EXPECT_TRUE(a->findRow("CMKT", "LEAD_STATUS_CUST", {{"LEAD_STS_COD", status}})) << status;
}

class MarketingReplayTest : public ::testing::Test {
protected:
    MarketingReplayTest() {
        caller = testsupport::connectDevice(*server, "rep01", "pw-01", "code-01", "CMKT");
        for (const auto& q : server->rows("CMKT", "ACTION_QUOTA_DATA"))
            (text(q, "BU_PARTNER") == "REP01" ? own : other).push_back(q);
        for (const auto& l : server->rows("CMKT", "LEAD"))
            (text(l, "RESPONSIBLE") == "REP01" ? ownLeads : otherLeads).push_back(l);
    }

    // One record replayed in a synchronization of the package; the exception code, 0 when replayed.
    int replay(const std::string& entity, const std::string& operation, json data, const std::string& message = {}) {
        wire::ReplayRecord r;
        r.requestId = ++request;
        r.component = "CMKT." + entity + "_rs";
        r.entityKey = std::to_string(r.requestId);
        r.operation = operation;
        r.parameters = {{"entity", std::move(data)}};
        wire::SyncRequest s;
        s.package = "CMKT";
        s.groups = {"SyncGrpLead"};
        s.replay = {r};
        auto stream = server->synchronize(caller, s);
        const auto header = testsupport::readSync(*stream);
        if (header.replay.size() != 1u) return -1;
        const auto& e = header.replay[0].exception;
        if (e && !message.empty()) {
            EXPECT_NE(e->message.find(message), std::string::npos) << e->message;
        }
        return e ? e->code : 0;
    }
    json withHeader(json data, const std::string& name, const json& params) {
        data["cvpOperation"] = json{{"cvp_name", name}, {"cvp_params", params}}.dump();
        return data;
    }
    json actionWith(const json& quota) {
        json action = *server->findRow("CMKT", "ACTION", {{"ACTION_ID", quota.at("ACTION_ID")}});
        action["ACTIONQUOTADATAs"] = json::array({quota});
        return action;
    }

    testsupport::TempDir tmp;
    std::unique_ptr<backend::Backend> server = seededCopy(tmp.path() / "server");
    backend::Caller caller;
    std::vector<json> own, other, ownLeads, otherLeads;
    std::int64_t request = 5000;
};

TEST_F(MarketingReplayTest, OnlyTheCallersLeadsAndQuotasChange) {
    ASSERT_FALSE(own.empty());
    ASSERT_FALSE(otherLeads.empty());
    json lead = ownLeads.front();
    json quota = own.front();
    const int plan = quota.at("QUOTA_PLAN").get<int>();
    auto plainUpdate = [](json q, int assigned) {
        q["QUOTA_ASIG"] = assigned;
        q["QUOTA_IMPL"] = 0;
        q["_op"] = "U";
        return q;
    };
    struct Case {
        const char* what;
        std::function<int()> run;
        int code;
    };
    const std::vector<Case> cases = {
        {"a status of the list",
         [&] {
             json l = lead;
             l["STATUS"] = "E0003";
             return replay("LEAD", "update", l);
         },
         0},
        {"a status not in the list",
         [&] {
             json l = lead;
             l["STATUS"] = "E0099";
             return replay("LEAD", "update", l, "E0099");
         },
         400},
        {"another user's lead",
         [&] {
             json l = otherLeads.front();
             l["STATUS"] = "E0003";
             return replay("LEAD", "update", l, "otro usuario");
         },
         403},
        {"leads asked for another user",
         [&] {
             return replay("LEAD_LDCTRL", "LOAD_LEAD_LDCTRL_BY_PDV",
                           withHeader({{"surrogateKey", 77}, {"LEAD_ID", ""}, {"USERID", "REP01"}}, "LOAD_LEAD_LDCTRL_BY_PDV",
                                      {{"IM_USERID", "REP02"}, {"IM_HIST_DEPTH", 365}, {"IM_BP_NUMBER", "0001000000"}}));
         },
         403},
        {"a quota within the plan", [&] { return replay("ACTION", "", actionWith(plainUpdate(quota, plan))); }, 0},
        {"a quota beyond the plan", [&] { return replay("ACTION", "", actionWith(plainUpdate(quota, plan + 1)), "no alcanza"); },
         409},
        {"another user's quota row in the caller's action",
         [&] {
             json q = plainUpdate(quota, 1);
             q["BU_PARTNER"] = "REP02";
             return replay("ACTION", "", actionWith(q), "otro usuario");
         },
         403},
        {"an action outside the caller's data", [&] { return replay("ACTION", "", actionWith(plainUpdate(other.front(), 0))); },
         403},
        {"a product changed with the action",
         [&] {
             json a = actionWith(withHeader(quota, "READ_QUOTA", json::object()));
             a["ACTIONPRODDATAs"] = json::array({{{"ACTION_ID", quota.at("ACTION_ID")}, {"PRODUCT_ID", "M001"}, {"_op", "U"}}});
             return replay("ACTION", "", a, "no soportada");
         },
         501},
        {"a scripted failure of a read",
         [&] {
             server->scriptFailure({"*", "*", "ACTION", "Cuotas en mantenimiento", 503, 1});
             return replay("ACTION", "", actionWith(withHeader(quota, "READ_QUOTA", json::object())), "mantenimiento");
         },
         503},
        {"a read", [&] { return replay("ACTION", "", actionWith(withHeader(quota, "READ_QUOTA", json::object()))); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.run(), c.code);
    }
    // What went through: the status, and the read's fresh count over the plan taken before it.
    EXPECT_EQ(text(*server->findRow("CMKT", "LEAD", {{"LEAD_ID", lead.at("LEAD_ID")}}), "STATUS"), "E0003");
    EXPECT_EQ(text(*server->findRow("CMKT", "LEAD", {{"LEAD_ID", otherLeads.front().at("LEAD_ID")}}), "STATUS"),
              text(otherLeads.front(), "STATUS"));
    const json key{{"ACTION_ID", quota.at("ACTION_ID")}, {"BU_PARTNER", "REP01"}};
    int implemented = 0, assigned = 0;
    for (const auto& l : server->rows("CMKT", "LEAD"))
        if (text(l, "OBJ_REF") == text(quota, "ACTION_ID") && text(l, "RESPONSIBLE") == "REP01") {
            implemented += text(l, "STATUS") == "E0003";
            assigned += text(l, "STATUS") == "E0002";
        }
    const json stored = *server->findRow("CMKT", "ACTION_QUOTA_DATA", key);
    EXPECT_EQ(stored.at("QUOTA_PLAN"), plan);
    EXPECT_EQ(stored.at("QUOTA_ASIG"), assigned);
    EXPECT_EQ(stored.at("QUOTA_IMPL"), implemented);
    EXPECT_EQ(
        *server->findRow("CMKT", "ACTION_QUOTA_DATA", {{"ACTION_ID", other.front().at("ACTION_ID")}, {"BU_PARTNER", "REP02"}}),
        other.front());
}

// A lead's status change that would take a unit beyond the caller's plan is refused: two devices that each saw the
// last unit free cannot both take it. A change within what the lead already takes goes through on a full plan.
TEST_F(MarketingReplayTest, ALeadThatStartsToTakeAUnitMustFitThePlan) {
    ASSERT_FALSE(ownLeads.empty());
    const json lead = ownLeads.front();
    const std::string action = text(lead, "OBJ_REF");
    const json key{{"ACTION_ID", action}, {"BU_PARTNER", "REP01"}};
    ASSERT_TRUE(server->findRow("CMKT", "ACTION_QUOTA_DATA", key));
    const auto unitsTaken = [&] {
        int n = 0;
        for (const auto& l : server->rows("CMKT", "LEAD"))
            if (text(l, "OBJ_REF") == action && text(l, "RESPONSIBLE") == "REP01")
                n += text(l, "STATUS") == "E0002" || text(l, "STATUS") == "E0003";
        return n;
    };
    struct Case {
        const char* from;
        const char* to;
        int left;  // units of the plan free before the change
        int code;
    };
    const Case cases[] = {
        {"E0001", "E0002", 0, 409}, {"E0004", "E0003", 0, 409}, {"E0001", "E0002", 1, 0},
        {"E0002", "E0003", 0, 0},   {"E0001", "E0004", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to + " with " + std::to_string(c.left) + " left");
        json before = lead;
        before["STATUS"] = c.from;
        server->upsertRows("CMKT", "LEAD", {before});
        json quota = *server->findRow("CMKT", "ACTION_QUOTA_DATA", key);
        quota["QUOTA_PLAN"] = unitsTaken() + c.left;
        server->upsertRows("CMKT", "ACTION_QUOTA_DATA", {quota});
        json changed = lead;
        changed["STATUS"] = c.to;
        EXPECT_EQ(replay("LEAD", "update", changed, c.code ? "no alcanza" : ""), c.code);
        EXPECT_EQ(text(*server->findRow("CMKT", "LEAD", {{"LEAD_ID", lead.at("LEAD_ID")}}), "STATUS"), c.code ? c.from : c.to);
        EXPECT_LE(unitsTaken(), quota.at("QUOTA_PLAN").get<int>());
    }
}

}  // namespace FILE_LOCAL
}  // namespace
