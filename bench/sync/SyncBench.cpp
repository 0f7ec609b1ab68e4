// The synchronization client's initial download of one representative's points of sale and value lists from
// the stand-in running as its own process on loopback (TLS), against applying the same rows through the
// runtime alone; and the client's heap while a large group downloads.
//   sync_bench [--points N] [--large N] [--plain]
// Figures: rows per second over the network; the client's own CPU time split into reading the stream
// (transport and parsing) and applying it; "ratio" is the runtime's raw apply time over the whole
// synchronization's time, "share" the client's apply over its transport and parsing (goal: above 1, that is
// transport and parsing cost less than the apply).
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "StandIn.h"
#include "backend/DownloadStream.h"
#include "common/Encryption.h"
#include "common/Options.h"
#include "common/ProcessClock.h"
#include "common/StandInProcess.h"
#include "mobile/core/Paths.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/db/WriterCache.h"
#include "mobile/entity/DeliveredRows.h"
#include "mobile/log/Logger.h"
#include "mobile/net/HttpClient.h"
#include "mobile/net/KeptConnections.h"
#include "mobile/sync/Application.h"
#include "mobile/sync/DownloadApplier.h"
#include "mobile/sync/PackageClient.h"
#include "mobile/sync/wire/SyncStream.h"

#include <sodium.h>

#include <malloc.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {
namespace FILE_LOCAL {

using benchsupport::cpuSeconds;
using benchsupport::since;
using benchsupport::Steady;

// Heap memory in use by the process, in MiB (resident size would hide growth in memory freed earlier).
double heapMiB() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

struct MemoryWatch : mobile::sync::SyncStatusListener {
    double peak = 0;
    std::int64_t received = 0;
    void onGetSyncStatusChange(const mobile::sync::SyncStatusInfo& info) override {
        received += info.bytesReceived;
        peak = std::max(peak, heapMiB());
    }
};

struct Device {
    std::shared_ptr<mobile::sync::Application> app;
    std::shared_ptr<mobile::Database> db;
    std::shared_ptr<mobile::sync::PackageClient> client;
    std::shared_ptr<mobile::DataVault> vault;
};

Device enrol(int port, const std::filesystem::path& ca, const std::filesystem::path& folder, const std::string& user) {
    Device d;
    mobile::sync::Application::Options options;
    options.stateFolder = folder;
    d.app = mobile::sync::Application::create(options);
    mobile::sync::ConnectionProperties p;
    p.serverName = "127.0.0.1";
    p.portNumber = port;
    p.caFile = ca;
    d.app->setConnectionProperties(p);
    d.app->setLoginCredentials({user, {}});
    d.app->setActivationCode({"bench-code-" + user});
    d.db = SUP_MIRVOMIRVODB::newInstance(folder / "db");
    d.db->createDatabase();
    d.vault = benchsupport::encryptIfAsked(*d.db);
    d.client = mobile::sync::PackageClient::of(d.db);
    d.client->setApplication(d.app);
    d.client->synchronizationProfile().setUserName(user);
    d.client->synchronizationProfile().setPassword({"bench-pw-" + user});
    d.app->registerApplication(std::chrono::seconds(120));
    d.client->subscribe();
    return d;
}

std::int64_t count(mobile::Database& db, const std::string& table) {
    auto s = db.reader().prepare("SELECT COUNT(*) FROM \"" + table + "\"");
    s.step();
    return s.int64(0);
}

seeder::DemoUser benchUser(const std::string& name) { return {name, "bench-pw-" + name, "bench-code-" + name}; }

// The frames of one download, as the stand-in produces them for a device of the user.
std::vector<std::string> capture(backend::Backend& server, const std::string& user, const std::vector<std::string>& groups) {
    mobile::wire::RegisterRequest reg;
    reg.user = user;
    reg.activationCode.value = "bench-code-" + user;
    const std::string device = server.registerDevice(reg).deviceId;
    mobile::wire::LoginRequest login;
    login.deviceId = device;
    login.user = user;
    login.password.value = "bench-pw-" + user;
    auto caller = server.authenticateToken(device, server.login(login).token.value);
    server.subscribe(caller, "MIRVO");
    mobile::wire::SyncRequest request;
    request.package = "MIRVO";
    request.groups = groups;
    request.reset = true;
    std::vector<std::string> lines;
    auto stream = server.synchronize(caller, request);
    std::string line;
    while (stream->next(line)) lines.push_back(line);
    return lines;
}

}  // namespace FILE_LOCAL
}  // namespace

int main(int argc, char** argv) {
    using namespace FILE_LOCAL;
    benchsupport::readPlainOption(argc, argv);
    int points = 5000, large = 50000;
    benchsupport::readOptions(argc, argv, {{"--points", &points}, {"--large", &large}});
    if (sodium_init() < 0) return 1;
    mobile::Logger::shared().setLevel(mobile::LogLevel::Error);
    std::printf("package databases: %s\n", benchsupport::encryptionLabel());
    const auto dir = std::filesystem::temp_directory_path() / ("sync_bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    mobile::Paths::setDataFolder(dir / "data");
    const std::vector<std::string> groups{"SyncGrpPdvData", "SyncGrpCustData"};

    // The stand-in's data, and one download captured from it for the device-side figures.
    std::vector<std::string> lines;
    {
        backend::BackendConfig config;
        config.dataDir = dir / "server";
        config.hashOpsLimit = crypto_pwhash_OPSLIMIT_MIN;
        config.hashMemLimit = crypto_pwhash_MEMLIMIT_MIN;
        backend::Backend server(config);
        seeder::registerPackages(server);
        seeder::DemoOptions demo;
        demo.users = {benchUser("BENCH01"), benchUser("BENCH02")};
        demo.pointsPerUser = points;
        demo.unassigned = 0;
        demo.preloadPerUser = 0;
        demo.rootPointsPerUser = 0;
        demo.salesPointsPerUser = 0;
        seeder::seedDemo(server, demo);
        if (large > 0) {
            demo.users = {benchUser("BENCH03")};
            demo.pointsPerUser = large;
            demo.seed = 7;
            seeder::seedDemo(server, demo);
        }
        for (const auto& g : groups) {
            auto one = capture(server, "BENCH02", {g});
            lines.insert(lines.end(), one.begin(), one.end());
        }
    }

    // 1. On the device alone: reading the captured stream, then applying it.
    // The frames kept as the client's reader hands them over, rows compact.
    struct Collect : mobile::wire::SyncStreamHandler {
        std::vector<mobile::wire::RowFrame> chunks;
        void onHeader(const mobile::wire::SyncHeader&) override {}
        void onRows(const mobile::wire::RowChunk& c) override { chunks.push_back(mobile::wire::RowFrame::fromChunk(c)); }
        void takeFrame(mobile::wire::RowFrame&& f) override { chunks.push_back(std::move(f)); }
        void onEnd(const mobile::wire::SyncEnd&) override {}
    };
    double parse = 1e100, apply = 1e100, raw = 1e100;
    std::size_t bytes = 0, rows = 0;
    for (const auto& l : lines) bytes += l.size();
    for (int repeat = 0; repeat < 3; ++repeat) {
        Collect collect;
        auto t0 = Steady::now();
        std::unique_ptr<mobile::wire::SyncStreamReader> reader;
        for (const auto& l : lines) {
            if (l.find("\"type\":\"header\"") != std::string::npos)
                reader = std::make_unique<mobile::wire::SyncStreamReader>(collect);
            reader->feed(l);
        }
        parse = std::min(parse, since(t0));
        auto db = SUP_MIRVOMIRVODB::newInstance(dir / ("apply" + std::to_string(repeat)));
        db->createDatabase();
        const auto vault = benchsupport::encryptIfAsked(*db);
        t0 = Steady::now();
        {
            mobile::WriterCache cache(db, mobile::WriterCache::kGroupKiB);  // as the client sizes it for a download
            mobile::Transaction tx(db);
            for (const auto& g : groups) {
                mobile::sync::DownloadApplier applier(db, {g});
                for (const auto& c : collect.chunks)
                    if (c.group == g) applier.apply(c);
                applier.finish();
            }
            tx.commit();
        }
        apply = std::min(apply, since(t0));
        rows = 0;
        for (const auto& c : collect.chunks) rows += c.upserts.size();
        // The same rows through the runtime alone (delivered rows of PDV_HEAD and the two value lists).
        std::vector<std::pair<const mobile::EntityMetaData*, std::vector<std::vector<mobile::Value>>>> tables;
        {
            mobile::DatabaseScope scope(db);
            for (const char* name : {"PDV_HEAD", "FRENTE_VENTAS_CUST", "HORECA_CHANNEL_CUST"}) {
                const mobile::EntityMetaData& m = *SUP_MIRVOMIRVODB::metaData().entity(name);
                std::vector<std::vector<mobile::Value>> data;
                for (const auto& o : mobile::Finder::listEntities(db, m, "select " + m.sql().selectText, {},
                                                                  mobile::Finder::factoryFor(db, name))) {
                    std::vector<mobile::Value> row;
                    for (std::size_t i = 0; i < m.attributes().size(); ++i) row.push_back(o->valueAt(static_cast<int>(i)));
                    data.push_back(std::move(row));
                }
                tables.emplace_back(&m, std::move(data));
            }
        }
        auto fresh = SUP_MIRVOMIRVODB::newInstance(dir / ("raw" + std::to_string(repeat)));
        fresh->createDatabase();
        const auto freshVault = benchsupport::encryptIfAsked(*fresh);
        t0 = Steady::now();
        for (const auto& [m, data] : tables) {
            mobile::DeliveredRows deliver(fresh, *m);
            for (const auto& row : data) deliver.upsert(row);
            deliver.commit();
        }
        raw = std::min(raw, since(t0));
    }
    std::printf("device side, %zu rows (%.0f KiB of frames): reading %.3f s, applying %.3f s, runtime raw apply %.3f s\n", rows,
                static_cast<double>(bytes) / 1024.0, parse, apply, raw);

    // 2. Over the network, from the stand-in's own process.
    benchsupport::StandInProcess process(MIRVODA_BACKEND_EXE, dir / "server");
    const auto ca = dir / "server" / "tls" / "ca.pem";
    Device d = enrol(process.port(), ca, dir / "device1", "BENCH01");
    MemoryWatch watch;
    const double before = heapMiB();
    const double cpu0 = cpuSeconds();
    auto t0 = Steady::now();
    d.client->synchronize("SyncGrpPdvData,SyncGrpCustData", &watch);
    const double wall = since(t0), cpu = cpuSeconds() - cpu0;
    const std::int64_t synced = count(*d.db, "mirvo_1_0_pdv_head") + count(*d.db, "mirvo_1_0_frente_ventas_cust") +
                                count(*d.db, "mirvo_1_0_horeca_channel_cust");
    std::printf("initial synchronization over TLS on loopback: %lld rows, %.0f KiB received, %.3f s, %.0f rows/s\n",
                static_cast<long long>(synced), static_cast<double>(watch.received) / 1024.0, wall,
                static_cast<double>(synced) / wall);
    std::printf("client CPU %.3f s: applying %.3f s, transport and parsing %.3f s; share %.2f (goal > 1)\n", cpu, apply,
                cpu - apply, apply / std::max(1e-9, cpu - apply));
    std::printf("ratio against the runtime's raw apply: %.2f (raw apply %.3f s / synchronization %.3f s)\n", raw / wall, raw,
                wall);
    std::printf("heap in use: %.1f MiB before, %.1f MiB at most during the download of %lld rows\n", before, watch.peak,
                static_cast<long long>(synced));

    // 2b. What an exchange costs beyond the server's work: the synchronization makes a client for each exchange;
    // with the connection kept, that client's request costs what a request on one open connection costs.
    {
        const auto endpoint = mobile::net::Endpoint::parse("https://127.0.0.1:" + std::to_string(process.port()));
        const mobile::net::TlsConfig trust{ca};
        const int n = 100;
        auto perRequest = [&](const std::function<void()>& one) {
            double best = 1e100;
            for (int round = 0; round < 3; ++round) {
                auto start = Steady::now();
                for (int i = 0; i < n; ++i) one();
                best = std::min(best, since(start) / n);
            }
            return best * 1000.0;
        };
        mobile::net::HttpClient open(endpoint, trust);
        open.get("/v1/ping");
        const double roundTrip = perRequest([&] { open.get("/v1/ping"); });
        double kept = 0;
        {
            mobile::net::KeptConnections keep;
            kept = perRequest([&] { mobile::net::HttpClient(endpoint, trust).get("/v1/ping"); });
        }
        const double fresh = perRequest([&] { mobile::net::HttpClient(endpoint, trust).get("/v1/ping"); });
        std::printf(
            "an exchange on a client of its own: %.2f ms with the connection kept, %.2f ms with a new connection; a round "
            "trip on one open TLS connection %.2f ms; ratio %.2f (target <= 2)\n",
            kept, fresh, roundTrip, kept / roundTrip);
    }

    // 3. Memory while a larger group downloads: it should not grow with the number of rows.
    if (large > 0) {
        Device big = enrol(process.port(), ca, dir / "device2", "BENCH03");
        MemoryWatch bigWatch;
        const double bigBefore = heapMiB();
        t0 = Steady::now();
        big.client->synchronize("SyncGrpPdvData", &bigWatch);
        const double bigTime = since(t0);
        const auto bigRows = count(*big.db, "mirvo_1_0_pdv_head");
        std::printf(
            "large group: %lld rows in %.2f s (%.0f rows/s); heap in use grew %.1f MiB at most (the %lld-row download: %.1f "
            "MiB)\n",
            static_cast<long long>(bigRows), bigTime, static_cast<double>(bigRows) / bigTime, bigWatch.peak - bigBefore,
            static_cast<long long>(synced), watch.peak - before);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
