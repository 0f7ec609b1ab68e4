// The application's initial synchronization from start to shell: the stand-in seeded with a run's demo data
// (`--scale N` times each user's share), started as its own process on loopback as the run command starts it,
// and the application's start-up (its delegate on an offscreen window, a fresh device) from launch until the
// shell is on screen.
//   startup_bench [--scale N] [--seeded DIR] [--timeline 1] [--plain] [--compare-scale N [--seeded-compare DIR]]
// With --compare-scale, the same start-up at N times the data is run afterwards as a process of its own (a peak of its
// own, nothing of this one's heap), and the two peaks are printed side by side with their ratio and the load.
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
#include "startup/StartupRaw.h"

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
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace FILE_LOCAL {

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

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// This benchmark run again at `scale` as a process of its own; the peak it printed, or 0 when it failed.
double peakAtScale(int scale, const std::filesystem::path& seeded) {
    std::string command = std::filesystem::read_symlink("/proc/self/exe").string() + " --scale " + std::to_string(scale);
    if (!seeded.empty()) command += " --seeded '" + seeded.string() + "'";
    if (!benchsupport::encryptedRun()) command += " --plain";
    std::FILE* child = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!child) return 0;
    static constexpr char kPeakLine[] = "application's peak resident memory, launch to shell: ";
    double peak = 0;
    char line[1024];
    while (std::fgets(line, sizeof line, child))
        if (std::strncmp(line, kPeakLine, sizeof kPeakLine - 1) == 0) peak = std::atof(line + sizeof kPeakLine - 1);
    if (::pclose(child) != 0) peak = 0;
    if (peak <= 0) std::fprintf(stderr, "the start-up at x%d failed: run %s\n", scale, command.c_str());
    return peak;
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

}  // namespace FILE_LOCAL
}  // namespace

int main(int argc, char** argv) {
    using namespace FILE_LOCAL;
    benchsupport::readPlainOption(argc, argv);
    int scale = 1, timeline = 0, compareScale = 0;
    benchsupport::readOptions(argc, argv, {{"--scale", &scale}, {"--timeline", &timeline}, {"--compare-scale", &compareScale}});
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
    const seeder::DemoUser user{"REP01", benchsupport::secret(), benchsupport::secret()};
    mobile::Logger::shared().setLevel(mobile::LogLevel::Warn);
    benchsupport::prepareStandInData(serverDir, seeded, user, scale);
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
    const double raw = benchsupport::rawApplyBest<SUP_MIRVOMIRVODB, SUP_CMKTCMKTDB, SUP_JOQ00JOQ00DB>(vault);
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
    if (compareScale > 0) {
        const double other = FILE_LOCAL::peakAtScale(compareScale, benchsupport::folderOption(argc, argv, "--seeded-compare"));
        if (other <= 0) return 1;
        std::printf("peak resident memory x%d %.0f MiB beside x%d %.0f MiB: x%d/x%d %.2f (goal <= 1.25); load average %s\n",
                    compareScale, other, scale, peak, compareScale, scale, other / peak, FILE_LOCAL::loadAverage().c_str());
    }
    return 0;
}
