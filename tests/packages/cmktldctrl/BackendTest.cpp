// The resets of the marketing load controls against the stand-in in process, set up as the stand-in sets
// itself up (its packages' layouts and its handlers): what the back end keeps of each user's load-control
// rows, and what the device's next download takes off it.
#include "StandIn.h"
#include "backend/Backend.h"
#include "backend/DownloadStream.h"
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

const std::vector<std::string> kGroups{"SyncGrpActionLdCtrl", "SyncGrpLeadLoadCtrl"};

// Keys the back end gave its own rows; a device draws its keys far below.
const std::int64_t kAction1 = 1152921504606846977, kAction2 = kAction1 + 1, kActionOther = kAction1 + 2;
const std::int64_t kLead1 = kAction1 + 10, kLead2 = kAction1 + 11, kLeadOther = kAction1 + 12;

// The device's copy of the load-control rows, by entity and surrogate key.
struct Device {
    backend::Caller caller;
    std::optional<std::string> ack;
    std::map<std::string, std::set<std::int64_t>> keys;
};

wire::ReplayRecord record(std::int64_t requestId, const std::string& entity, const std::string& operation, json data,
                          bool header) {
    wire::ReplayRecord r;
    r.requestId = requestId;
    r.component = "CMKT." + entity + "_rs";
    r.entityKey = std::to_string(requestId);
    r.operation = operation;
    data["surrogateKey"] = requestId;
    // A reset queued the plain way carries no operation header.
    data["cvpOperation"] = header ? json(json{{"cvp_name", operation}, {"cvp_params", json::object()}}.dump()) : json();
    r.parameters = {{"entity", data}};
    return r;
}

class CmktLoadControlBackendTest : public ::testing::Test {
protected:
    CmktLoadControlBackendTest() {
        backend::BackendConfig config = testsupport::testBackendConfig(tmp.path() / "server");
        server = std::make_unique<backend::Backend>(config);
        seeder::registerPackages(*server);
        seeder::registerHandlers(*server);
        server->addUser("rep01", "pw-01", "code-01");
        server->addUser("rep02", "pw-02", "code-02");
        seed();
    }

    // Each user's load-control rows as the back end holds them before a reset.
    void seed() {
        // Two lead requests of one user share the empty lead id: only the surrogate key tells them apart.
        server->upsertRows("CMKT", "ACTION_LDCTRL",
                           {{{"surrogateKey", kAction1}, {"ACTION_ID", "ACC0000001"}, {"USERID", "REP01"}},
                            {{"surrogateKey", kAction2}, {"ACTION_ID", "ACC0000002"}, {"USERID", "REP01"}},
                            {{"surrogateKey", kActionOther}, {"ACTION_ID", "ACC0000001"}, {"USERID", "REP02"}}});
        server->upsertRows("CMKT", "LEAD_LDCTRL",
                           {{{"surrogateKey", kLead1}, {"LEAD_ID", ""}, {"USERID", "REP01"}},
                            {{"surrogateKey", kLead2}, {"LEAD_ID", ""}, {"USERID", "REP01"}},
                            {{"surrogateKey", kLeadOther}, {"LEAD_ID", "L000000001"}, {"USERID", "REP02"}}});
    }

    Device connect(const std::string& user, const std::string& password, const std::string& code) {
        Device d;
        d.caller = testsupport::connectDevice(*server, user, password, code, "CMKT");
        return d;
    }

    // One synchronization of the two groups, applied to the device's copy.
    wire::SyncHeader sync(Device& d, std::vector<wire::ReplayRecord> replay = {}) {
        wire::SyncRequest r;
        r.package = "CMKT";
        r.groups = kGroups;
        r.ack = d.ack;
        r.replay = std::move(replay);
        auto stream = server->synchronize(d.caller, r);
        return testsupport::readSync(*stream, d.ack, [&](const wire::RowChunk& chunk) {
            for (const auto& row : chunk.upserts) d.keys[chunk.entity].insert(row.at("surrogateKey").get<std::int64_t>());
            for (const auto& k : chunk.deletes) d.keys[chunk.entity].erase(k.at("surrogateKey").get<std::int64_t>());
        });
    }

    std::set<std::int64_t> held(const std::string& entity) const {
        std::set<std::int64_t> out;
        for (const auto& row : server->rows("CMKT", entity)) out.insert(row.at("surrogateKey").get<std::int64_t>());
        return out;
    }

    testsupport::TempDir tmp;
    std::unique_ptr<backend::Backend> server;
};

TEST_F(CmktLoadControlBackendTest, AResetClearsTheUsersRowsOfItsEntityOnly) {
    struct Case {
        const char* what;
        const char* entity;
        const char* operation;
        json sent;    // besides the surrogate key and the header
        bool header;  // the header names the operation
        int refused;  // exception code, 0 when replayed
    };
    const std::vector<Case> cases = {
        {"action reset, only the user", "ACTION_LDCTRL", "create", {{"USERID", "REP01"}}, false, 0},
        {"action reset, the id left null", "ACTION_LDCTRL", "create", {{"ACTION_ID", nullptr}, {"USERID", "REP01"}}, false, 0},
        // The reset is the default create: the device sends it as "create", never by its name.
        {"action reset by its name", "ACTION_LDCTRL", "RESET_ACTION_LDCTRL", {{"USERID", "REP01"}}, true, 403},
        {"lead reset, only the user", "LEAD_LDCTRL", "create", {{"USERID", "REP01"}}, false, 0},
        {"lead reset by its name", "LEAD_LDCTRL", "RESET_LEAD_LDCTRL", {{"LEAD_ID", ""}, {"USERID", "REP01"}}, true, 403},
        {"lead reset without a user", "LEAD_LDCTRL", "create", json::object(), false, 0},
        {"action reset for another user", "ACTION_LDCTRL", "create", {{"USERID", "REP02"}}, false, 403},
    };
    const std::map<std::string, std::set<std::int64_t>> own{{"ACTION_LDCTRL", {kAction1, kAction2}},
                                                            {"LEAD_LDCTRL", {kLead1, kLead2}}};
    const std::map<std::string, std::set<std::int64_t>> all{{"ACTION_LDCTRL", {kAction1, kAction2, kActionOther}},
                                                            {"LEAD_LDCTRL", {kLead1, kLead2, kLeadOther}}};
    std::int64_t id = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seed();
        Device a = connect("rep01", "pw-01", "code-01");
        sync(a);
        ASSERT_EQ(a.keys, own);

        const std::int64_t request = id++;
        const auto h = sync(a, {record(request, c.entity, c.operation, c.sent, c.header)});
        ASSERT_EQ(h.replay.size(), 1u);
        const auto& outcome = h.replay[0];
        EXPECT_EQ(outcome.exception ? outcome.exception->code : 0, c.refused)
            << (outcome.exception ? outcome.exception->message : "");

        for (const auto& [entity, keys] : all) {
            const bool cleared = !c.refused && entity == c.entity;
            std::set<std::int64_t> expected = keys;
            if (cleared)
                for (auto k : own.at(entity)) expected.erase(k);
            EXPECT_EQ(held(entity), expected) << entity;  // the request row is never kept
            EXPECT_EQ(a.keys[entity], cleared ? std::set<std::int64_t>{} : own.at(entity)) << entity;
        }
    }
}

}  // namespace FILE_LOCAL
}  // namespace
