// What guessing and idle sockets from many loopback addresses cost another user of the stand-in (TLS, interactive
// password hashes): during each attack another user's ping, log-in by device credential and
// synchronization are timed from an address of their own, and the right secret is tried from new addresses.
// Prints its figures; every attack is bounded in sockets and seconds.
#include "backend/Backend.h"
#include "backend/HttpService.h"
#include "backend/web/WebEndpoints.h"
#include "mobile/net/HttpLib.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sodium.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace FILE_LOCAL {

using Clock = std::chrono::steady_clock;
using nlohmann::json;
namespace wire = mobile::wire;

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

std::string address(int a, int b, int c) {
    return "127." + std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c);
}

int connectFrom(const std::string& source, int port, int receiveSeconds) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, source.c_str(), &local.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    timeval tv{receiveSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    return fd;
}

SSL_CTX* tlsContext = nullptr;  // trusts the stand-in's authority

// A TLS connection from a loopback address, closed with it.
struct Link {
    Link(const std::string& source, int port, int receiveSeconds) {
        fd = connectFrom(source, port, receiveSeconds);
        if (fd < 0) return;
        ssl = SSL_new(tlsContext);
        SSL_set_fd(ssl, fd);
        if (SSL_connect(ssl) != 1) close();
    }
    ~Link() { close(); }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
    Link(Link&& o) noexcept : fd(o.fd), ssl(o.ssl) { o.fd = -1, o.ssl = nullptr; }
    bool ok() const { return ssl != nullptr; }
    void close() {
        if (ssl) SSL_free(ssl);
        if (fd >= 0) ::close(fd);
        ssl = nullptr;
        fd = -1;
    }
    bool send(const std::string& data) {
        for (std::size_t done = 0; ok() && done < data.size();) {
            const int n = SSL_write(ssl, data.data() + done, static_cast<int>(data.size() - done));
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return ok();
    }
    // Reads until the server closes; the answer's status, or -1, and its body into `body` when given.
    int status(std::string* body = nullptr) {
        std::string answer;
        char buf[16384];
        for (int n; ok() && (n = SSL_read(ssl, buf, sizeof buf)) > 0;) answer.append(buf, static_cast<std::size_t>(n));
        close();
        if (answer.rfind("HTTP/1.1 ", 0) != 0 || answer.size() < 12) return -1;
        if (const auto end = answer.find("\r\n\r\n"); body && end != std::string::npos) *body = answer.substr(end + 4);
        return std::atoi(answer.substr(9, 3).c_str());
    }
    int fd = -1;
    SSL* ssl = nullptr;
};

int exchange(const std::string& source, int port, const std::string& request, int receiveSeconds = 30,
             std::string* body = nullptr) {
    Link link(source, port, receiveSeconds);
    if (!link.send(request)) return -1;
    return link.status(body);
}

std::string request(const std::string& method, const std::string& path, const std::string& headers, const std::string& body,
                    const std::string& type = "application/json") {
    std::string r = method + " " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + headers;
    if (method == "POST") r += "Content-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    return r + "\r\n" + body;
}

std::string webSignIn(const std::string& user, const std::string& password) {
    return request("POST", backend::WebEndpoints::kLdapServlet, {},
                   "userid=" + user + "&password=" + password + "&appAction=loginTablet", "application/x-www-form-urlencoded");
}

std::string registration(const std::string& user, const std::string& code) {
    return request("POST", "/v1/register", {}, json{{"user", user}, {"activationCode", code}, {"appId", "probe"}}.dump());
}

std::string passwordLogin(const std::string& device, const std::string& user, const std::string& password) {
    return request("POST", "/v1/login", {}, json{{"deviceId", device}, {"user", user}, {"password", password}}.dump());
}

// Another user's device: ping, log-in by its device credential, synchronization with its session.
struct Victim {
    struct Tally {
        int calls = 0, busy = 0, failed = 0;
        std::map<int, int> others;  // the answers that were not 200, by status (-1: none)
        double maxMs = 0;
        std::vector<double> ms;
    };

    // The synchronization goes with the session of the last log-in, as a device's does.
    std::vector<std::pair<const char*, std::string>> calls(const std::string& session) const {
        wire::LoginRequest login;
        login.deviceId = deviceId;
        login.user = "REP02";
        login.credential.value = credential;
        wire::SyncRequest sync;
        sync.package = "MIRVO";
        sync.groups = {"SyncGrpPdvData"};
        return {{"ping", request("GET", "/v1/ping", {}, {})},
                {"login", request("POST", "/v1/login", {}, login.toJson().dump())},
                {"sync", request("POST", "/v1/sync", "X-Device-Id: " + deviceId + "\r\nAuthorization: Bearer " + session + "\r\n",
                                 sync.toJson().dump())}};
    }

    // Probes every 100 ms until `running` goes false.
    std::map<std::string, Tally> probeWhile(int port, const std::atomic<bool>& running) const {
        std::map<std::string, Tally> tallies;
        std::string session = token;
        while (running) {
            for (const auto& [what, r] : calls(session)) {
                const auto start = Clock::now();
                std::string body;
                const int status = exchange("127.0.0.250", port, r, 20, &body);
                if (status == 200 && std::string(what) == "login") try {
                        session = wire::LoginResponse::fromJson(json::parse(body)).token.value;
                    } catch (const std::exception&) {
                        // an answer that does not read keeps the session before
                    }
                const double ms = msSince(start);
                auto& t = tallies[what];
                ++t.calls;
                if (status == 503) ++t.busy;
                if (status != 200) ++t.failed, ++t.others[status];
                t.maxMs = std::max(t.maxMs, ms);
                t.ms.push_back(ms);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return tallies;
    }

    std::string deviceId, credential, token;
};

void print(const std::map<std::string, Victim::Tally>& tallies) {
    for (auto [what, t] : tallies) {
        std::sort(t.ms.begin(), t.ms.end());
        const double median = t.ms.empty() ? 0 : t.ms[t.ms.size() / 2];
        std::string others;
        for (const auto& [status, n] : t.others) others += " " + std::to_string(n) + " x " + std::to_string(status);
        std::printf("    other user's %-5s %3d calls, %d x 503, %d not 200%s, median %.0f ms, slowest %.0f ms\n", what.c_str(),
                    t.calls, t.busy, t.failed, others.c_str(), median, t.maxMs);
    }
}

// Runs the attack on threads of its own while the victim probes; the attack ends itself within its bound.
std::string onlyAttacks;

void during(const char* title, int port, const Victim& victim, const std::function<void()>& attack) {
    if (std::string(title).find(onlyAttacks) == std::string::npos) return;
    std::printf("%s\n", title);
    std::fflush(stdout);
    std::atomic<bool> running{true};
    std::map<std::string, Victim::Tally> tallies;
    std::thread probe([&] { tallies = victim.probeWhile(port, running); });
    attack();
    running = false;
    probe.join();
    print(tallies);
}

// `count` requests from one address held back by their last byte, then that byte sent for all at once.
std::map<int, int> heldBackBurst(int port, const std::string& source, int count, const std::function<std::string(int)>& make) {
    std::vector<Link> links;
    std::vector<std::string> lasts;
    for (int i = 0; i < count; ++i) {
        const std::string r = make(i);
        Link link(source, port, 120);
        if (!link.send(r.substr(0, r.size() - 1))) continue;
        links.push_back(std::move(link));
        lasts.push_back(r.substr(r.size() - 1));
    }
    for (std::size_t i = 0; i < links.size(); ++i) links[i].send(lasts[i]);
    std::map<int, int> statuses;
    std::mutex m;
    std::vector<std::thread> readers;
    const std::size_t perThread = 64;
    for (std::size_t from = 0; from < links.size(); from += perThread)
        readers.emplace_back([&, from] {
            for (std::size_t i = from; i < std::min(links.size(), from + perThread); ++i) {
                const int s = links[i].status();
                std::lock_guard lock(m);
                ++statuses[s];
            }
        });
    for (auto& t : readers) t.join();
    statuses[-1] += count - static_cast<int>(links.size());
    return statuses;
}

std::string tally(const std::map<int, int>& statuses) {
    std::string out;
    for (const auto& [s, n] : statuses) out += std::to_string(n) + " x " + std::to_string(s) + "  ";
    return out;
}

// 10,000 sockets from 100 addresses, each reopened as soon as the server closes it, for `seconds`; the number of
// reopens.
long long holdSockets(int port, bool speak, int seconds) {
    constexpr int kAddresses = 100, kPerAddress = 100;
    std::atomic<long long> reopened{0};
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    const auto open = [&](const std::string& from) {
        const int fd = connectFrom(from, port, 1);
        if (fd >= 0 && speak) ::send(fd, "\x16", 1, MSG_NOSIGNAL);
        return fd;
    };
    std::vector<std::thread> holders;
    for (int a = 0; a < kAddresses; ++a)
        holders.emplace_back([&, a] {
            const std::string from = address(60, speak ? 1 : 0, a + 1);
            std::vector<pollfd> fds;
            for (int i = 0; i < kPerAddress; ++i) fds.push_back({open(from), POLLIN, 0});
            while (Clock::now() < until) {
                if (::poll(fds.data(), fds.size(), 100) <= 0) continue;
                for (auto& p : fds) {
                    if (p.fd >= 0 && p.revents == 0) continue;
                    if (p.fd >= 0) ::close(p.fd);
                    p.fd = open(from);
                    p.revents = 0;
                    ++reopened;
                }
            }
            for (auto& p : fds)
                if (p.fd >= 0) ::close(p.fd);
        });
    for (auto& h : holders) h.join();
    return reopened.load();
}

// holdSockets() in a child process of this program; its number of reopens, or -1.
long long holdElsewhere(int port, bool speak, int seconds) {
    int out[2];
    if (::pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string portText = std::to_string(port), speakText = speak ? "1" : "0", secondsText = std::to_string(seconds);
    char self[] = "/proc/self/exe";
    char hold[] = "--hold-sockets";
    char* args[] = {self,
                    hold,
                    const_cast<char*>(portText.c_str()),
                    const_cast<char*>(speakText.c_str()),
                    const_cast<char*>(secondsText.c_str()),
                    nullptr};
    pid_t child = -1;
    const int rc = ::posix_spawn(&child, self, &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; rc == 0 && (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (rc == 0) ::waitpid(child, &status, 0);
    return rc == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && !text.empty() ? std::atoll(text.c_str()) : -1;
}

}  // namespace FILE_LOCAL
}  // namespace

int main(int argc, char** argv) {
    using namespace FILE_LOCAL;
    if (argc == 5 && std::string(argv[1]) == "--hold-sockets") {
        std::printf("%lld\n", holdSockets(std::atoi(argv[2]), std::string(argv[3]) == "1", std::atoi(argv[4])));
        return 0;
    }
    int seconds = 10;
    std::string only;  // the attacks whose title holds this text; all by default
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--seconds") seconds = std::max(1, std::atoi(argv[i + 1]));
        if (std::string(argv[i]) == "--only") only = argv[i + 1];
    }
    onlyAttacks = only;
    if (sodium_init() < 0) return 1;
    const auto dir = std::filesystem::temp_directory_path() / ("attack-probe-" + std::to_string(::getpid()));
    {
        backend::BackendConfig config;
        config.dataDir = dir;
        backend::Backend server(config);
        {
            // A table of the other user's points of sale to synchronize.
            backend::TableLayout head;
            head.package = "MIRVO";
            head.entity = "PDV_HEAD";
            head.table = "mirvo_1_0_pdv_head";
            head.group = "SyncGrpPdvData";
            head.columns = {{"PDV_KEY", "varchar(10)", false}, {"USERID", "varchar(20)", true}, {"NAME", "varchar(40)", true}};
            head.keyColumns = {"PDV_KEY"};
            head.userFilter = backend::UserFilter{"USERID", "SyncpUserid"};
            server.registerLayout(head);
            std::vector<json> rows;
            for (int i = 0; i < 50; ++i)
                rows.push_back({{"PDV_KEY", "B" + std::to_string(i)}, {"USERID", "REP02"}, {"NAME", "Bar " + std::to_string(i)}});
            server.upsertRows("MIRVO", "PDV_HEAD", rows);
        }
        server.addUser("REP01", "pw-01", "code-01");
        server.addUser("REP02", "pw-02", "code-02");
        server.addUser("REP03", "pw-03", "code-03");
        server.addUser("REP04", "pw-04", "code-04");
        backend::ServiceOptions options;
        options.tls = true;
        backend::WebEndpoints web(server);
        backend::HttpService service(server, options);
        service.addRoutes([&web](httplib::Server& s) { web.install(s); });
        const int port = service.start();
        tlsContext = SSL_CTX_new(TLS_client_method());
        SSL_CTX_load_verify_locations(tlsContext, service.caFile().c_str(), nullptr);
        SSL_CTX_set_verify(tlsContext, SSL_VERIFY_PEER, nullptr);
        const backend::ServiceOptions defaults;
        std::printf("the stand-in on port %d: %d failures locking out for %d s, %d connections at most\n", port,
                    defaults.maxFailedAttempts, defaults.lockoutSeconds, defaults.maxConnections);

        auto device = [&](const char* user, const char* password, const char* code) {
            wire::RegisterRequest reg;
            reg.user = user;
            reg.activationCode.value = code;
            wire::LoginRequest login;
            login.deviceId = server.registerDevice(reg, "127.0.0.250").deviceId;
            login.user = user;
            login.password.value = password;
            const auto answer = server.login(login, "127.0.0.250");
            return Victim{login.deviceId, answer.credential.value, answer.token.value};
        };
        const std::string rep01 = device("REP01", "pw-01", "code-01").deviceId;
        const Victim victim = device("REP02", "pw-02", "code-02");
        server.subscribe({victim.deviceId, "REP02"}, "MIRVO");
        const auto bound = std::chrono::seconds(seconds);

        struct Burst {
            const char* title;
            const char* source;
            std::function<std::string(int)> make;
        };
        const Burst bursts[] = {
            {"1,100 device log-ins guessing REP01's password from 127.0.20.1, held back by their last byte", "127.0.20.1",
             [&](int i) { return passwordLogin(rep01, "REP01", "guess" + std::to_string(i)); }},
            {"1,100 web sign-ins guessing REP03's password from 127.0.20.2, held back by their last byte", "127.0.20.2",
             [](int i) { return webSignIn("REP03", "guess" + std::to_string(i)); }},
        };
        for (const auto& b : bursts) {
            during(b.title, port, victim, [&] {
                const auto before = server.secretChecks();
                const auto statuses = heldBackBurst(port, b.source, 1100, b.make);
                std::printf("    answers: %s\n    password checks: %lld\n", tally(statuses).c_str(),
                            static_cast<long long>(server.secretChecks() - before));
                const auto start = Clock::now();
                const bool byWeb = std::string(b.title).find("REP03") != std::string::npos;
                const int s =
                    exchange("127.0.20.9", port, byWeb ? webSignIn("REP03", "pw-03") : registration("REP01", "code-01"));
                std::printf("    then the user's %s with the right secret from a new address: %d in %.0f ms\n",
                            byWeb ? "web sign-in" : "registration", s, msSince(start));
            });
        }

        during("25 web sign-ins a second at made-up users, each from a fresh address", port, victim, [&] {
            std::vector<std::thread> guesses;
            std::map<int, int> statuses;
            std::mutex m;
            const auto until = Clock::now() + bound;
            for (int k = 0; Clock::now() < until; ++k) {
                guesses.emplace_back([&, k] {
                    const int s =
                        exchange(address(30 + k / 250, k % 250 + 1, 1), port, webSignIn("NOBODY" + std::to_string(k), "guess"));
                    std::lock_guard lock(m);
                    ++statuses[s];
                });
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
            }
            for (auto& t : guesses) t.join();
            std::printf("    guesses answered: %s\n", tally(statuses).c_str());
        });

        // A user guessed at from 200 addresses tries the right secret, registration and web sign-in in turn: REP01, whose
        // secrets were proven right at the start, from a new address each try, and REP04, who has proven nothing since
        // the stand-in started, again from one address of its own for each way in. Then the guessers spread over 200
        // networks (a /24 each) for the probe's seconds and stop: REP06, who proved nothing either, from a network of its
        // own, and REP05, whose
        // secrets were set anew since it signed in from its network, from there.
        server.addUser("REP06", "pw-06", "code-06");
        server.addUser("REP09", "pw-09", "code-09");
        server.addUser("REP05", "pw-05", "code-05");
        if (!server.checkUserPassword("REP05", "pw-05", address(49, 0, 200))) std::printf("REP05 did not sign in\n");
        server.addUser("REP05", "pw-05", "code-05");
        // Where a user's tries come from: one network, a new address of it each try, or a new network each try.
        enum class Tries { OneNetwork, NewAddress, NewNetwork };
        const struct {
            const char* title;
            const char* user;
            const char* password;
            const char* code;
            int net;  // the second byte of the guessers' addresses; the tries' come from the three after it
            Tries tries;
            bool spread;  // a network of its own for each guesser, which stop after the probe's seconds
        } guessedAt[] = {
            {"REP01 guessed at by web sign-in from 200 addresses, while REP01 registers and signs in from new ones", "REP01",
             "pw-01", "code-01", 40, Tries::NewAddress, false},
            {"REP04, who proved nothing since the start, guessed at by web sign-in from 200 addresses, while REP04 registers "
             "and signs in",
             "REP04", "pw-04", "code-04", 44, Tries::OneNetwork, false},
            {"REP06, who proved nothing since the start, guessed at by web sign-in from 200 networks for the probe's "
             "seconds, while REP06 registers and signs in from a network of its own",
             "REP06", "pw-06", "code-06", 52, Tries::OneNetwork, true},
            {"REP09, who proved nothing since the start, guessed at by web sign-in from 200 networks for the probe's "
             "seconds, while REP09 registers and signs in from a new network each try",
             "REP09", "pw-09", "code-09", 62, Tries::NewNetwork, true},
            {"REP05, its secrets set anew, guessed at by web sign-in from 200 networks for the probe's seconds, while REP05 "
             "registers and signs in from the network it signed in from",
             "REP05", "pw-05", "code-05", 48, Tries::OneNetwork, true},
        };
        for (const auto& g : guessedAt) {
            during(g.title, port, victim, [&] {
                const std::string user = g.user;
                const auto checksBefore = server.secretChecks();
                std::atomic<bool> guessing{true};
                const auto guessUntil = Clock::now() + std::chrono::seconds(1) + bound;
                std::vector<std::thread> guessers;
                for (int a = 0; a < 200; ++a)
                    guessers.emplace_back([&, a] {
                        const std::string from =
                            g.spread ? address(g.net + a / 250, a % 250, 7) : address(g.net, a / 250, a % 250 + 1);
                        for (int i = 0; guessing && i < 4000 && (!g.spread || Clock::now() < guessUntil); ++i) {
                            exchange(from, port, webSignIn(user, "guess" + std::to_string(i)));
                            std::this_thread::sleep_for(std::chrono::milliseconds(50));
                        }
                    });
                std::this_thread::sleep_for(std::chrono::seconds(1));
                // A try every half second, registration and web sign-in in turn, until both got in or the bound.
                std::string tries;
                std::map<int, int> otherSignIns;
                double otherSlowest = 0;
                double firstIn[2] = {-1, -1};
                const auto start = Clock::now();
                // Until each guessing address has had its one guess hashed, the right secret waits in line with them.
                const auto window = std::max<Clock::duration>(std::chrono::seconds(90), 3 * bound);
                for (int t = 0; t < 400 && (firstIn[0] < 0 || firstIn[1] < 0) && Clock::now() < start + window; ++t) {
                    // A new network each try skips the second byte after the tries' own, which REP02's sign-ins use.
                    const std::string from = g.tries == Tries::NewAddress   ? address(g.net + 1, t / 250, t % 250 + 1)
                                             : g.tries == Tries::NewNetwork ? address(g.net + 1 + 2 * (t / 250), t % 250, 1)
                                                                            : address(g.net + 1, 0, 1 + t % 2);
                    const int s = t % 2 ? exchange(from, port, webSignIn(user, g.password))
                                        : exchange(from, port, registration(user, g.code));
                    tries += std::to_string(s) + " ";
                    // Another user's web sign-in from a new address of its own, waiting in the same line.
                    const auto otherStart = Clock::now();
                    ++otherSignIns[exchange(address(g.net + 2, t / 250, t % 250 + 1), port, webSignIn("REP02", "pw-02"))];
                    otherSlowest = std::max(otherSlowest, msSince(otherStart));
                    if (s == 200 && firstIn[t % 2] < 0) firstIn[t % 2] = msSince(start);
                    std::this_thread::sleep_for(std::chrono::milliseconds(500));
                }
                std::printf("    %s's tries with the right secret (registration and web sign-in in turn): %s\n", g.user,
                            tries.c_str());
                std::printf("    in after %.1f s (registration), %.1f s (web sign-in)\n", firstIn[0] / 1000, firstIn[1] / 1000);
                if (g.spread)
                    std::printf("    the guessing ended at %.1f s\n", std::chrono::duration<double>(guessUntil - start).count());
                std::printf("    password checks meanwhile: %lld\n",
                            static_cast<long long>(server.secretChecks() - checksBefore));
                std::printf("    REP02's web sign-ins from new addresses meanwhile: %s(slowest %.0f ms)\n",
                            tally(otherSignIns).c_str(), otherSlowest);
                guessing = false;
                for (auto& t : guessers) t.join();
            });
        }

        // A stranger guesses at REP07 from 20 addresses while REP07, from an address of its own, mistypes its password
        // once and then signs in and registers: each answer with the time after the typo.
        server.addUser("REP07", "pw-07", "code-07");
        during("REP07 guessed at by web sign-in from 20 addresses, while REP07 mistypes once, then signs in and registers", port,
               victim, [&] {
                   std::atomic<bool> guessing{true};
                   std::vector<std::thread> guessers;
                   for (int a = 0; a < 20; ++a)
                       guessers.emplace_back([&, a] {
                           for (int i = 0; guessing && i < 4000; ++i) {
                               exchange(address(56, 0, a + 1), port, webSignIn("REP07", "guess" + std::to_string(i)));
                               std::this_thread::sleep_for(std::chrono::milliseconds(50));
                           }
                       });
                   std::this_thread::sleep_for(std::chrono::seconds(1));
                   const std::string from = address(57, 0, 1);
                   // The typo sent again while it is answered busy, as a client told to come back does.
                   std::string answers = "typo";
                   for (int t = 0, s = 503; s == 503 && t < 40; ++t) {
                       if (t > 0) std::this_thread::sleep_for(std::chrono::milliseconds(500));
                       s = exchange(from, port, webSignIn("REP07", "pw-0"));
                       answers += " " + std::to_string(s);
                   }
                   answers += ";";
                   const auto typo = Clock::now();
                   for (double at : {0.0, 2.5, 30.0}) {
                       std::this_thread::sleep_until(
                           typo + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(at)));
                       const int signIn = exchange(from, port, webSignIn("REP07", "pw-07"));
                       const int reg = exchange(from, port, registration("REP07", "code-07"));
                       char line[64];
                       std::snprintf(line, sizeof line, " +%.1f s: web %d, registration %d;", at, signIn, reg);
                       answers += line;
                   }
                   std::printf("    REP07's answers: %s\n", answers.c_str());
                   guessing = false;
                   for (auto& t : guessers) t.join();
               });

        // Whoever knows a device id shows forged credentials at it from 11 addresses; the device then logs out, shows its
        // own (revoked) credential at its next start and signs in with its password.
        server.addUser("REP08", "pw-08", "code-08");
        const Victim rep08 = device("REP08", "pw-08", "code-08");
        during("forged credentials at REP08's device id from 11 addresses, then REP08's tablet logs out and signs in", port,
               victim, [&] {
                   auto credentialLogin = [&](const std::string& credential) {
                       wire::LoginRequest r;
                       r.deviceId = rep08.deviceId;
                       r.user = "REP08";
                       r.credential.value = credential;
                       return request("POST", "/v1/login", {}, r.toJson().dump());
                   };
                   std::map<int, int> forged;
                   for (int a = 0; a < 11; ++a)
                       for (int i = 0; i < 12; ++i) ++forged[exchange(address(58, 0, a + 1), port, credentialLogin("x.y.z"))];
                   std::printf("    forged credentials answered: %s\n", tally(forged).c_str());
                   server.logout(rep08.deviceId, rep08.token);
                   const int own = exchange("127.0.0.250", port, credentialLogin(rep08.credential));
                   const auto start = Clock::now();
                   const int password = exchange("127.0.0.250", port, passwordLogin(rep08.deviceId, "REP08", "pw-08"));
                   std::printf("    its own revoked credential: %d; then its password: %d in %.0f ms\n", own, password,
                               msSince(start));
               });

        // Whoever holds one device's credential logs in with it as fast as it can, from 8 threads: each log-in costs no
        // hash and opens a session. The account store's size and its sessions before and after.
        server.addUser("REP10", "pw-10", "code-10");
        const Victim rep10 = device("REP10", "pw-10", "code-10");
        during("20,000 log-ins by REP10's device credential from 8 threads, as fast as they go", port, victim, [&] {
            const auto accountsFile = dir / "accounts.sqlite";
            const auto megabytes = [](const std::filesystem::path& file) {
                std::error_code ec;
                const auto size = std::filesystem::file_size(file, ec);
                return ec ? 0.0 : static_cast<double>(size) / 1e6;
            };
            const auto sizes = [&] {
                char text[160];
                std::snprintf(text, sizeof text, "store %.2f MB, log %.2f MB, %lld sessions (%lld of the device)",
                              megabytes(accountsFile), megabytes(accountsFile.string() + "-wal"),
                              static_cast<long long>(server.accounts().sessionCount()),
                              static_cast<long long>(server.accounts().sessionCount(rep10.deviceId)));
                return std::string(text);
            };
            std::printf("    before: %s\n", sizes().c_str());
            std::atomic<int> next{0}, refused{0};
            const auto start = Clock::now();
            std::vector<std::thread> loggers;
            for (int k = 0; k < 8; ++k)
                loggers.emplace_back([&] {
                    wire::LoginRequest r;
                    r.deviceId = rep10.deviceId;
                    r.user = "REP10";
                    r.credential.value = rep10.credential;
                    while (next++ < 20000 && Clock::now() < start + 3 * bound) {
                        try {
                            server.login(r, "127.0.0.251");
                        } catch (const std::exception&) {
                            ++refused;
                        }
                    }
                });
            for (auto& t : loggers) t.join();
            std::printf("    %d log-ins in %.1f s, %d refused\n", std::min(next.load(), 20000), msSince(start) / 1000,
                        refused.load());
            std::printf("    after: %s\n", sizes().c_str());
            std::this_thread::sleep_for(std::chrono::seconds(2));
            std::printf("    2 s later: %s\n", sizes().c_str());
        });

        during("10 wrong web sign-ins at a made-up user from the shared address 127.0.50.1, then others from there", port, victim,
               [&] {
                   for (int i = 0; i < 10; ++i) exchange("127.0.50.1", port, webSignIn("NOBODY", "guess" + std::to_string(i)));
                   std::printf("    REP02's web sign-in from there: %d; REP01's registration from there: %d\n",
                               exchange("127.0.50.1", port, webSignIn("REP02", "pw-02")),
                               exchange("127.0.50.1", port, registration("REP01", "code-01")));
                   std::this_thread::sleep_for(std::chrono::seconds(1));
               });

        // Sockets that never send a byte, then sockets that send the first byte of a handshake and go quiet, held by
        // a process of their own: with the stand-in's, their descriptors would exceed one process's.
        const struct {
            const char* title;
            bool speak;
        } idleAttacks[] = {
            {"10,000 idle sockets from 100 addresses, each reopened as soon as it is shed", false},
            {"10,000 sockets from 100 addresses that each send one byte and go quiet, reopened as soon as shed", true},
        };
        for (const auto& attack : idleAttacks) {
            during(attack.title, port, victim, [&] {
                const auto shedBefore = service.connectionsShed();
                const long long reopened = holdElsewhere(port, attack.speak, seconds);
                std::printf("    sockets reopened: %lld; shed by the server: %lld\n", reopened,
                            static_cast<long long>(service.connectionsShed() - shedBefore));
            });
        }
        service.stop();
        SSL_CTX_free(tlsContext);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
