// The application's initial synchronization from start to shell: the stand-in seeded with a run's demo data
// (`--scale N` times each user's share), started as its own process on loopback as the run command starts it,
// and the application's start-up (its delegate on an offscreen window, a fresh device) from launch until the
// shell is on screen.
//   startup_bench [--scale N] [--seeded DIR] [--timeline 1] [--plain]
// Figures: rows on the device, seconds from launch to shell, rows per second against the goal, the application's peak
// resident memory over that span, and the processor time of the application and of the stand-in over the same span, and
// beside them raw SQLite writing the same rows (the ratio raw/app against its goal).
#include "SUP_CMKTCMKTDB.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"
#include "StandIn.h"
#include "app/AppAreas.h"
#include "app/startup/InitializingView.h"
#include "app/startup/StartupPhase.h"
#include "app/startup/TERVALON_RODEDEAppDelegate.h"
#include "app/startup/WorkKeys.h"
#include "app/web/WebTrust.h"
#include "backend/Backend.h"
#include "common/Encryption.h"
#include "common/Options.h"
#include "common/PeakMemory.h"
#include "common/ProcessClock.h"
#include "common/RawComparison.h"
#include "common/StandInProcess.h"
#include "foundation/DataFolder.h"
#include "foundation/UserDefaults.h"
#include "kit/Window.h"
#include "mobile/db/WriterCache.h"
#include "mobile/log/Logger.h"

#include <sodium.h>
#include <sqlite3.h>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <malloc.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using benchsupport::cpuSeconds;
using benchsupport::Steady;
constexpr double kGoalRowsPerSecond = 100000;

template <class DbClass>
long long rowsOf() {
    long long rows = 0;
    auto db = DbClass::instance();
    for (const auto* entity : DbClass::metaData().entities()) {
        auto s = db->reader().prepare("SELECT COUNT(*) FROM \"" + entity->table() + "\"");
        s.step();
        rows += s.int64(0);
    }
    return rows;
}

// Pages the package's writer wrote out of its cache in the middle of a transaction since it opened: work the commit
// makes anyway, and reads of those pages back.
template <class DbClass>
long long cacheSpills() {
    auto db = DbClass::instance();
    std::lock_guard lock(db->dblock());
    int current = 0, highest = 0;
    sqlite3_db_status(db->writer().handle(), SQLITE_DBSTATUS_CACHE_SPILL, &current, &highest, 0);
    return current;
}

// Seconds raw SQLite takes to write the rows the device holds into an empty database of the package's own schema:
// a plain program with the writer's pragmas, its cache and its encryption, a prepared insert per table and one
// transaction per synchronization group, with the indexes (and text-search triggers) the device ends up with in
// place from the start. The rows are read beforehand and not timed.
template <class DbClass>
double rawApplySeconds(const std::shared_ptr<mobile::DataVault>& vault) {
    sqlite3* from = benchsupport::openRaw(*DbClass::instance(), vault, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    benchsupport::ScratchDatabase<DbClass> scratch("startup_bench_raw");
    // The runtime's own connection, for the SQL functions its triggers call; driven raw.
    std::lock_guard lock(scratch.db().dblock());
    sqlite3* to = scratch.db().writer().handle();
    benchsupport::check(sqlite3_exec(to,
                                     ("PRAGMA synchronous=FULL; PRAGMA temp_store=MEMORY; PRAGMA cache_size=-" +
                                      std::to_string(mobile::WriterCache::kGroupKiB))
                                         .c_str(),
                                     nullptr, nullptr, nullptr),
                        to);
    // Indexes the device made for the keys it matched rows by, which the schema alone does not have.
    {
        sqlite3_stmt* indexes = nullptr;
        benchsupport::check(
            sqlite3_prepare_v2(from, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL", -1, &indexes,
                               nullptr),
            from);
        while (sqlite3_step(indexes) == SQLITE_ROW) {
            std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(indexes, 1));
            sql.insert(sql.find("INDEX") + 5, " IF NOT EXISTS");
            benchsupport::check(sqlite3_exec(to, sql.c_str(), nullptr, nullptr, nullptr), to);
        }
        sqlite3_finalize(indexes);
    }
    struct Table {
        std::string name;
        int columns = 0;
        std::vector<sqlite3_value*> values;
    };
    double seconds = 0;
    std::set<std::string> written;
    for (const auto& [group, members] : DbClass::metaData().groups()) {
        std::vector<Table> tables;
        for (const auto& member : members) {
            const auto* entity = DbClass::metaData().entity(member);
            if (!entity || entity->table().empty() || !written.insert(entity->table()).second) continue;
            Table t{"\"" + entity->table() + "\""};
            sqlite3_stmt* read = nullptr;
            benchsupport::check(sqlite3_prepare_v2(from, ("SELECT * FROM " + t.name).c_str(), -1, &read, nullptr), from);
            t.columns = sqlite3_column_count(read);
            while (sqlite3_step(read) == SQLITE_ROW)
                for (int c = 0; c < t.columns; ++c) t.values.push_back(sqlite3_value_dup(sqlite3_column_value(read, c)));
            sqlite3_finalize(read);
            tables.push_back(std::move(t));
        }
        const auto t0 = Steady::now();
        benchsupport::check(sqlite3_exec(to, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), to);
        for (const auto& t : tables) {
            std::string marks;
            for (int c = 0; c < t.columns; ++c) marks += c ? ",?" : "?";
            sqlite3_stmt* insert = nullptr;
            benchsupport::check(
                sqlite3_prepare_v2(to, ("INSERT INTO " + t.name + " VALUES (" + marks + ")").c_str(), -1, &insert, nullptr), to);
            for (std::size_t at = 0; t.columns > 0 && at < t.values.size(); at += static_cast<std::size_t>(t.columns)) {
                for (int c = 0; c < t.columns; ++c) sqlite3_bind_value(insert, c + 1, t.values[at + static_cast<std::size_t>(c)]);
                benchsupport::check(sqlite3_step(insert), to);
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
        }
        benchsupport::check(sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr), to);
        seconds += std::chrono::duration<double>(Steady::now() - t0).count();
        for (auto& t : tables)
            for (auto* v : t.values) sqlite3_value_free(v);
    }
    sqlite3_close(from);
    return seconds;
}

const char* phaseName(StartupPhase phase) {
    switch (phase) {
        case StartupPhase::Idle:
            return "Idle";
        case StartupPhase::Controller:
            return "Controller";
        case StartupPhase::Reset:
            return "Reset";
        case StartupPhase::Provisioning:
            return "Provisioning";
        case StartupPhase::Messaging:
            return "Messaging";
        case StartupPhase::Application:
            return "Application";
        case StartupPhase::Databases:
            return "Databases";
        case StartupPhase::Profiles:
            return "Profiles";
        case StartupPhase::Connection:
            return "Connection";
        case StartupPhase::Subscription:
            return "Subscription";
        case StartupPhase::InitialSynchronization:
            return "InitialSynchronization";
        case StartupPhase::Ended:
            return "Ended";
    }
    return "?";
}

std::string secret() {
    unsigned char bytes[12];
    randombytes_buf(bytes, sizeof bytes);
    std::string out;
    for (unsigned char b : bytes) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", b);
        out += hex;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    benchsupport::readPlainOption(argc, argv);
    int scale = 1, timeline = 0;
    benchsupport::readOptions(argc, argv, {{"--scale", &scale}, {"--timeline", &timeline}});
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (sodium_init() < 0) return 1;
    const auto dir = std::filesystem::temp_directory_path() / ("startup_bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto serverDir = dir / "server", device = dir / "device";
    std::filesystem::create_directories(serverDir);
    std::filesystem::create_directories(device);

    // The stand-in's data, as the seeder makes it for a run; REP02's share is there for the server search. With
    // `--seeded DIR` the data is made once in DIR and copied for each run, which then sets only the users, as a
    // second run of the run command does.
    const std::filesystem::path seeded = benchsupport::folderOption(argc, argv, "--seeded");
    const seeder::DemoUser user{"REP01", secret(), secret()};
    auto seed = [&](const std::filesystem::path& folder, bool usersOnly) {
        const auto t0 = Steady::now();
        backend::BackendConfig config;
        config.dataDir = folder;
        backend::Backend server(config);
        seeder::registerPackages(server);
        seeder::DemoOptions options = seeder::runDemo({user, {"REP02", secret(), secret()}}, scale);
        if (usersOnly) options.pointsPerUser = options.unassigned = 0;
        seeder::seedDemo(server, options);
        if (!usersOnly) std::printf("seeded x%d in %.1f s\n", scale, std::chrono::duration<double>(Steady::now() - t0).count());
    };
    mobile::Logger::shared().setLevel(mobile::LogLevel::Warn);
    if (seeded.empty()) {
        seed(serverDir, false);
    } else {
        if (!std::filesystem::exists(seeded / "backend.sqlite")) {
            std::filesystem::create_directories(seeded);
            seed(seeded, false);
        }
        std::filesystem::copy(seeded, serverDir,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        seed(serverDir, true);
    }
    // What the seeder freed goes back to the system, so that the peak below is the application's alone.
    ::malloc_trim(0);
    benchsupport::StandInProcess standIn(MIRVODA_BACKEND_EXE, serverDir);
    std::filesystem::copy_file(serverDir / "tls" / "ca.pem", device / "server-ca.pem");

    // The device as the run command starts the application on it.
    foundation::initDataFolder(QString::fromStdString(device.string()));
    mobile::Logger::shared().setLogFile((device / "logs" / "mirvoda.log").string());
    WorkKeys::install();
    auto defaults = foundation::UserDefaults::standardShared();
    defaults->setBool(false, QStringLiteral("UIUseLegacyUI"));
    const QString port = QString::number(standIn.port()), name = QString::fromStdString(user.name);
    for (const auto& [key, value] : {std::pair{"supservername", QStringLiteral("127.0.0.1:") + port},
                                     {"supserverport", port},
                                     {"supusername", name},
                                     {"ldap_user", name},
                                     {"syncTemp_user", name},
                                     {"activationcode", QString::fromStdString(user.activationCode)},
                                     {"ldap_pass", QString::fromStdString(user.password)}})
        defaults->deviceSettings().setValue(QString::fromLatin1(key), value);
    AppAreas::install();
    WebTrust::addAuthoritiesFromFile(QString::fromStdString((device / "server-ca.pem").string()));

    double wall = 0, appCpu = 0, standInCpu = 0, residentAtLaunch = 0, peak = 0;
    double firstDownload = 0;  // since launch: what comes before is the same at every scale
    double peakBeforeDownload = 0;
    std::shared_ptr<mobile::DataVault> vault;  // the application's, for the raw side's keys
    std::printf("package databases: %s\n", benchsupport::encryptionLabel());
    long long rows = 0;
    std::vector<long long> spills;
    bool shown = false;
    {
        kit::Window window;
        TERVALON_RODEDEAppDelegate::Environment environment;
        environment.encryptDatabases = benchsupport::encryptedRun();
        // Where the time goes: each phase of the start-up with its time since launch (set when the launch is).
        std::mutex phasesMutex;
        std::vector<std::pair<double, StartupPhase>> phases;
        Steady::time_point launch{};
        environment.phaseEntered = [&](StartupPhase phase) {
            std::lock_guard lock(phasesMutex);
            phases.emplace_back(std::chrono::duration<double>(Steady::now() - launch).count(), phase);
            if (phase == StartupPhase::InitialSynchronization) peakBeforeDownload = benchsupport::peakMemoryMiB();
        };
        TERVALON_RODEDEAppDelegate delegate(window, std::move(environment));
        benchsupport::resetPeakMemory();
        residentAtLaunch = benchsupport::residentMiB();
        const double cpu0 = cpuSeconds(), standIn0 = standIn.cpuSeconds();
        const auto t0 = Steady::now();
        {
            std::lock_guard lock(phasesMutex);
            launch = t0;
        }
        // With --timeline 1, every line the application logs, with its time since launch.
        std::mutex logged;
        std::vector<std::pair<double, std::string>> lines;
        const int sink = timeline ? mobile::Logger::shared().addSink([&](mobile::LogLevel, const std::string& line) {
            std::lock_guard lock(logged);
            lines.emplace_back(std::chrono::duration<double>(Steady::now() - t0).count(), line);
        })
                                  : -1;
        delegate.didFinishLaunchingWithOptions();
        // Where the time goes: each text the start-up screen shows, with its time since launch.
        std::vector<std::pair<double, QString>> steps;
        QObject::connect(delegate.iView(), &InitializingView::statusChanged, [&](const QString& text) {
            steps.emplace_back(std::chrono::duration<double>(Steady::now() - t0).count(), text);
        });
        // The main thread waits on its event loop as the application's does; the watch only looks.
        QEventLoop loop;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
            shown = delegate.shellShown();
            const bool failed = !delegate.startupRunning() && delegate.errorSincronizacion();
            if (shown || failed || Steady::now() - t0 > std::chrono::minutes(30)) loop.quit();
        });
        watch.start(10);
        loop.exec();
        wall = std::chrono::duration<double>(Steady::now() - t0).count();
        peak = benchsupport::peakMemoryMiB();
        for (const auto& [at, text] : steps) std::printf("  %6.2f s  %s\n", at, qPrintable(text.simplified()));
        {
            std::lock_guard lock(phasesMutex);
            for (const auto& [at, phase] : phases) {
                std::printf("  %6.2f s  phase %s\n", at, phaseName(phase));
                if (phase == StartupPhase::InitialSynchronization) firstDownload = at;
            }
        }
        if (sink >= 0) {
            // The launch on the monotonic clock, to line the lines up with `perf record -k CLOCK_MONOTONIC`.
            std::printf("  launch at %.6f s on the monotonic clock\n",
                        std::chrono::duration<double>(t0.time_since_epoch()).count());
            mobile::Logger::shared().removeSink(sink);
            std::lock_guard lock(logged);
            for (const auto& [at, line] : lines) std::printf("  %6.2f s  | %s\n", at, line.c_str());
        }
        appCpu = cpuSeconds() - cpu0;
        standInCpu = standIn.cpuSeconds() - standIn0;
        delegate.waitForStartup(std::chrono::minutes(5));
        vault = delegate.messagingvault();
        if (shown) {
            rows = rowsOf<SUP_MIRVOMIRVODB>() + rowsOf<SUP_CMKTCMKTDB>() + rowsOf<SUP_JOQ00JOQ00DB>();
            spills = {cacheSpills<SUP_MIRVOMIRVODB>(), cacheSpills<SUP_CMKTCMKTDB>(), cacheSpills<SUP_JOQ00JOQ00DB>()};
        }
    }
    if (!shown) {
        std::fprintf(stderr, "the start-up did not reach the shell; see %s\n", (device / "logs" / "mirvoda.log").c_str());
        return 1;
    }
    std::printf("initial synchronization x%d, start to shell: %lld rows in %.2f s = %.0f rows/s (goal >= %.0f rows/s)\n", scale,
                rows, wall, static_cast<double>(rows) / wall, kGoalRowsPerSecond);
    std::printf("processor time over that span: application %.2f s, stand-in %.2f s\n", appCpu, standInCpu);
    // Twice, the faster counting: the raw side at its best.
    double raw = 1e100;
    for (int i = 0; i < 2; ++i)
        raw = std::min(raw, rawApplySeconds<SUP_MIRVOMIRVODB>(vault) + rawApplySeconds<SUP_CMKTCMKTDB>(vault) +
                                rawApplySeconds<SUP_JOQ00JOQ00DB>(vault));
    std::printf(
        "raw SQLite writing the same rows, one transaction per group: %.2f s = %.0f rows/s; raw/app %.2f (goal >= 0.70)\n", raw,
        static_cast<double>(rows) / raw, raw / wall);
    // The steps before the first download (the vault's key, registration, sign-in, subscriptions) write no row and take
    // the same time at every scale: beside the ratio, the one of the synchronization alone.
    std::printf("before the first download %.2f s, from it to the shell %.2f s: raw/synchronization %.2f\n", firstDownload,
                wall - firstDownload, raw / (wall - firstDownload));
    std::printf(
        "application's peak resident memory, launch to shell: %.0f MiB (%.0f MiB at launch, %.0f MiB before the first "
        "download)\n",
        peak, residentAtLaunch, peakBeforeDownload);
    std::printf("writer cache spills (pages written out in mid-transaction): MIRVO %lld, CMKT %lld, JOQ00 %lld\n", spills[0],
                spills[1], spills[2]);
    std::filesystem::remove_all(dir);
    return 0;
}
