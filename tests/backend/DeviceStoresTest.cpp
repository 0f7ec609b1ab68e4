// What each device was handed lives in one of several device stores, each with its own writer: a device is sent
// exactly what it lacks whichever store holds it and whichever stores hold the devices beside it, and what was
// committed there outlives a crash and a later change of the configured number of stores.
#include "BackendFixture.h"
#include "DeviceStoreFiles.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>

using namespace backendtest;

namespace {
namespace FILE_LOCAL {

json head(const std::string& key, const std::string& user, const std::string& name) {
    return {{"PDV_KEY", key}, {"USERID", user}, {"NAME", name}, {"AMOUNT", "1"}, {"FRENTE", "FA"}};
}

// What a download sent, as "ENTITY:key".
struct Sent {
    std::set<std::string> upserts, deletes;
    std::string token;
};

struct Open {
    std::unique_ptr<backend::DownloadStream> stream;
    Sent sent;
};

Open start(backend::Backend& server, const backend::Caller& caller, const std::string& ack, bool reset) {
    wire::SyncRequest request;
    request.package = "MIRVO";
    request.groups = {"SyncGrpPdvData"};
    request.reset = reset;
    if (!ack.empty()) request.ack = ack;
    return {server.synchronize(caller, request), {}};
}

// Reads the downloads a frame of each in turn, so that their marks go in side by side.
void readTogether(std::vector<Open>& downloads) {
    for (bool more = true; more;) {
        more = false;
        for (auto& d : downloads) {
            std::string line;
            if (!d.stream->next(line)) continue;
            more = true;
            const json f = json::parse(line);
            if (f.at("type") == "rows") {
                const std::string entity = f.at("entity");
                const std::string& key = testKeys().at(entity);
                for (const auto& r : f.at("upserts")) d.sent.upserts.insert(entity + ":" + r.at(key).dump());
                for (const auto& k : f.at("deletes")) d.sent.deletes.insert(entity + ":" + k.at(key).dump());
            } else if (f.at("type") == "end") {
                d.sent.token = f.at("token");
            } else if (f.at("type") == "error") {
                ADD_FAILURE() << f;
            }
        }
    }
}

// One download for each device at once, each acknowledging its last one; returns what each was sent.
std::vector<Sent> downloadAll(backend::Backend& server, const std::vector<backend::Caller>& devices,
                              std::vector<std::string>& tokens, bool reset = false) {
    std::vector<Open> open;
    for (std::size_t i = 0; i < devices.size(); ++i) open.push_back(start(server, devices[i], tokens[i], reset));
    readTogether(open);
    std::vector<Sent> out;
    for (std::size_t i = 0; i < open.size(); ++i) {
        EXPECT_FALSE(open[i].sent.token.empty()) << devices[i].deviceId;
        tokens[i] = open[i].sent.token;
        out.push_back(open[i].sent);
    }
    return out;
}

std::set<std::string> heads(std::initializer_list<const char*> keys) {
    std::set<std::string> out;
    for (const char* k : keys) out.insert(std::string("PDV_HEAD:\"") + k + "\"");
    return out;
}

void loadPointsOfSale(backend::Backend& server) {
    for (const auto& l : testLayouts()) server.registerLayout(l);
    server.addUser("rep01", "pw-01", "code-01");
    server.addUser("rep02", "pw-02", "code-02");
    server.upsertRows("MIRVO", "PDV_HEAD",
                      {head("A1", "REP01", "uno"), head("A2", "REP01", "uno"), head("A3", "REP01", "uno"),
                       head("B1", "REP02", "uno"), head("B2", "REP02", "uno")});
}

// The change every check below looks for: A1 renamed, A2 gone, B1 renamed.
void changePointsOfSale(backend::Backend& server) {
    server.upsertRows("MIRVO", "PDV_HEAD", {head("A1", "REP01", "dos"), head("B1", "REP02", "dos")});
    server.deleteRows("MIRVO", "PDV_HEAD", {{{"PDV_KEY", "A2"}}});
}

// Three devices of one user and two of another, in one store, in stores of their own and in stores they share.
TEST(DeviceStores, EachDeviceIsSentWhatItLacksAndNothingAnotherDeviceWasSent) {
    for (const std::size_t stores : {1u, 2u, 7u}) {
        SCOPED_TRACE(std::to_string(stores) + " device stores");
        testsupport::TempDir tmp;
        auto config = testsupport::testBackendConfig(tmp.path() / "server");
        config.deviceStores = stores;
        config.marksPerStep = 1;  // a step, a slice and a commit of the device's writer for each row
        backend::Backend server(config);
        loadPointsOfSale(server);
        std::vector<backend::Caller> devices;
        for (int i = 0; i < 3; ++i) devices.push_back(testsupport::connectDevice(server, "REP01", "pw-01", "code-01", "MIRVO"));
        for (int i = 0; i < 2; ++i) devices.push_back(testsupport::connectDevice(server, "REP02", "pw-02", "code-02", "MIRVO"));
        std::vector<std::string> tokens(devices.size());
        auto own = [&](std::size_t i, std::initializer_list<const char*> rep01, std::initializer_list<const char*> rep02) {
            return heads(i < 3 ? rep01 : rep02);
        };

        const auto first = downloadAll(server, devices, tokens, true);
        for (std::size_t i = 0; i < devices.size(); ++i) {
            std::set<std::string> sentHeads;
            for (const auto& u : first[i].upserts)
                if (u.rfind("PDV_HEAD:", 0) == 0) sentHeads.insert(u);
            EXPECT_EQ(sentHeads, own(i, {"A1", "A2", "A3"}, {"B1", "B2"})) << i;
        }
        for (const auto& s : downloadAll(server, devices, tokens)) {
            EXPECT_TRUE(s.upserts.empty());
            EXPECT_TRUE(s.deletes.empty());
        }
        changePointsOfSale(server);
        const auto changed = downloadAll(server, devices, tokens);
        for (std::size_t i = 0; i < devices.size(); ++i) {
            EXPECT_EQ(changed[i].upserts, own(i, {"A1"}, {"B1"})) << i;
            EXPECT_EQ(changed[i].deletes, own(i, {"A2"}, {})) << i;
        }
        for (const auto& s : downloadAll(server, devices, tokens)) {
            EXPECT_TRUE(s.upserts.empty());
            EXPECT_TRUE(s.deletes.empty());
        }
        // The acknowledgements recorded each device's own rows only: the next change, read against what each
        // holds, sends each exactly that change.
        server.upsertRows("MIRVO", "PDV_HEAD", {head("A3", "REP01", "tres"), head("B2", "REP02", "tres")});
        const auto again = downloadAll(server, devices, tokens);
        for (std::size_t i = 0; i < devices.size(); ++i) {
            EXPECT_EQ(again[i].upserts, own(i, {"A3"}, {"B2"})) << i;
            EXPECT_TRUE(again[i].deletes.empty()) << i;
        }
    }
}

// A stand-in killed right after it answered: what it committed for each device is there at the next start, which
// finds each device's state in the store it was in although it is now configured with another number of them.
TEST(DeviceStores, ACrashKeepsWhatWasCommittedAndTheStoresKeepTheirNumber) {
    testsupport::TempDir tmp;
    auto config = testsupport::testBackendConfig(tmp.path() / "server");
    config.deviceStores = 16;
    const auto devicesFile = tmp.path() / "devices.txt";
    EXPECT_EXIT(
        {
            auto* server = new backend::Backend(config);  // never closed: the process ends under it
            loadPointsOfSale(*server);
            std::vector<backend::Caller> devices;
            // At least one device outside the first store, which is the only one once the number is 1.
            do {
                devices.push_back(testsupport::connectDevice(*server, "REP01", "pw-01", "code-01", "MIRVO"));
            } while (backend::DeviceStores::indexOf(devices.back().deviceId, 16) == 0 && devices.size() < 10);
            std::vector<std::string> tokens(devices.size());
            downloadAll(*server, devices, tokens, true);
            std::ofstream out(devicesFile);
            for (std::size_t i = 0; i < devices.size(); ++i) {
                server->acknowledge(devices[i], {"MIRVO", tokens[i]});
                out << devices[i].deviceId << "\n";
            }
            out.close();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");

    std::vector<backend::Caller> devices;
    std::ifstream in(devicesFile);
    for (std::string id; std::getline(in, id);) devices.push_back({id, "REP01"});
    ASSERT_FALSE(devices.empty());
    config.deviceStores = 1;
    backend::Backend server(config);
    EXPECT_EQ(server.synchronization().deviceStores().all().size(), 16u);
    std::vector<std::string> tokens(devices.size());
    for (const auto& s : downloadAll(server, devices, tokens)) {
        EXPECT_TRUE(s.upserts.empty());
        EXPECT_TRUE(s.deletes.empty());
    }
    changePointsOfSale(server);
    for (const auto& s : downloadAll(server, devices, tokens)) {
        EXPECT_EQ(s.upserts, heads({"A1"}));
        EXPECT_EQ(s.deletes, heads({"A2"}));
    }
}

}  // namespace FILE_LOCAL
}  // namespace
