// The main package's initial download as the device applies it, without the network: the stand-in seeded with a
// run's demo data answers each group of the package in process, the frames are read as the client reads them, and
// then applied group by group into a fresh database, each group in its transaction and cache as the client holds it.
//   applier_bench [--seeded DIR] [--scale N] [--repeats N] [--cache-kib N] [--checkpoints-aside 0|1]
//                 [--batch-rows N] [--batch-kib N] [--plain]
// (`--cache-kib`: the writer's cache while a group is applied, the client's own by default. `--checkpoints-aside`:
// 1, as the client does, the log goes into the file on the checkpointer's thread; 0, each commit checkpoints.
// `--batch-rows`, `--batch-kib`: the batches an empty table's rows are sorted in by their rowid, the client's by
// default; `--batch-rows 1` writes them as they come.)
// Figures: rows, reading seconds, applying seconds (fastest and median of the repeats) with rows per second and what
// the groups' commits took of them, and the applying's processor time (steadier than the wall clock on a busy
// machine). Free of the stand-in's and the network's time, it shows the applying thread's own cost; startup_bench
// shows the whole.
#include "SUP_MIRVOMIRVODB.h"
#include "StandIn.h"
#include "backend/DownloadStream.h"
#include "common/Encryption.h"
#include "common/Options.h"
#include "common/PeakMemory.h"
#include "common/ProcessClock.h"
#include "mobile/core/Paths.h"
#include "mobile/db/WriterCache.h"
#include "mobile/log/Logger.h"
#include "mobile/sync/DownloadApplier.h"
#include "mobile/sync/WalCheckpointer.h"
#include "mobile/sync/wire/SyncStream.h"

#include <sodium.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {
namespace FILE_LOCAL {

using benchsupport::cpuSeconds;
using benchsupport::since;
using benchsupport::Steady;

struct Collect : mobile::wire::SyncStreamHandler {
    std::vector<mobile::wire::RowFrame> frames;
    void onHeader(const mobile::wire::SyncHeader&) override {}
    void onRows(const mobile::wire::RowChunk& c) override { frames.push_back(mobile::wire::RowFrame::fromChunk(c)); }
    void takeFrame(mobile::wire::RowFrame&& f) override { frames.push_back(std::move(f)); }
    void onEnd(const mobile::wire::SyncEnd&) override {}
};

struct Group {
    std::string name;
    std::vector<std::string> lines;
    Collect read;
};

// Each group's download for a fresh device of `user`, as the stand-in answers it.
std::vector<Group> capture(backend::Backend& server, const seeder::DemoUser& user) {
    mobile::wire::RegisterRequest reg;
    reg.user = user.name;
    reg.activationCode.value = user.activationCode;
    const std::string device = server.registerDevice(reg).deviceId;
    mobile::wire::LoginRequest login;
    login.deviceId = device;
    login.user = user.name;
    login.password.value = user.password;
    auto caller = server.authenticateToken(device, server.login(login).token.value);
    server.subscribe(caller, "MIRVO");
    std::vector<Group> out;
    for (const auto& [name, members] : SUP_MIRVOMIRVODB::metaData().groups()) {
        mobile::wire::SyncRequest request;
        request.package = "MIRVO";
        request.groups = {name};
        request.reset = true;
        Group g;
        g.name = name;
        auto stream = server.synchronize(caller, request);
        std::string line;
        while (stream->next(line)) g.lines.push_back(line);
        out.push_back(std::move(g));
    }
    return out;
}

}  // namespace FILE_LOCAL
}  // namespace

int main(int argc, char** argv) {
    using namespace FILE_LOCAL;
    benchsupport::readPlainOption(argc, argv);
    int repeats = 5, scale = 1, cacheKiB = mobile::WriterCache::kGroupKiB, aside = 1;
    mobile::sync::KeyOrderBatch batch;
    int batchRows = static_cast<int>(batch.rows), batchKiB = static_cast<int>(batch.bytes / 1024);
    benchsupport::readOptions(argc, argv,
                              {{"--repeats", &repeats},
                               {"--scale", &scale},
                               {"--cache-kib", &cacheKiB},
                               {"--checkpoints-aside", &aside},
                               {"--batch-rows", &batchRows},
                               {"--batch-kib", &batchKiB}});
    batch.rows = static_cast<std::size_t>(std::max(batchRows, 1));
    batch.bytes = static_cast<std::size_t>(std::max(batchKiB, 1)) * 1024;
    if (sodium_init() < 0) return 1;
    mobile::Logger::shared().setLevel(mobile::LogLevel::Error);
    const std::filesystem::path seeded = benchsupport::folderOption(argc, argv, "--seeded");
    const auto dir = std::filesystem::temp_directory_path() / ("applier_bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "server");
    mobile::Paths::setDataFolder(dir / "data");

    const seeder::DemoUser user{"REP01", "bench-pw", "bench-code"};
    std::vector<Group> groups;
    {
        if (!seeded.empty())
            std::filesystem::copy(seeded, dir / "server",
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        backend::BackendConfig config;
        config.dataDir = dir / "server";
        config.hashOpsLimit = crypto_pwhash_OPSLIMIT_MIN;
        config.hashMemLimit = crypto_pwhash_MEMLIMIT_MIN;
        backend::Backend server(config);
        seeder::registerPackages(server);
        seeder::DemoOptions options = seeder::runDemo({user, {"REP02", "bench-pw", "bench-code-2"}}, scale);
        if (!seeded.empty()) options.pointsPerUser = options.unassigned = 0;  // the data is there: only the users
        seeder::seedDemo(server, options);
        groups = capture(server, user);
    }

    std::size_t rows = 0, bytes = 0;
    const auto t0 = Steady::now();
    for (auto& g : groups) {
        mobile::wire::SyncStreamReader reader(g.read);
        for (const auto& l : g.lines) {
            bytes += l.size();
            reader.feed(l);
        }
        reader.finish();
        for (const auto& f : g.read.frames) rows += f.upserts.size() + f.deletes.size();
    }
    const double reading = since(t0);

    std::vector<double> applying, cpu;
    double commit = 0;
    long long spills = 0;  // pages the writer wrote out of its cache in mid-transaction, in the last run
    const double residentBefore = benchsupport::residentMiB();
    benchsupport::resetPeakMemory();
    for (int repeat = 0; repeat < repeats; ++repeat) {
        auto db = SUP_MIRVOMIRVODB::newInstance(dir / ("apply" + std::to_string(repeat)));
        db->createDatabase();
        const auto vault = benchsupport::encryptIfAsked(*db);
        const auto a0 = Steady::now();
        const double cpu0 = cpuSeconds();
        std::optional<mobile::sync::CheckpointsAside> checkpoints;
        if (aside) checkpoints.emplace(db);
        for (const auto& g : groups) {
            mobile::WriterCache cache(db, cacheKiB);
            mobile::Transaction tx(db);
            mobile::sync::DownloadApplier applier(db, {g.name}, batch);
            for (const auto& f : g.read.frames) applier.apply(f);
            applier.finish();
            const auto c0 = Steady::now();
            tx.commit();
            commit += since(c0);
            if (aside) mobile::sync::WalCheckpointer::shared().request(db);
        }
        checkpoints.reset();
        applying.push_back(since(a0));
        {
            std::lock_guard lock(db->dblock());
            int current = 0, highest = 0;
            sqlite3_db_status(db->writer().handle(), SQLITE_DBSTATUS_CACHE_SPILL, &current, &highest, 0);
            spills = current;
        }
        cpu.push_back(cpuSeconds() - cpu0);
        mobile::sync::WalCheckpointer::shared().drain();  // what the client leaves behind, not timed
        db.reset();
        std::filesystem::remove_all(dir / ("apply" + std::to_string(repeat)));
    }
    std::sort(applying.begin(), applying.end());
    std::sort(cpu.begin(), cpu.end());
    const double fastest = applying.front(), median = applying[applying.size() / 2];
    std::printf("MIRVO download, %zu groups, %zu rows (%.0f KiB of frames): reading %.3f s\n", groups.size(), rows,
                static_cast<double>(bytes) / 1024.0, reading);
    std::printf(
        "applying: fastest %.3f s = %.0f rows/s, median %.3f s = %.0f rows/s (%d repeats), of which commits %.3f s a run\n",
        fastest, static_cast<double>(rows) / fastest, median, static_cast<double>(rows) / median, repeats, commit / repeats);
    std::printf("applying's processor time: least %.3f s, median %.3f s (checkpoints %s)\n", cpu.front(), cpu[cpu.size() / 2],
                aside ? "on the checkpointer's thread" : "in the commits");
    std::printf("package database: %s; writer cache spills in a run: %lld pages\n", benchsupport::encryptionLabel(), spills);
    std::printf("key-order batches of %zu rows or %zu KiB\n", batch.rows, batch.bytes / 1024);
    std::printf("writer cache %d KiB: peak resident while applying %.0f MiB, %.0f MiB above the frames held before\n", cacheKiB,
                benchsupport::peakMemoryMiB(), benchsupport::peakMemoryMiB() - residentBefore);
    std::filesystem::remove_all(dir);
    return 0;
}
