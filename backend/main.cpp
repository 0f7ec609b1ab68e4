// mirvoda-backend: the stand-in middleware server on its own. Prints "LISTENING <port>" on stdout once it
// accepts connections, and runs until SIGINT or SIGTERM.
#include "StandIn.h"
#include "backend/Backend.h"
#include "backend/HttpService.h"
#include "backend/PasswordHasher.h"
#include "backend/ProcessAllocator.h"
#include "backend/StoreMemory.h"
#include "backend/odata/BottleParameterService.h"
#include "backend/sso/SignOnGateway.h"
#include "backend/web/WebEndpoints.h"
#include "mobile/core/CoreDumps.h"
#include "mobile/log/Logger.h"

#include <sodium.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

void usage() {
    std::cerr << "usage: mirvoda-backend [--port N] [--data-dir DIR] [--tls | --plain] [--host ADDRESS]\n"
                 "                       [--layouts FILE.json] [--setting NAME=VALUE]... [--manager USER=GC|GA|FA]...\n"
                 "                       [--admin-token-file FILE]\n"
                 "                       [--prune-unsynced-after HOURS] [--credential-key-file FILE]\n"
                 "  --port 0 (the default) takes a free port; --plain is allowed on a loopback address only.\n"
                 "  --manager gives a user's manager type (GC when not given), whose rules the back end applies to it.\n"
                 "  The admin token (for /v1/admin/...) is written to FILE, by default <data dir>/admin.token.\n"
                 "  Devices that never complete a first synchronization are pruned after HOURS (default 168).\n"
                 "  The key of the device credentials is MIRVODA_CREDENTIAL_KEY when set (32 bytes or more), else the\n"
                 "  content of FILE (by default <data dir>/credential.key), written there, owner only, on the first start.\n";
}

std::string newAdminToken() {
    unsigned char buf[24];
    randombytes_buf(buf, sizeof buf);
    char hex[sizeof buf * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, buf, sizeof buf);
    return hex;
}

void writePrivateFile(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::fchmod(fd, 0600) != 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("cannot write " + path);
    }
    ::close(fd);
}

}  // namespace

int main(int argc, char** argv) {
    // The credential key, the admin token and the passwords checked pass through this process's memory.
    mobile::disableCoreDumps();
    // Before anything opens a store.
    if (!backend::installStoreMemory()) MLOG_WARN("SQLite keeps the C allocator's memory: it had started already");
    backend::BackendConfig config;
    backend::ServiceOptions options;
    std::string layoutsFile, adminTokenFile;
    std::vector<std::pair<std::string, std::string>> settings;
    seeder::ManagerTypes managers;
    const char* dataDir = std::getenv("MIRVODA_BACKEND_DIR");
    config.dataDir = dataDir && *dataDir ? dataDir : "backend-data";
    if (const char* key = std::getenv("MIRVODA_CREDENTIAL_KEY"); key && *key) {
        config.credentialKey = key;
        // Not handed on to anything this process starts (the hash helpers).
        ::unsetenv("MIRVODA_CREDENTIAL_KEY");
    }
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--port") {
            options.port = std::atoi(value().c_str());
        } else if (a == "--data-dir") {
            config.dataDir = value();
        } else if (a == "--tls") {
            options.tls = true;
        } else if (a == "--plain") {
            options.tls = false;
        } else if (a == "--host") {
            options.host = value();
        } else if (a == "--layouts") {
            layoutsFile = value();
        } else if (a == "--admin-token-file") {
            adminTokenFile = value();
        } else if (a == "--credential-key-file") {
            config.credentialKeyFile = value();
        } else if (a == "--prune-unsynced-after") {
            // Bounded to a century: the cut-off is computed in nanoseconds, which a larger figure overflows.
            config.unsyncedDeviceLifetime = std::chrono::hours(std::clamp(std::atoi(value().c_str()), 1, 876000));
        } else if (a == "--manager") {
            std::string s = value();
            auto eq = s.find('=');
            if (eq == std::string::npos) {
                usage();
                return 2;
            }
            managers[s.substr(0, eq)] = s.substr(eq + 1);
        } else if (a == "--setting") {
            std::string s = value();
            auto eq = s.find('=');
            if (eq == std::string::npos) {
                usage();
                return 2;
            }
            settings.emplace_back(s.substr(0, eq), s.substr(eq + 1));
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::cerr << "unknown option " << a << "\n";
            usage();
            return 2;
        }
    }

    // Signals are taken by sigwait below, not by whichever server thread they would land on.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        if (sodium_init() < 0) throw std::runtime_error("the cryptography library cannot start");
        std::filesystem::create_directories(config.dataDir);
        mobile::Logger::shared().setLogFile(config.dataDir / "backend.log");
        // The log file is the owner's only and rotates by size; a copy on the standard error would be neither.
        mobile::Logger::shared().setConsoleEnabled(false);
        backend::Backend backend(config);
        if (!layoutsFile.empty()) {
            std::ifstream in(layoutsFile);
            if (!in) throw std::runtime_error("cannot read " + layoutsFile);
            auto j = nlohmann::json::parse(in);
            const auto& list = j.is_array() ? j : j.at("layouts");
            for (const auto& l : list) backend.registerLayout(backend::TableLayout::fromJson(l));
        }
        for (const auto& [name, v] : settings) backend.setSetting(name, v);
        // The packages' layouts and groups (groups are not stored) and the areas' named operations.
        seeder::registerPackages(backend);
        seeder::registerHandlers(backend, managers);
        options.adminToken = newAdminToken();
        writePrivateFile(adminTokenFile.empty() ? (config.dataDir / "admin.token").string() : adminTokenFile, options.adminToken);

        backend::WebEndpoints web(backend, options.adminToken);
        // The sign-on and the services behind it live as long as the service that routes to them.
        backend::sso::SignOnGateway signOn(backend);
        backend::odata::BottleParameterService bottles(signOn);
        backend::HttpService service(backend, options);
        service.addRoutes([&web](httplib::Server& s) { web.install(s); });
        signOn.attach(service);
        bottles.attach(service);
        // The hashes' helpers start while the service does, not at the first registration or sign-in.
        backend::PasswordHasher::shared().keepReady(backend.config().maxConcurrentHashes);
        int port = service.start();
        MLOG_INFO("serving %@ (data in %@; memory from %@)", service.url(), config.dataDir.string(), backend::processAllocator());
        std::cout << "LISTENING " << port << std::endl;

        int sig = 0;
        sigwait(&stopSignals, &sig);
        MLOG_INFO("stopping on signal %d", sig);
        service.stop();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "mirvoda-backend: " << e.what() << "\n";
        return 1;
    }
}
