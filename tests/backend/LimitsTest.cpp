// The stand-in's limits hold per client, not per server: idle sockets from one address, slow request bodies,
// password guesses from other addresses and a flood of password-authenticated requests leave every other
// client served. Loopback only, from several of its addresses; bounded in sockets and seconds.
#include "LimitsFixture.h"
#include "backend/ConnectionFront.h"
#include "backend/DownloadStream.h"
#include "support/DeviceSync.h"
#include "support/TempDir.h"

#include <poll.h>
#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <thread>

namespace {
namespace FILE_LOCAL {

using namespace limitstest;

TEST(Limits, IdleSocketsFromManyAddressesLeaveEveryNewClientServed) {
    CappedServer capped(48);
    const int port = capped.port;
    // Four times the cap in sockets that begin a request and go quiet, most from one address and the rest from
    // seven more.
    Sockets idle;
    for (int i = 0; i < 192; ++i) {
        const std::string source = "127.0.6." + std::to_string(i < 96 ? 1 : 2 + i % 7);
        const int fd = begun(connectFrom(source.c_str(), port, 1));
        ASSERT_GE(fd, 0);
        idle.fds.push_back(fd);
    }
    // Whoever comes next is served: another user from elsewhere, and a client behind the busiest address.
    capped.other->expectServed(port);
    EXPECT_EQ(waitForStatus("127.0.6.1", port, kPing, 200, std::chrono::seconds(1)), 200);
    // The places went to the newcomers: the idle sockets past the cap are closed, none left unanswered waiting.
    int closed = 0;
    for (int fd : idle.fds) {
        char byte;
        if (::recv(fd, &byte, 1, MSG_DONTWAIT) == 0) ++closed;
    }
    EXPECT_GE(closed, 192 - capped.maxConnections);
}

TEST(Limits, SocketsThatSendNothingTakeNoPlaceAtTheFront) {
    CappedServer capped(48);
    const int port = capped.port;
    // Ten times the cap in sockets that never send a byte, from sixteen addresses.
    Sockets silent;
    for (int i = 0; i < 480; ++i) {
        const std::string source = "127.0.16." + std::to_string(1 + i % 16);
        const int fd = connectFrom(source.c_str(), port, 1);
        ASSERT_GE(fd, 0);
        silent.fds.push_back(fd);
    }
    // Each new client is served at once, and none of the silent ones was taken in to be shed: the system keeps
    // them until they speak, so reopening what was shed costs the front nothing.
    for (int i = 0; i < 3; ++i) capped.other->expectServed(port);
    EXPECT_EQ(capped.server.service->connectionsShed(), 0);
    int closed = 0;
    for (int fd : silent.fds) {
        char byte;
        if (::recv(fd, &byte, 1, MSG_DONTWAIT) == 0) ++closed;
    }
    EXPECT_EQ(closed, 0);
}

TEST(Limits, AnAddressThatReopensWhatWasShedTakesPlacesAtItsPace) {
    CappedServer capped(48);
    const int port = capped.port;
    // The cap in idle sockets from one address, then many more from it, each opened as soon as it can be: as if
    // it reopened every one that was shed. Each begins a request, or the system would keep it from the front.
    Sockets idle;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < capped.maxConnections + 400; ++i) {
        const int fd = begun(connectFrom("127.0.12.1", port, 1));
        ASSERT_GE(fd, 0);
        idle.fds.push_back(fd);
    }
    capped.other->expectServed(port, "127.0.12.2");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A burst of places, then a steady rate (and one for each of the other user's requests): the time the test
    // took, however loaded the machine, bounds them.
    const backend::FrontOptions pace;
    EXPECT_LE(capped.server.service->connectionsShed(),
              pace.placesBurstPerAddress + 3 + static_cast<std::int64_t>(pace.placesPerSecondPerAddress * (seconds + 1)));
}

// Sockets that each send one byte and go quiet, from many addresses, each reopened as soon as the server closes it.
struct ReopeningSockets {
    ReopeningSockets(int port, int addresses, int perAddress) {
        for (int a = 0; a < addresses; ++a)
            holders.emplace_back([this, port, a, perAddress] {
                const std::string source = "127.0.13." + std::to_string(1 + a);
                const auto open = [&] {
                    const int fd = connectFrom(source.c_str(), port, 1);
                    if (fd >= 0) ::send(fd, "G", 1, MSG_NOSIGNAL);
                    return pollfd{fd, POLLIN, 0};
                };
                std::vector<pollfd> fds;
                for (int i = 0; i < perAddress; ++i) fds.push_back(open());
                opened += perAddress;
                while (!stopping) {
                    if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
                    for (auto& p : fds) {
                        if (p.fd >= 0 && p.revents == 0) continue;
                        if (p.fd >= 0) ::close(p.fd);
                        p = open();
                        ++reopened;
                    }
                }
                for (auto& p : fds)
                    if (p.fd >= 0) ::close(p.fd);
            });
    }
    ~ReopeningSockets() { stop(); }
    void stop() {
        stopping = true;
        for (auto& t : holders)
            if (t.joinable()) t.join();
    }
    std::atomic<bool> stopping{false};
    std::atomic<int> opened{0};
    std::atomic<std::int64_t> reopened{0};
    std::vector<std::thread> holders;
};

TEST(Limits, SocketsThatSendAByteAndGoQuietAreHeldNotChurned) {
    CappedServer capped(48);
    const int port = capped.port;
    // Ten times the cap from sixteen addresses, reopened as soon as they are closed.
    ReopeningSockets quiet(port, 16, 30);
    ASSERT_TRUE(settle([&] { return quiet.opened.load() == 480; }));
    for (int i = 0; i < 3; ++i) capped.other->expectServed(port);
    quiet.stop();
    // The server closed only what it shed for newcomers, at each address's pace: the rest it holds unread until
    // their turn, so that reopening costs the listener nothing.
    EXPECT_LE(quiet.reopened.load(), capped.server.service->connectionsShed() + 16);
}

TEST(Limits, SlowBodiesHoldNoWorkerAndRunOutOfTime) {
    backend::ServiceOptions options;
    options.threads = 4;
    options.bodySeconds = 6;
    Server server(false, {}, options);
    const int port = server.service->port();
    Sockets slow;
    // More senders than workers, each from its own address: a head, then one byte of a body that never comes.
    for (int i = 0; i < 12; ++i) {
        const std::string source = "127.0.1." + std::to_string(10 + i);
        const int fd = connectFrom(source.c_str(), port, 20);
        ASSERT_GE(fd, 0);
        const std::string head =
            "POST /v1/register HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n{";
        ASSERT_EQ(::send(fd, head.data(), head.size(), MSG_NOSIGNAL), static_cast<ssize_t>(head.size()));
        slow.fds.push_back(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // every head is in
    // Served while the slow bodies are still on their way (had they taken the workers, every answer until their
    // time ran out would be 503).
    const auto soon = std::chrono::seconds(2);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(waitForStatus("127.0.0.3", port, kPing, 200, soon), 200);
    const std::string body = json{{"user", "NOBODY"}, {"activationCode", "x"}, {"appId", "t"}}.dump();
    EXPECT_EQ(waitForStatus("127.0.0.4", port, httpRequest("POST", "/v1/register", {}, body), 403, soon), 403);
    // A client that waits to be told to send its body is told so by the front, once; then it is answered.
    const auto until = std::chrono::steady_clock::now() + soon;
    for (bool busy = true; busy && std::chrono::steady_clock::now() < until;) {
        const int fd = connectFrom("127.0.0.5", port, 20);
        ASSERT_GE(fd, 0);
        const std::string head =
            "POST /v1/register HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nExpect: 100-continue\r\n"
            "Connection: close\r\nContent-Length: " +
            std::to_string(body.size()) + "\r\n\r\n";
        ASSERT_EQ(::send(fd, head.data(), head.size(), MSG_NOSIGNAL), static_cast<ssize_t>(head.size()));
        char buf[4096];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        ASSERT_GT(n, 0);
        EXPECT_EQ(std::string(buf, static_cast<std::size_t>(n)), "HTTP/1.1 100 Continue\r\n\r\n");
        ASSERT_EQ(::send(fd, body.data(), body.size(), MSG_NOSIGNAL), static_cast<ssize_t>(body.size()));
        std::string answer;
        for (ssize_t m; (m = ::recv(fd, buf, sizeof buf, 0)) > 0;) answer.append(buf, static_cast<std::size_t>(m));
        ::close(fd);
        busy = answer.rfind("HTTP/1.1 503", 0) == 0;
        if (busy) continue;
        EXPECT_EQ(answer.rfind("HTTP/1.1 403", 0), 0u) << answer;
        EXPECT_EQ(answer.find("100 Continue"), std::string::npos) << answer;
    }
    // The slow ones are closed once their time is out.
    for (int fd : slow.fds) {
        char buf[256];
        ssize_t n;
        while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) {
        }
        EXPECT_EQ(n, 0) << "closed, not timed out on our side";
    }
}

TEST(Limits, GuessesFromElsewhereLockNoProvenDeviceOut) {
    backend::ServiceOptions options;
    options.maxFailedAttempts = 3;
    Server server(false, {}, options);
    server.loadTestData();
    const int port = server.service->port();
    FakeDevice rep01(server, "REP01", "pw-01", "code-01");  // logged in once: proven
    wire::RegisterRequest reg;
    reg.user = "REP01";
    reg.activationCode.value = "code-01";
    const std::string unproven = server.backend->registerDevice(reg, "127.0.0.9").deviceId;

    // Guesses at REP01 from three other addresses: through the web sign-in (no device) and through the devices'
    // log-in with REP01's device id. Past the user's and the device id's counts each address has had its guess.
    const auto checksBefore = server.backend->secretChecks();
    for (const char* source : {"127.0.0.2", "127.0.0.3", "127.0.0.4"}) {
        SCOPED_TRACE(source);
        for (int i = 0; i < 3; ++i) {
            try {
                EXPECT_FALSE(server.backend->checkUserPassword("REP01", "guess" + std::to_string(i), source));
            } catch (const backend::ApiError& e) {
                EXPECT_EQ(e.httpStatus(), 429);
            }
        }
        const bool first = std::string(source) == "127.0.0.2";
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(statusFrom(source, port, login(rep01.deviceId, "REP01", "guess")), first || i == 0 ? 401 : 429);
        EXPECT_EQ(statusFrom(source, port, login(rep01.deviceId, "REP01", "pw-01")), 429);
    }
    // The first address its three of each way, the others one of each.
    EXPECT_LE(server.backend->secretChecks() - checksBefore, 2 * (3 + 1 + 1));

    // The device that proved the password keeps its way in, by log-in and by password on each request, and so
    // does the user's right password from a place that guessed nothing.
    EXPECT_EQ(statusFrom("127.0.0.1", port, login(rep01.deviceId, "REP01", "pw-01")), 200);
    EXPECT_EQ(statusFrom("127.0.0.1", port, settings(rep01.deviceId, "REP01", "pw-01")), 200);
    EXPECT_EQ(statusFrom("127.0.0.9", port, login(unproven, "REP01", "pw-01")), 200);
    // Another user behind the guessing address (a shared one) who guessed nothing gets in, as from elsewhere.
    EXPECT_TRUE(server.backend->checkUserPassword("REP02", "pw-02", "127.0.0.2"));
    EXPECT_TRUE(server.backend->checkUserPassword("REP02", "pw-02", "127.0.0.5"));
    // The proven device's own failures still count: while its id is guessed at, one of them is its guess.
    EXPECT_EQ(statusFrom("127.0.0.1", port, login(rep01.deviceId, "REP01", "wrong")), 401);
    EXPECT_EQ(statusFrom("127.0.0.1", port, login(rep01.deviceId, "REP01", "pw-01")), 429);
}

TEST(Limits, GuessesAtADeviceIdFromManyAddressesGetOneEach) {
    backend::ServiceOptions options;
    options.maxFailedAttempts = 3;
    Server server(false, {}, options);
    server.loadTestData();
    const int port = server.service->port();
    FakeDevice rep01(server, "REP01", "pw-01", "code-01");
    OtherUser other(server);
    const int addresses = 25;
    const auto before = server.backend->secretChecks();
    std::vector<std::thread> guessers;
    for (int a = 0; a < addresses; ++a)
        guessers.emplace_back([&, a] {
            const std::string source = "127.0.4." + std::to_string(10 + a);
            for (int i = 0; i < 10; ++i) statusFrom(source.c_str(), port, login(rep01.deviceId, "REP01", "guess"));
        });
    other.expectServed(port);
    for (auto& t : guessers) t.join();
    // Three for the device id from anywhere, then one an address; 250 without a count per device id.
    EXPECT_LE(server.backend->secretChecks() - before, 3 + addresses);
    EXPECT_EQ(statusFrom("127.0.0.1", port, login(rep01.deviceId, "REP01", "pw-01")), 200);
}

// A sanitizer's build runs everything around the hashes several times slower than the hashes themselves.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kSlowBuild = 4;
#else
constexpr int kSlowBuild = 1;
#endif

TEST(Limits, WrongSignInsFromManyAddressesHoldUpNoNewDevice) {
    backend::ServiceOptions options;
    Server server(false, {}, options, [](backend::BackendConfig& c) {
        // A cost at which a queue of hashes shows: a few milliseconds each.
        c.hashMemLimit = 16u << 20;
        c.maxConcurrentHashes = 2;
    });
    server.loadTestData();
    const int port = server.service->port();
    OtherUser other(server);
    const std::string body = json{{"user", "REP01"}, {"activationCode", "code-01"}, {"appId", "t"}}.dump();
    // What a registration takes here with nothing else to do (a sanitizer's build hashes far slower).
    auto timedRegistration = [&] {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(statusFrom("127.0.0.7", port, httpRequest("POST", "/v1/register", {}, body)), 200);
        return std::chrono::steady_clock::now() - start;
    };
    const auto alone = timedRegistration();
    std::atomic<bool> done{false};
    std::vector<std::thread> guessers;
    for (int a = 0; a < 64; ++a)
        guessers.emplace_back([&, a] {
            const std::string source = "127.0.5." + std::to_string(10 + a);
            for (int i = 0; i < 10 && !done; ++i) {
                try {
                    // A name of its own each: no user's count stops them, only each address's.
                    server.backend->checkUserPassword("GUESS" + std::to_string(a), "guess", source);
                } catch (const backend::ApiError&) {
                }
            }
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the guesses queue
    // A new tablet registers with the right code while they do: it waits for the hashes at work, not for the
    // hundreds of guesses in line.
    EXPECT_LT(timedRegistration(),
              std::max<std::chrono::steady_clock::duration>(kSlowBuild * std::chrono::seconds(2), 8 * alone));
    other.expectServed(port);
    done = true;
    for (auto& t : guessers) t.join();
}

TEST(Limits, OutcomesStayUntilAcknowledgedThroughAKillAndAResend) {
    testsupport::TempDir dir;
    const auto smallBound = [](backend::BackendConfig& c) { c.maxKeptRecordsPerDevice = 50; };
    std::vector<wire::ReplayRecord> uploads;
    for (int i = 1; i <= 120; ++i)
        uploads.push_back(record(i, "PDV_HEAD_LDCTRL", "create", {{"REQ_ID", i}, {"PATTERN", "p" + std::to_string(i)}}));
    auto request = [](const std::vector<wire::ReplayRecord>& replay) {
        wire::SyncRequest r;
        r.package = "MIRVO";
        r.groups = {"SyncGrpPdvLoadCtrl"};
        r.replay = replay;
        return r;
    };
    backend::Caller caller;
    {
        Server server(false, dir.path(), {}, smallBound);
        server.loadTestData();
        caller = testsupport::connectDevice(*server.backend, "REP01", "pw-01", "code-01", "MIRVO");
        // Applied and committed; the answer never reaches the device: the server is killed before it is sent.
        server.backend->synchronize(caller, request(uploads));
    }
    Server server(false, dir.path(), {}, smallBound);
    std::map<std::int64_t, int> completed;
    std::optional<std::string> ack;
    for (int round = 0; round < 6 && !uploads.empty(); ++round) {
        auto r = request(uploads);
        r.ack = ack;
        auto stream = server.backend->synchronize(caller, r);
        const auto header = testsupport::readSync(*stream);
        std::vector<wire::ReplayRecord> again;
        for (const auto& outcome : header.replay) {
            if (!outcome.completed) {
                again.push_back(outcome);
                continue;
            }
            ++completed[outcome.requestId];
            EXPECT_FALSE(outcome.exception) << outcome.requestId << ": " << outcome.exception->message;
        }
        ack = header.token;
        uploads = std::move(again);
    }
    EXPECT_TRUE(uploads.empty());
    EXPECT_EQ(completed.size(), 120u);
    EXPECT_EQ(server.backend->rows("MIRVO", "PDV_HEAD_LDCTRL").size(), 120u);
}

TEST(Limits, AFloodOfPasswordAuthenticatedRequestsCostsOneHash) {
    Server server(false);
    server.loadTestData();
    const int port = server.service->port();
    FakeDevice rep01(server, "REP01", "pw-01", "code-01");
    const auto before = server.backend->secretChecks();
    std::atomic<int> served{0};
    std::vector<std::thread> flood;
    for (int i = 0; i < 40; ++i)
        flood.emplace_back([&] {
            if (statusFrom("127.0.0.1", port, settings(rep01.deviceId, "REP01", "pw-01")) == 200) ++served;
        });
    for (auto& t : flood) t.join();
    EXPECT_EQ(served.load(), 40);
    EXPECT_EQ(server.backend->secretChecks() - before, 1);
    // A wrong password is never taken for the proved one.
    EXPECT_EQ(statusFrom("127.0.0.1", port, settings(rep01.deviceId, "REP01", "pw-02")), 401);
    EXPECT_EQ(server.backend->secretChecks() - before, 2);
}

}  // namespace FILE_LOCAL
}  // namespace
