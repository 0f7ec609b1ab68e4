// What one client's burst costs the others on the stand-in (loopback, plain HTTP): a burst of connects at
// once (the listen backlog), and a flood of requests that each carry the user's password while another user
// logs in (interactive password hashes). Prints its figures.
#include "backend/Backend.h"
#include "backend/HttpService.h"
#include "mobile/net/HttpLib.h"

#include <sodium.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace FILE_LOCAL {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// Milliseconds until the slowest of `count` connects started at once is established, or -1 when one failed.
double burstOfConnects(int port, int count) {
    std::vector<int> fds;
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        fds.push_back(fd);
    }
    std::vector<pollfd> waiting;
    for (int fd : fds) waiting.push_back({fd, POLLOUT, 0});
    double slowest = 0;
    while (!waiting.empty()) {
        if (::poll(waiting.data(), waiting.size(), 10000) <= 0) return -1;
        std::vector<pollfd> still;
        for (const auto& p : waiting) {
            if (p.revents == 0)
                still.push_back({p.fd, POLLOUT, 0});
            else
                slowest = std::max(slowest, msSince(start));
        }
        waiting.swap(still);
    }
    for (int fd : fds) ::close(fd);
    return slowest;
}

}  // namespace FILE_LOCAL
}  // namespace

int main(int argc, char** argv) {
    using namespace FILE_LOCAL;
    int connects = 400, flood = 200;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--connects")
            connects = std::atoi(argv[i + 1]);
        else if (a == "--flood")
            flood = std::atoi(argv[i + 1]);
    }
    if (sodium_init() < 0) return 1;
    const auto dir = std::filesystem::temp_directory_path() / ("client-limits-" + std::to_string(::getpid()));
    int rc = 0;
    {
        backend::BackendConfig config;
        config.dataDir = dir;
        backend::Backend server(config);
        server.addUser("REP01", "pw-01", "code-01");
        server.addUser("REP02", "pw-02", "code-02");
        backend::ServiceOptions options;
        options.tls = false;
        backend::HttpService service(server, options);
        const int port = service.start();

        std::printf("a burst of %d connects: the slowest established after %.0f ms\n", connects, burstOfConnects(port, connects));

        auto device = [&](const char* user, const char* password, const char* code) {
            mobile::wire::RegisterRequest reg;
            reg.user = user;
            reg.activationCode.value = code;
            mobile::wire::LoginRequest login;
            login.deviceId = server.registerDevice(reg).deviceId;
            login.user = user;
            login.password.value = password;
            server.login(login);
            return login.deviceId;
        };
        const std::string rep01 = device("REP01", "pw-01", "code-01");
        const std::string rep02 = device("REP02", "pw-02", "code-02");

        const auto checksBefore = server.secretChecks();
        std::vector<std::thread> threads;
        for (int i = 0; i < flood; ++i)
            threads.emplace_back([&] {
                httplib::Client c("127.0.0.1", port);
                for (int r = 0; r < 5; ++r)
                    c.Get("/v1/settings", {{"X-Device-Id", rep01}, {"Authorization", "Basic UkVQMDE6cHctMDE="}});
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        httplib::Client other("127.0.0.1", port);
        const auto start = Clock::now();
        auto res = other.Post("/v1/login", json{{"deviceId", rep02}, {"user", "REP02"}, {"password", "pw-02"}}.dump(),
                              "application/json");
        const double loginMs = msSince(start);
        for (auto& t : threads) t.join();
        std::printf("%d clients sending REP01's password 5 times each: REP02's log-in took %.0f ms (status %d); %lld hashes\n",
                    flood, loginMs, res ? res->status : -1, static_cast<long long>(server.secretChecks() - checksBefore));
        if (!res || res->status != 200) rc = 1;
        service.stop();
    }
    std::filesystem::remove_all(dir);
    return rc;
}
