// The back end's side of the tasks and surveys, set up as the stand-in sets itself up: each user's demo tasks
// with their lines and responsibles, the surveys for everyone, and the replays of the task's close and load,
// its comment lines, the task load control and the survey answers, with their refusals.
#include "StandIn.h"
#include "backend/Backend.h"
#include "backend/DownloadStream.h"
#include "backend/handlers/tasks/TaskDemoData.h"
#include "support/DeviceSync.h"
#include "support/SeededStore.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {
namespace FILE_LOCAL {

using nlohmann::json;
namespace wire = mobile::wire;

// The device's copy: per entity the key texts of the rows it holds, and the rows.
struct Device {
    backend::Caller caller;
    std::string package;
    std::optional<std::string> ack;
    std::map<std::string, std::map<std::string, json>> rows;
};

const std::map<std::string, std::vector<std::string>> kKeys = {{"TASK", {"TASK_ID"}},
                                                               {"TASK_COMMENTS", {"TASK_ID", "TEXTID", "IND"}},
                                                               {"TASK_RESPONSIBLE", {"TASK_ID", "RESP_USERID"}},
                                                               {"TASK_CAT_CUST", {"TASK_TYPE", "TASK_CAT"}},
                                                               {"TASK_PRLDCTRL", {"TASK_ID", "USERID"}},
                                                               {"TASK_LDCTRL", {"TASK_ID", "USERID"}},
                                                               {"EVAL_HEAD", {"ID_SURVEY"}},
                                                               {"EVAL_CAT", {"ID_SURVEY", "ID_CAT"}},
                                                               {"EVAL_QU", {"ID_SURVEY", "ID_CAT", "ID_QU"}},
                                                               {"EVAL_QV", {"ID_SURVEY", "ID_CAT", "ID_QU", "ID_QUVALOR"}},
                                                               {"EVAL_RULE", {"ID"}},
                                                               {"EVAL_ZP", {"ZONA", "BLAND"}}};

std::string keyOf(const std::string& entity, const json& row) {
    std::string out;
    auto it = kKeys.find(entity);
    if (it == kKeys.end()) return row.dump();
    for (const auto& k : it->second)
        out += (out.empty() ? "" : "|") + (row.contains(k) && row[k].is_string() ? row[k].get<std::string>() : "");
    return out;
}

wire::ReplayRecord record(std::int64_t requestId, const std::string& package, const std::string& entity,
                          const std::string& operation, json data) {
    wire::ReplayRecord r;
    r.requestId = requestId;
    r.component = package + "." + entity + "_rs";
    r.entityKey = std::to_string(requestId);
    r.operation = operation;
    r.parameters = {{"entity", data}};
    return r;
}

json header(const std::string& name, json params) { return json{{"cvp_name", name}, {"cvp_params", params}}.dump(); }

class TasksSurveysBackendTest : public ::testing::Test {
protected:
    TasksSurveysBackendTest() {
        seeder::DemoOptions options;
        options.users = {{"rep01", "pw-01", "code-01"}, {"rep02", "pw-02", "code-02"}};
        options.pointsPerUser = 20;
        options.unassigned = 5;
        options.preloadPerUser = 2;
        options.rootPointsPerUser = 2;
        // None of the distributors', sales, agreements' or marketing data: nothing here reads them.
        options.distributors = 0;
        options.salesPointsPerUser = 0;
        options.agreementPointsPerUser = 0;
        options.marketingActionsPerUser = 0;
        demo = testsupport::seededStore(tmp.path() / "server", options);
        server = std::make_unique<backend::Backend>(testsupport::testBackendConfig(tmp.path() / "server"));
        seeder::registerPackages(*server);
        seeder::registerHandlers(*server);
    }

    Device connect(const std::string& user, const std::string& password, const std::string& code, const std::string& package) {
        Device d;
        d.package = package;
        d.caller = testsupport::connectDevice(*server, user, password, code, package);
        return d;
    }

    wire::SyncHeader sync(Device& d, const std::vector<std::string>& groups, std::vector<wire::ReplayRecord> replay = {}) {
        wire::SyncRequest r;
        r.package = d.package;
        r.groups = groups;
        r.ack = d.ack;
        r.replay = std::move(replay);
        auto stream = server->synchronize(d.caller, r);
        return testsupport::readSync(*stream, d.ack, [&](const wire::RowChunk& chunk) {
            for (const auto& row : chunk.upserts) d.rows[chunk.entity][keyOf(chunk.entity, row)] = row;
            for (const auto& k : chunk.deletes) d.rows[chunk.entity].erase(keyOf(chunk.entity, k));
        });
    }

    // The outcome of one replayed record: 0 when done, else the refusal's code (its message in `message`).
    int replay(Device& d, const std::vector<std::string>& groups, wire::ReplayRecord r, std::string* message = nullptr) {
        const auto h = sync(d, groups, {std::move(r)});
        EXPECT_EQ(h.replay.size(), 1u);
        if (h.replay.empty()) return -1;
        if (message) *message = h.replay[0].exception ? h.replay[0].exception->message : "";
        return h.replay[0].exception ? h.replay[0].exception->code : 0;
    }

    json task(const std::string& id) { return server->findRow("MIRVO", "TASK", json{{"TASK_ID", id}}).value_or(json()); }
    std::vector<std::string> lines(const std::string& id) {
        std::vector<std::string> out;
        for (const auto& r : server->rows("MIRVO", "TASK_COMMENTS"))
            if (r.at("TASK_ID") == id && r.at("TEXTID") == "A001")
                out.push_back(r.at("IND").get<std::string>() + ":" + r.at("TEXT").get<std::string>());
        std::sort(out.begin(), out.end());
        return out;
    }

    testsupport::TempDir tmp;
    std::unique_ptr<backend::Backend> server;
    seeder::DemoSummary demo;
    const std::vector<std::string> taskGroups{"SyncGrpTaskData", "SyncGrpTaskLoadCtrl", "SyncGrpPrldctrl", "SyncGrpCustData"};
};

TEST_F(TasksSurveysBackendTest, EachUserGetsTheirTasksAndEveryoneTheSurveys) {
    Device a = connect("rep01", "pw-01", "code-01", "MIRVO");
    Device b = connect("rep02", "pw-02", "code-02", "MIRVO");
    sync(a, taskGroups);
    sync(b, taskGroups);
    ASSERT_EQ(demo.pendingTaskOfUser.size(), 2u);
    EXPECT_EQ(a.rows["TASK"].size(), 40u);
    EXPECT_EQ(b.rows["TASK"].size(), 40u);
    for (const auto& [key, row] : a.rows["TASK"]) {
        EXPECT_FALSE(b.rows["TASK"].count(key)) << key;
        for (const char* column : {"TASK_TYPE", "PRIORITY", "STATUS", "BP_ROL"})
            EXPECT_TRUE(row.at(column).is_string()) << column;
    }
    EXPECT_TRUE(a.rows["TASK"].count(demo.pendingTaskOfUser[0]));
    // The lines and responsibles follow their task; every task has its user as main responsible.
    for (const auto& [key, row] : a.rows["TASK_COMMENTS"])
        EXPECT_TRUE(a.rows["TASK"].count(row.at("TASK_ID").get<std::string>())) << key;
    std::set<std::string> mains;
    for (const auto& [key, row] : a.rows["TASK_RESPONSIBLE"])
        if (row.at("ISMAIN") == "X")
            mains.insert(row.at("TASK_ID").get<std::string>() + row.at("RESP_USERID").get<std::string>());
    EXPECT_EQ(mains.size(), 40u);
    bool longComment = false;
    for (const auto& [key, row] : a.rows["TASK_COMMENTS"]) longComment |= row.at("IND") == "01";
    EXPECT_TRUE(longComment) << "some comments take several lines";
    EXPECT_FALSE(a.rows["TASK_CAT_CUST"].empty());
    EXPECT_EQ(a.rows["TASK_CAT_CUST"].size(), b.rows["TASK_CAT_CUST"].size());
    for (const char* entity : {"TASK_PRLDCTRL", "TASK_LDCTRL"}) {
        EXPECT_FALSE(a.rows[entity].empty()) << entity;
        for (const auto& [key, row] : a.rows[entity]) EXPECT_EQ(row.at("USERID"), "REP01") << entity;
    }

    Device s = connect("rep02", "pw-02", "code-02", "CMKT");
    sync(s, {"SyncEvalData"});
    EXPECT_EQ(s.rows["EVAL_HEAD"].size(), 4u);
    EXPECT_GE(s.rows["EVAL_CAT"].size(), 12u);
    EXPECT_GE(s.rows["EVAL_QU"].size(), 48u);
    EXPECT_FALSE(s.rows["EVAL_QV"].empty());
    EXPECT_FALSE(s.rows["EVAL_RULE"].empty());
    std::set<std::string> zonesOfPalma;
    for (const auto& [key, row] : s.rows["EVAL_ZP"])
        if (row.at("BLAND") == "07") zonesOfPalma.insert(row.at("ZONA").get<std::string>());
    EXPECT_EQ(zonesOfPalma.size(), 2u) << "a province in two zones";
}

TEST_F(TasksSurveysBackendTest, ReplaysOfTasksAndTheirRefusals) {
    Device a = connect("rep01", "pw-01", "code-01", "MIRVO");
    sync(a, taskGroups);
    const std::string own = demo.pendingTaskOfUser[0], other = demo.pendingTaskOfUser[1];
    const std::string text200 = std::string(132, 'a') + std::string(68, 'b');
    // Give the own task three comment lines to rewrite.
    server->upsertRows("MIRVO", "TASK_COMMENTS",
                       {{{"TASK_ID", own}, {"TEXTID", "A001"}, {"IND", "00"}, {"TEXT", "uno"}},
                        {{"TASK_ID", own}, {"TEXTID", "A001"}, {"IND", "01"}, {"TEXT", "dos"}},
                        {{"TASK_ID", own}, {"TEXTID", "A001"}, {"IND", "02"}, {"TEXT", "tres"}}});
    struct Case {
        const char* what;
        wire::ReplayRecord record;
        int refused;
        std::function<void()> check;
    };
    std::int64_t id = 1;
    const std::vector<Case> cases = {
        {"a comment rewritten and its extra lines deleted, in one record",
         record(id++, "MIRVO", "TASK", "",
                {{"TASK_ID", own},
                 {"TASKCOMMENTSs",
                  {{{"TASK_ID", own},
                    {"TEXTID", "A001"},
                    {"IND", "00"},
                    {"_op", "U"},
                    {"cvpOperation", header("TASK_UPDATE_COMMENTS", {{"IM_TEXT", text200}})}},
                   {{"TASK_ID", own}, {"TEXTID", "A001"}, {"IND", "01"}, {"_op", "D"}},
                   {{"TASK_ID", own}, {"TEXTID", "A001"}, {"IND", "02"}, {"_op", "D"}}}}}),
         0,
         [&] {
             EXPECT_EQ(lines(own), (std::vector<std::string>{"00:" + std::string(132, 'a'), "01:" + std::string(68, 'b')}));
         }},
        {"the close of the user's task",
         record(id++, "MIRVO", "TASK", "update",
                {{"TASK_ID", own}, {"STATUS", "E0003"}, {"CLOUSURE_DATE", "2027-03-02"}, {"CLOUSURE_TIME", "17:45:10"}}),
         0,
         [&] {
             EXPECT_EQ(task(own).at("STATUS"), "E0003");
             EXPECT_EQ(task(own).at("CLOUSURE_DATE"), "2027-03-02");
             EXPECT_EQ(task(own).at("CLOUSURE_TIME"), "17:45:10");
         }},
        {"a second close", record(id++, "MIRVO", "TASK", "update", {{"TASK_ID", own}, {"STATUS", "E0010"}}), 409, [] {}},
        {"another user's task", record(id++, "MIRVO", "TASK", "update", {{"TASK_ID", other}, {"STATUS", "E0003"}}), 403,
         [&] { EXPECT_EQ(task(other).at("STATUS"), "E0001"); }},
        {"a comment on another user's task",
         record(id++, "MIRVO", "TASK", "",
                {{"TASK_ID", other},
                 {"TASKCOMMENTSs",
                  {{{"TASK_ID", other},
                    {"TEXTID", "A001"},
                    {"_op", "C"},
                    {"cvpOperation", header("TASK_UPSERT_COMMENTS", {{"IM_TEXT", "hola"}})}}}}}),
         403, [] {}},
        {"a close to no known status",
         record(id++, "MIRVO", "TASK", "update", {{"TASK_ID", demo.pendingTaskOfUser[0]}, {"STATUS", "X"}}), 400, [] {}},
        {"the load of a task the user holds", record(id++, "MIRVO", "TASK", "create", {{"TASK_ID", own}}), 0, [] {}},
        {"the load control of another user's task off the user's pre-load list",
         record(id++, "MIRVO", "TASK_LDCTRL", "create", {{"TASK_ID", other}, {"USERID", "REP01"}}), 403,
         [&] {
             EXPECT_FALSE(server->findRow("MIRVO", "TASK_LDCTRL", json{{"TASK_ID", other}, {"USERID", "REP01"}}));
         }},
        {"the load control of no task",
         record(id++, "MIRVO", "TASK_LDCTRL", "create", {{"TASK_ID", "9999999999"}, {"USERID", "REP01"}}), 404, [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string message;
        EXPECT_EQ(replay(a, taskGroups, c.record, &message), c.refused) << message;
        c.check();
    }
    // Once on the user's pre-load list, the other user's task may be requested.
    server->upsertRows("MIRVO", "TASK_PRLDCTRL", {json{{"TASK_ID", other}, {"USERID", "REP01"}}});
    EXPECT_EQ(replay(a, taskGroups, record(id++, "MIRVO", "TASK_LDCTRL", "create", {{"TASK_ID", other}, {"USERID", "REP01"}})),
              0);
    EXPECT_TRUE(server->findRow("MIRVO", "TASK_LDCTRL", json{{"TASK_ID", other}, {"USERID", "REP01"}}));
    // The requested task now comes down to the user, with its lines.
    EXPECT_TRUE(a.rows["TASK"].count(other));

    // Any of them can be refused by script, with the back end's message.
    server->scriptFailure({"update", "*", "TASK", "Tarea bloqueada en el sistema central", 500, 1});
    std::string message;
    EXPECT_EQ(replay(a, taskGroups, record(id++, "MIRVO", "TASK", "update", {{"TASK_ID", own}, {"STATUS", "E0003"}}), &message),
              500);
    EXPECT_EQ(message, "Tarea bloqueada en el sistema central");
}

TEST_F(TasksSurveysBackendTest, SurveyAnswersAreKeptForKnownSurveys) {
    Device c = connect("rep01", "pw-01", "code-01", "CMKT");
    sync(c, {"SyncEvalData"});
    const json lines =
        json::array({{{"ID_SURVEY", "ENC0000001"}, {"ID_CAT", "001"}, {"ID_QU", "001"}, {"RESP_SINO", "X"}},
                     {{"ID_SURVEY", "ENC0000001"}, {"ID_CAT", "001"}, {"ID_QU", "002"}, {"RESP_SINO", ""}, {"FLG_NOAP", "X"}}});
    std::int64_t request = 1;
    auto answer = [&](std::int64_t id, const std::string& survey, json list) {
        return record(request++, "CMKT", "EVAL_HEADRESPOND_SURVEYOperation", "create",
                      {{"id", id},
                       {"IM_ID_SURVEY", survey},
                       {"IM_FECHA", "2027-03-02"},
                       {"IM_TASK_TYPE", "ZT03"},
                       {"IM_TASK_ID", demo.pendingTaskOfUser[0]},
                       {"IM_ZNO_TT_SURVEY_RESP", list}});
    };
    const struct {
        const char* what;
        wire::ReplayRecord record;
        int refused;
    } cases[] = {
        {"answers of a known survey", answer(5001, "ENC0000001", lines), 0},
        {"an id the back end already holds", answer(5001, "ENC0000001", lines), 403},
        {"an unknown survey", answer(5002, "ENC9999999", json::array()), 404},
        {"a line of another survey", answer(5003, "ENC0000002", lines), 400},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(replay(c, {"SyncEvalData"}, k.record), k.refused);
    }
    auto stored = server->findRow("CMKT", "EVAL_HEADRESPOND_SURVEYOperation", json{{"id", 5001}});
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->at("IM_ID_SURVEY"), "ENC0000001");
    EXPECT_EQ(json::parse(stored->at("RESP_LINES").get<std::string>()), lines);
    EXPECT_FALSE(server->findRow("CMKT", "EVAL_HEADRESPOND_SURVEYOperation", json{{"id", 5002}}));
    EXPECT_TRUE(c.rows["EVAL_HEADRESPOND_SURVEYOperation"].empty()) << "answers do not come back";
}

TEST_F(TasksSurveysBackendTest, DemoTasksTieToTheUsersActivities) {
    const std::vector<backend::TaskDemoActivity> activities = {{"A000000101", "ZP60", "0009000001"},
                                                               {"A000000102", "ZP62", "0009000002"}};
    const auto summary =
        backend::loadTaskDemoData(*server, {{"REP03", {"0009000001", "0009000002"}, activities}}, "2027-03-15", 20, 7);
    EXPECT_EQ(summary.tasks, 20);
    std::set<std::string> tied, priorities;
    for (const auto& t : server->rows("MIRVO", "TASK")) {
        // The first user's numbers of this load (it writes over the seeded ones).
        if (t.at("TASK_ID").get<std::string>() > "5000000020") continue;
        priorities.insert(t.at("PRIORITY").get<std::string>());
        if (!t.at("ACTVT_ID").is_string()) continue;
        tied.insert(t.at("ACTVT_ID").get<std::string>() + "@" + t.at("BP_NUMBER").get<std::string>());
    }
    EXPECT_FALSE(tied.empty());
    for (const auto& t : tied) EXPECT_TRUE(t == "A000000101@0009000001" || t == "A000000102@0009000002") << t;
    EXPECT_TRUE(std::all_of(priorities.begin(), priorities.end(),
                            [](const std::string& p) { return p == "1" || p == "3" || p == "5" || p == "9"; }));
}

}  // namespace FILE_LOCAL
}  // namespace
