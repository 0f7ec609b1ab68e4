// The application's real first start, as the run command makes it: the stand-in started as its own process on
// loopback with the run's demo data, then the application's own program on a fresh data folder with the run's
// settings and secrets, offscreen, timed from its launch to the line it logs when the shell is on screen. Each run is a
// new device on a fresh copy of the stand-in's data. Each round's start is followed by raw SQLite writing the rows the
// first run's device holds (committed once per group, and once per package), so that both sides of a ratio meet the
// same load; the medians of the rounds' ratios raw/app are printed against their goal. It fails when a run never
// reached the shell. Each run's peak resident memory (its process and its helpers') is read as the shell shows; with
// `--compare-scale N` every round also makes a first start at N times the data (its seeded data in --seeded-compare
// DIR), and the medians of both sizes are printed side by side with the ratio of their peaks.
//   first_start_bench [--runs N] [--scale N] [--seeded DIR] [--compare-scale N --seeded-compare DIR] [--timeline 1]
//                     [--give-up SECONDS]
// With --timeline 1, every line the last run logged up to the shell, with its time since launch.
#include "SUP_CMKTCMKTDB.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"
#include "app/config/VaultIdentity.h"
#include "app/startup/VaultPassword.h"
#include "app/startup/WorkKeys.h"
#include "common/Options.h"
#include "common/StandInProcess.h"
#include "foundation/DataFolder.h"
#include "mobile/log/Logger.h"
#include "startup/AppProcess.h"
#include "startup/StartupRaw.h"

#include <sodium.h>
#include <QCoreApplication>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
namespace FILE_LOCAL {

constexpr const char* kShellLine = "Pantalla principal mostrada";
// What the application logs for a statement on the thread of its windows.
constexpr const char* kGuardLine = "a statement on the thread of the windows";
// The first synchronization's start: what comes before it writes no row and takes the same time at every scale.
constexpr const char* kFirstDownloadLine = "Inicio Sincronización";

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Run {
    double shell = -1;
    double peakMiB = 0;
    double firstDownload = -1;
    std::vector<std::pair<double, std::string>> lines;
};

// One first start: the stand-in's data afresh in `serverDir`, a new device in `device`.
Run firstStart(const std::filesystem::path& serverDir, const std::filesystem::path& device, const std::filesystem::path& seeded,
               int scale, int giveUpSeconds) {
    const seeder::DemoUser user{"REP01", benchsupport::secret(), benchsupport::secret()};
    benchsupport::prepareStandInData(serverDir, seeded, user, scale);
    benchsupport::StandInProcess standIn(MIRVODA_BACKEND_EXE, serverDir);
    std::filesystem::create_directories(device);
    std::filesystem::copy_file(serverDir / "tls" / "ca.pem", device / "server-ca.pem");
    std::filesystem::copy_file(serverDir / "tls" / "server.pem", device / "server-cert.pem");
    const std::string port = std::to_string(standIn.port());
    benchsupport::AppProcess app(
        MIRVODA_APP_EXE,
        {"--data-dir", device.string(), "--set", "supservername=127.0.0.1:" + port, "--set", "supserverport=" + port, "--set",
         "supusername=" + user.name, "--set", "ldap_user=" + user.name, "--set", "syncTemp_user=" + user.name, "--set-secret",
         "activationcode", "--set-secret", "ldap_pass"},
        user.activationCode + "\n" + user.password + "\n");
    Run run;
    run.shell = app.waitForLine(kShellLine, giveUpSeconds);
    run.peakMiB = app.peakMiB();
    app.stop();
    run.lines = app.lines();
    for (const auto& [at, line] : run.lines)
        if (line.find(kFirstDownloadLine) != std::string::npos) {
            run.firstDownload = at;
            break;
        }
    return run;
}

}  // namespace FILE_LOCAL
}  // namespace

int main(int argc, char** argv) {
    using namespace FILE_LOCAL;
    int runs = 5, scale = 1, timeline = 0, giveUp = 120, compareScale = 0;
    benchsupport::readOptions(argc, argv,
                              {{"--runs", &runs},
                               {"--scale", &scale},
                               {"--timeline", &timeline},
                               {"--give-up", &giveUp},
                               {"--compare-scale", &compareScale}});
    runs = std::max(runs, 1);
    // As the run command does without a display; the application inherits it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication application(argc, argv);
    if (sodium_init() < 0) return 1;
    mobile::Logger::shared().setLevel(mobile::LogLevel::Warn);
    const auto dir = std::filesystem::temp_directory_path() / ("first_start_bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::filesystem::path seeded = benchsupport::folderOption(argc, argv, "--seeded");
    // Made once and copied for each run: every run is then the same first start.
    const auto template_ = seeded.empty() ? dir / "seeded" : seeded;
    const std::filesystem::path seededCompare = benchsupport::folderOption(argc, argv, "--seeded-compare");
    const auto compareTemplate = seededCompare.empty() ? dir / "seeded-compare" : seededCompare;

    const std::string loadBefore = loadAverage();
    std::vector<double> shells, firstDownloads, peaks, compareShells, comparePeaks, raws, rawsOnce, ratios, ratiosOnce;
    Run last;
    std::shared_ptr<mobile::DataVault> vault;
    long long rows = 0;
    for (int i = 0; i < runs; ++i) {
        const auto runDir = dir / ("run-" + std::to_string(i));
        const auto device = runDir / "data";
        last = firstStart(runDir / "backend", device, template_, scale, giveUp);
        if (last.shell < 0) {
            std::fprintf(stderr, "run %d: the application never showed the shell in %d s; see %s\n", i + 1, giveUp,
                         (device / "logs" / "mirvoda.log").c_str());
            // Where it stood: the last lines it logged.
            const std::size_t from = last.lines.size() > 20 ? last.lines.size() - 20 : 0;
            for (std::size_t l = from; l < last.lines.size(); ++l)
                std::fprintf(stderr, "  %6.2f s  | %s\n", last.lines[l].first, last.lines[l].second.c_str());
            return 1;
        }
        // A statement on the windows' thread froze the window for as long as it ran: the start is not as it ships.
        bool guarded = false;
        for (const auto& [at, line] : last.lines)
            if (line.find(kGuardLine) != std::string::npos) {
                std::fprintf(stderr, "run %d: %6.2f s  | %s\n", i + 1, at, line.c_str());
                guarded = true;
            }
        if (guarded) return 1;
        if (!vault) {
            // The first run's device opened here as its next start would open it: its vault, for the databases' keys.
            foundation::initDataFolder(QString::fromStdString(device.string()));
            WorkKeys::install();
            vault = mobile::DataVault::getVault(std::string(kMessagingVaultIdentifier));
            vault->unlock(VaultPassword::obtain(), VaultPassword::kSalt);
            rows = benchsupport::deviceRows<SUP_MIRVOMIRVODB>(vault) + benchsupport::deviceRows<SUP_CMKTCMKTDB>(vault) +
                   benchsupport::deviceRows<SUP_JOQ00JOQ00DB>(vault);
        }
        const double raw = benchsupport::rawApplyBest<SUP_MIRVOMIRVODB, SUP_CMKTCMKTDB, SUP_JOQ00JOQ00DB>(vault);
        // The application commits a package's first download as one unit: the raw side doing the same.
        const double rawOnce = benchsupport::rawApplyBest<SUP_MIRVOMIRVODB, SUP_CMKTCMKTDB, SUP_JOQ00JOQ00DB>(
            vault, benchsupport::RawCommits::PerPackage);
        std::printf(
            "run %d: launch to shell %.3f s, to the first download %.3f s, peak %.0f MiB; raw per group %.3f s (raw/app %.2f), "
            "per package %.3f s (%.2f); load %s\n",
            i + 1, last.shell, last.firstDownload, last.peakMiB, raw, raw / last.shell, rawOnce, rawOnce / last.shell,
            loadAverage().c_str());
        shells.push_back(last.shell);
        firstDownloads.push_back(last.firstDownload);
        peaks.push_back(last.peakMiB);
        raws.push_back(raw);
        rawsOnce.push_back(rawOnce);
        ratios.push_back(raw / last.shell);
        ratiosOnce.push_back(rawOnce / last.shell);
        if (compareScale > 0) {
            const auto compareDir = dir / ("compare-" + std::to_string(i));
            const Run other = firstStart(compareDir / "backend", compareDir / "data", compareTemplate, compareScale, giveUp);
            std::filesystem::remove_all(compareDir);
            if (other.shell < 0) {
                std::fprintf(stderr, "run %d at x%d: the application never showed the shell in %d s\n", i + 1, compareScale,
                             giveUp);
                return 1;
            }
            std::printf("run %d at x%d: launch to shell %.3f s, peak %.0f MiB\n", i + 1, compareScale, other.shell,
                        other.peakMiB);
            compareShells.push_back(other.shell);
            comparePeaks.push_back(other.peakMiB);
        }
    }
    const std::string loadAfter = loadAverage();
    if (timeline)
        for (const auto& [at, line] : last.lines) std::printf("  %6.3f s  | %s\n", at, line.c_str());

    const double app = median(shells);
    const double raw = median(raws);
    std::printf(
        "first start x%d of the application's own program, launch to shell: median %.3f s of %d runs (%.3f-%.3f s), "
        "%lld rows\n",
        scale, app, runs, *std::min_element(shells.begin(), shells.end()), *std::max_element(shells.begin(), shells.end()), rows);
    std::printf(
        "raw SQLite writing the same rows after each run, one transaction per group: median %.3f s; median of the rounds' "
        "raw/app %.2f (%.2f-%.2f; goal >= 0.80)\n",
        raw, median(ratios), *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
    std::printf(
        "raw SQLite writing the same rows after each run, one transaction per package: median %.3f s; median of the rounds' "
        "raw/app %.2f (%.2f-%.2f; goal >= 0.80)\n",
        median(rawsOnce), median(ratiosOnce), *std::min_element(ratiosOnce.begin(), ratiosOnce.end()),
        *std::max_element(ratiosOnce.begin(), ratiosOnce.end()));
    std::printf("before the first download: median %.3f s; from it to the shell %.3f s: raw/synchronization %.2f\n",
                median(firstDownloads), app - median(firstDownloads), raw / (app - median(firstDownloads)));
    std::printf("application's peak resident memory x%d, launch to shell: median %.0f MiB\n", scale, median(peaks));
    if (compareScale > 0)
        std::printf("x%d beside it: launch to shell median %.3f s, peak median %.0f MiB; peak x%d/x%d %.2f (goal <= 1.25)\n",
                    compareScale, median(compareShells), median(comparePeaks), compareScale, scale,
                    median(comparePeaks) / median(peaks));
    std::printf("load average before %s, after %s\n", loadBefore.c_str(), loadAfter.c_str());
    std::filesystem::remove_all(dir);
    return 0;
}
