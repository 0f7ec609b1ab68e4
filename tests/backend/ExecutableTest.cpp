// The stand-in as its own process: it says where it listens, serves, and stops on SIGTERM.
#include "BackendFixture.h"
#include "support/BuiltProgram.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

using namespace backendtest;

namespace {
namespace FILE_LOCAL {

struct Child {
    pid_t pid = -1;
    FILE* out = nullptr;
    ~Child() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (out) std::fclose(out);
    }
};

// stderrFile: where the child's standard error goes (empty: this process's).
void spawn(Child& child, const std::vector<std::string>& args, const std::string& stderrFile = {}) {
    // Built before fork: the child may only call async-signal-safe functions.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const int err = stderrFile.empty() ? -1 : ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    child.pid = ::fork();
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
        ::dup2(fds[1], 1);
        if (err >= 0) ::dup2(err, 2);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    if (err >= 0) ::close(err);
    child.out = ::fdopen(fds[0], "r");
}

// The password-hashing helpers the process has started and that are still there.
int hashingHelpersOf(pid_t pid) {
    int helpers = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        std::ifstream children(task.path() / "children");
        for (pid_t helper; children >> helper;) {
            std::ifstream cmdline("/proc/" + std::to_string(helper) + "/cmdline");
            std::string name;
            std::getline(cmdline, name, '\0');
            if (name == "password-hasher") ++helpers;
        }
    }
    return helpers;
}

TEST(Executable, ListensOnAnEphemeralPortAndStopsOnSigterm) {
    testsupport::TempDir dir;
    for (bool tls : {true, false}) {
        SCOPED_TRACE(tls ? "tls" : "plain");
        Child child;
        const auto errors = dir / (tls ? "tls.err" : "plain.err");
        spawn(child,
              {testsupport::builtProgram(MIRVODA_BACKEND_EXE), "--port", "0", "--data-dir", (dir / "data").string(),
               tls ? "--tls" : "--plain", "--setting", "custom4=5.3"},
              errors.string());
        char line[128] = {};
        ASSERT_TRUE(std::fgets(line, sizeof line, child.out));
        int port = 0;
        ASSERT_EQ(std::sscanf(line, "LISTENING %d", &port), 1) << line;
        ASSERT_GT(port, 0);
        // Its hashing helpers are there before it listens: the first registration waits for none to start.
        EXPECT_EQ(hashingHelpersOf(child.pid), 2);
        // Its memory holds keys and passwords: no core file of it.
        std::ifstream limits("/proc/" + std::to_string(child.pid) + "/limits");
        std::string coreLimit;
        for (std::string l; std::getline(limits, l);)
            if (l.rfind("Max core file size", 0) == 0) coreLimit = l;
        EXPECT_EQ(std::regex_replace(coreLimit, std::regex(" +"), " "), "Max core file size 0 0 bytes ");

        std::string url = std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port);
        {
            wire::SyncServiceClient client(
                mobile::net::Endpoint::parse(url),
                mobile::net::TlsConfig{tls ? dir / "data" / "tls" / "ca.pem" : std::filesystem::path()});
            EXPECT_EQ(client.ping().protocol, wire::kProtocolVersion);

            // The admin token lets a test (on loopback) create a user.
            std::ifstream tokenFile(dir / "data" / "admin.token");
            std::string token;
            std::getline(tokenFile, token);
            mobile::net::HttpClient admin(
                mobile::net::Endpoint::parse(url),
                mobile::net::TlsConfig{tls ? dir / "data" / "tls" / "ca.pem" : std::filesystem::path()});
            auto created = admin.post("/v1/admin/users", R"({"user":"rep09","password":"pw","activationCode":"c"})",
                                      "application/json", {{"X-Admin-Token", token}});
            EXPECT_EQ(created.status, 200) << created.body;
            wire::RegisterRequest reg;
            reg.user = "REP09";
            reg.activationCode.value = "c";
            EXPECT_EQ(client.registerDevice(reg).settings.get("custom4"), "5.3");
            EXPECT_EQ(hashingHelpersOf(child.pid), 2);
        }

        ASSERT_EQ(::kill(child.pid, SIGTERM), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
        child.pid = -1;
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // Its log lines go to its own log, the owner's only, which rotates by size; none to its standard error.
        EXPECT_EQ(std::filesystem::file_size(errors), 0u);
        EXPECT_GT(std::filesystem::file_size(dir / "data" / "backend.log"), 0u);
        EXPECT_EQ(std::filesystem::status(dir / "data" / "backend.log").permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
}

}  // namespace FILE_LOCAL
}  // namespace
