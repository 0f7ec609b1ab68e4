// The stand-in's marketing area in process, as the on-demand download and the activity closing use it:
//   marketing_bench [--users N] [--points N]
// Figures: the demo data's seeding (rows per second); then per request, replayed one at a time in its own
// synchronization of the package: the lead load of a point of sale (LOAD_LEAD_LDCTRL_BY_PDV), the action load
// (LOAD_ACTION_LDCTRL_BY_PDV), a lead's status change and a quota read, in milliseconds (median and worst of
// the runs). Each of the last four scans the back end's leads once or twice, so they grow with the users.
#include "StandIn.h"
#include "backend/Backend.h"
#include "backend/DownloadStream.h"
#include "common/Options.h"
#include "mobile/log/Logger.h"

#include <sodium.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {
namespace FILE_LOCAL {

using nlohmann::json;
using Steady = std::chrono::steady_clock;
namespace wire = mobile::wire;

double msSince(Steady::time_point t0) { return std::chrono::duration<double, std::milli>(Steady::now() - t0).count(); }

// An absent column, a null and a value of another type all give an empty string, so callers can
// compare the result without checking the row first.
std::string text(const json& row, const char* column) {
    return row.contains(column) && row.at(column).is_string() ? row.at(column).get<std::string>() : std::string();
}

// Holds the server by reference, so the server must outlive it. The caller is the signed-in user
// on whose behalf replay() sends its records.
struct Rig {
    backend::Backend& server;
    backend::Caller caller;
    // Incremented before use, so the first record goes out as 1001 and no two records of a run
    // share an id.
    std::int64_t request = 1000;

    // One record replayed in a synchronization of the package's lead groups; the time it took.
    double replay(const std::string& entity, const std::string& operation, json data) {
        wire::ReplayRecord r;
        r.requestId = ++request;
        r.component = "CMKT." + entity + "_rs";
        r.entityKey = std::to_string(r.requestId);
        r.operation = operation;
        r.parameters = {{"entity", std::move(data)}};
        wire::SyncRequest s;
        s.package = "CMKT";
        s.groups = {"SyncGrpLeadLoadCtrl"};
        s.replay = {r};
        // The clock starts once the request is built, so assembling its JSON stays out of the
        // figure.
        const auto t0 = Steady::now();
        auto stream = server.synchronize(caller, s);
        std::string first, line;
        // The first frame is kept for the check below. The others are read to the end and dropped,
        // so the time covers the whole answer and not just its start.
        stream->next(first);
        while (stream->next(line)) {
        }
        // Read before the header is parsed, which would otherwise count as server time.
        const double ms = msSince(t0);
        // The outcome as the device reads it, in the header frame.
        const auto header = wire::SyncHeader::fromJson(nlohmann::json::parse(first));
        // One record was sent, so exactly one outcome is expected. A refused replay ends the
        // program, since its time would not measure the operation.
        if (header.replay.size() != 1u || header.replay[0].exception) {
            std::fprintf(
                stderr, "replay %s of %s refused: %s\n", operation.c_str(), entity.c_str(),
                header.replay.empty() || !header.replay[0].exception ? "?" : header.replay[0].exception->message.c_str());
            std::exit(1);
        }
        return ms;
    }
};

// The operation's name and parameters go in as JSON text inside a string, not as a nested object:
// READ_QUOTA without parameters becomes {"cvp_name":"READ_QUOTA","cvp_params":{}}. The row is
// taken by value, so the caller's own copy stays without the header.
json withHeader(json data, const std::string& name, const json& params) {
    data["cvpOperation"] = json{{"cvp_name", name}, {"cvp_params", params}}.dump();
    return data;
}

// Sorts its own copy. The median is the element at size / 2, the upper of the middle two for an
// even count: with 20 runs, the 11th smallest. The list must not be empty, which main ensures by
// refusing fewer than one run.
void report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-34s median %7.2f ms   worst %7.2f ms   (%zu runs)\n", what, ms[ms.size() / 2], ms.back(), ms.size());
}

}  // namespace FILE_LOCAL
}  // namespace

int main(int argc, char** argv) {
    using namespace FILE_LOCAL;
    int users = 2, points = 3000, runs = 20;
    benchsupport::readOptions(argc, argv, {{"--users", &users}, {"--points", &points}, {"--runs", &runs}});
    // sodium_init returns 1 when the library is already initialized, so only a negative result is
    // a failure.
    if (sodium_init() < 0 || users < 1 || points < 4 || runs < 1) return 2;
    mobile::Logger::shared().setLevel(mobile::LogLevel::Warn);
    // The process id keeps two benches running at once out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("marketing_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        // The server lives inside this block so that it is destroyed before its data folder is
        // removed at the end.
        backend::BackendConfig config;
        config.dataDir = dir;
        // The lowest costs libsodium offers for password hashing; higher ones would lengthen every
        // step that hashes a password.
        config.hashOpsLimit = crypto_pwhash_OPSLIMIT_MIN;
        config.hashMemLimit = crypto_pwhash_MEMLIMIT_MIN;
        backend::Backend server(config);
        seeder::registerPackages(server);
        seeder::registerHandlers(server);
        seeder::DemoOptions options;
        for (int u = 1; u <= users; ++u) {
            char name[16];
            // Two digits are a minimum width: user 1 is rep01, user 100 is rep100. At least one
            // user is required, so the rep01 signed in below is among them.
            std::snprintf(name, sizeof name, "rep%02d", u);
            options.users.push_back({name, "pw", "code"});
        }
        options.pointsPerUser = points;
        options.rootPointsPerUser = 0;
        options.preloadPerUser = 0;
        options.unassigned = 0;
        const auto t0 = Steady::now();
        const auto demo = seeder::seedDemo(server, options);
        // Covers the whole demo, not only the marketing rows counted next.
        const double seedMs = msSince(t0);
        std::size_t marketingRows = 0;
        for (const char* e : {"ACTION", "ACTION_PROD_DATA", "ACTION_CHORECA_DATA", "ACTION_PROV_DATA", "ACTION_FRENTE_DATA",
                              "ACTION_COMMENTS_DATA", "ACTION_QUOTA_DATA", "LEAD"})
            marketingRows += server.rows("CMKT", e).size();
        std::printf("seeded %d users: %d actions, %d leads, %zu marketing rows; whole demo %.0f ms\n", users,
                    demo.marketingActions, demo.marketingLeads, marketingRows, seedMs);

        // Each step feeds the next: registering gives the device id, the login with it gives a
        // token, and the token gives the caller. The code and password must match those handed to
        // the seeder above.
        mobile::wire::RegisterRequest reg;
        reg.user = "rep01";
        reg.activationCode.value = "code";
        const std::string deviceId = server.registerDevice(reg).deviceId;
        mobile::wire::LoginRequest login;
        login.deviceId = deviceId;
        login.user = "rep01";
        login.password.value = "pw";
        Rig rig{server, server.authenticateToken(deviceId, server.login(login).token.value)};
        server.subscribe(rig.caller, "CMKT");

        // Points of sale with leads, of every user.
        std::vector<std::string> pointsWithLeads;
        std::vector<json> ownLeads;
        for (const auto& l : server.rows("CMKT", "LEAD")) {
            pointsWithLeads.push_back(text(l, "BP_NUMBER"));
            // The rows name the user in capitals, unlike the login, and this comparison is
            // case-sensitive.
            if (text(l, "RESPONSIBLE") == "REP01") ownLeads.push_back(l);
        }
        // std::unique drops only neighbouring duplicates, hence the sort. Without this a point
        // with several leads would be picked more often.
        std::sort(pointsWithLeads.begin(), pointsWithLeads.end());
        pointsWithLeads.erase(std::unique(pointsWithLeads.begin(), pointsWithLeads.end()), pointsWithLeads.end());

        std::vector<double> leadLoads, actionLoads, statuses, reads;
        for (int r = 0; r < runs; ++r) {
            // Strides through the sorted list instead of taking neighbours: with 3000 points, runs
            // 0, 1 and 2 take positions 0, 1919 and 838. Both loads of a run use the same point.
            const std::string bp = pointsWithLeads[static_cast<std::size_t>(r * 7919) % pointsWithLeads.size()];
            leadLoads.push_back(rig.replay(
                "LEAD_LDCTRL", "LOAD_LEAD_LDCTRL_BY_PDV",
                withHeader({{"surrogateKey", 100 + r}, {"LEAD_ID", ""}, {"USERID", "REP01"}}, "LOAD_LEAD_LDCTRL_BY_PDV",
                           {{"IM_USERID", "REP01"}, {"IM_HIST_DEPTH", 365}, {"IM_BP_NUMBER", bp}})));
            actionLoads.push_back(rig.replay("ACTION_LDCTRL", "LOAD_ACTION_LDCTRL_BY_PDV",
                                             withHeader({{"surrogateKey", 500 + r}, {"USERID", "REP01"}},
                                                        "LOAD_ACTION_LDCTRL_BY_PDV", {{"IM_BP_NUMBER", bp}})));
            // A copy, so the status set here does not reach ownLeads. The index starts over when
            // there are more runs than leads.
            json lead = ownLeads[static_cast<std::size_t>(r) % ownLeads.size()];
            lead["STATUS"] = r % 2 ? "E0002" : "E0003";
            // Sends the lead's full row with only its status replaced.
            statuses.push_back(rig.replay("LEAD", "update", lead));
            const std::string actionId = text(lead, "OBJ_REF");
            json quota = *server.findRow("CMKT", "ACTION_QUOTA_DATA", {{"ACTION_ID", actionId}, {"BU_PARTNER", "REP01"}});
            json action = *server.findRow("CMKT", "ACTION", {{"ACTION_ID", actionId}});
            // The quota travels as a child of its action and carries the operation header itself,
            // while the action's own record names no operation.
            action["ACTIONQUOTADATAs"] = json::array({withHeader(quota, "READ_QUOTA", json::object())});
            reads.push_back(rig.replay("ACTION", "", action));
        }
        report("lead load of a point of sale", leadLoads);
        report("action load of a point of sale", actionLoads);
        report("lead status change", statuses);
        report("quota read", reads);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
