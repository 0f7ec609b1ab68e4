// The stand-in tried as an attacker and as a flooding network would: each hostile request is refused with its
// answer and leaves the store as it was, and a normal device is still served while slow and idle sockets
// are open.
#include "BackendFixture.h"
#include "RawClient.h"

#include "mobile/core/SystemClock.h"
#include "mobile/core/VirtualClock.h"
#include "mobile/log/Logger.h"
#include "mobile/net/HttpLib.h"
#include "mobile/sync/wire/BusyRetry.h"
#include "mobile/sync/wire/StrictJson.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <thread>

using namespace backendtest;

namespace {
namespace FILE_LOCAL {

// A loaded machine (sanitizers, suites run side by side) may take longer to answer than the library's default
// five seconds; the cases are about what is answered, not how soon.
httplib::Client loopbackClient(Server& server) {
    httplib::Client c("127.0.0.1", server.service->port());
    c.set_read_timeout(30);
    return c;
}

std::string storeText(Server& server) {
    std::string out;
    for (const char* e : {"PDV_HEAD", "PDV_ADDRESS", "FRENTE_VENTAS_CUST", "PDV_HEAD_LDCTRL"})
        for (const auto& r : server.backend->rows("MIRVO", e)) out += r.dump();
    return out;
}

json registrationBody(const char* user, const char* code) {
    return {{"user", user}, {"activationCode", code}, {"appId", "test"}};
}

json loginBody(const std::string& device, const char* user, const char* password) {
    return {{"deviceId", device}, {"user", user}, {"password", password}};
}

// A gzip member of `inflated` zero bytes: a few kilobytes on the wire.
std::string gzipOfZeros(std::size_t inflated) {
    httplib::detail::gzip_compressor gz;
    std::string out;
    const std::string block(1 << 20, '\0');
    for (std::size_t done = 0; done < inflated; done += block.size())
        gz.compress(block.data(), block.size(), done + block.size() >= inflated, [&](const char* d, std::size_t n) {
            out.append(d, n);
            return true;
        });
    return out;
}

TEST(Hostile, RequestsOfAnAttackerAreRefusedAndChangeNothing) {
    backend::ServiceOptions options;
    options.maxLongPollsPerUser = 2;
    Server server(false, {}, options);
    server.loadTestData();
    FakeDevice rep01(server, "REP01", "pw-01", "code-01");
    FakeDevice rep02(server, "REP02", "pw-02", "code-02");
    // REP02's upload outcome, kept for its device by request id.
    rep02.sync({"SyncGrpPdvLoadCtrl"}, {record(7, "PDV_HEAD_LDCTRL", "create", {{"REQ_ID", 70}, {"PATTERN", "secreto"}})});
    const std::string before = storeText(server);
    httplib::Client raw = loopbackClient(server);

    struct Case {
        const char* what;
        std::function<httplib::Result()> send;
        int status;
        int code;
    };
    const httplib::Headers syncAuth{{"X-Device-Id", rep01.deviceId}, {"Authorization", "Basic UkVQMDE6cHctMDE="}};
    // A synchronization that updates REP01's point of sale A1 with these data, each under a request id of its own.
    auto syncWith = [next = 100](const json& entity) mutable {
        return json{{"package", "MIRVO"},
                    {"groups", {"SyncGrpPdvData"}},
                    {"replay", {record(++next, "PDV_HEAD", "update", entity).toJson()}}}
            .dump();
    };
    const std::vector<Case> cases{
        // Answered as a wrong password is: the answer must not tell that the password was right.
        {"REP01's password with REP02's device id",
         [&] { return raw.Post("/v1/login", loginBody(rep02.deviceId, "REP01", "pw-01").dump(), "application/json"); }, 401, 401},
        {"a gzip body that inflates to 256 MB",
         [&] {
             httplib::Headers h{{"Content-Encoding", "gzip"}};
             return raw.Post("/v1/register", h, gzipOfZeros(256u << 20), "application/json");
         },
         415, 415},
        {"a body past the limit", [&] { return raw.Post("/v1/register", std::string(17u << 20, ' '), "application/json"); }, 413,
         0},
        {"thousands of key requests in one synchronization",
         [&] {
             wire::SyncRequest r;
             r.package = "MIRVO";
             r.groups = {"SyncGrpPdvData"};
             for (int i = 0; i < 5000; ++i) r.keyRequests.push_back({i});
             httplib::Headers h{{"X-Device-Id", rep01.deviceId}, {"Authorization", "Basic " + std::string("UkVQMDE6cHctMDE=")}};
             return raw.Post("/v1/sync", h, r.toJson().dump(), "application/json");
         },
         400, 400},
        // Either would be read as something the device never meant: a request id wrapped to the lowest, or one
        // of two values of a member.
        {"a request id past the largest signed 64-bit integer",
         [&] {
             json r = {{"package", "MIRVO"},
                       {"groups", {"SyncGrpPdvData"}},
                       {"replay", {record(1, "PDV_HEAD", "update", {{"PDV_KEY", "A1"}, {"NAME", "wrapped"}}).toJson()}}};
             std::string body = r.dump();
             const std::string id = "\"requestId\":1";
             body.replace(body.find(id), id.size(), "\"requestId\":9223372036854775808");
             httplib::Headers h{{"X-Device-Id", rep01.deviceId}, {"Authorization", "Basic " + std::string("UkVQMDE6cHctMDE=")}};
             return raw.Post("/v1/sync", h, body, "application/json");
         },
         400, 400},
        {"a member named twice",
         [&] {
             json r = {{"package", "MIRVO"},
                       {"groups", {"SyncGrpPdvData"}},
                       {"replay", {record(1, "PDV_HEAD", "update", {{"PDV_KEY", "A1"}, {"NAME", "first"}}).toJson()}}};
             std::string body = r.dump();
             const std::string name = "\"NAME\":\"first\"";
             body.replace(body.find(name), name.size(), name + ",\"NAME\":\"second\"");
             httplib::Headers h{{"X-Device-Id", rep01.deviceId}, {"Authorization", "Basic " + std::string("UkVQMDE6cHctMDE=")}};
             return raw.Post("/v1/sync", h, body, "application/json");
         },
         400, 400},
        // Values no device sends, each of which would be kept or passed over differently by each reader.
        {"nesting one level past what a message may have",
         [&] {
             // In the outer object: one level more than may be, the innermost an empty list.
             std::string deep = "[]";
             for (int i = 1; i < wire::kMaxMessageDepth; ++i) deep = "[" + deep + "]";
             json r = {{"package", "MIRVO"}, {"groups", {"SyncGrpPdvData"}}, {"deep", "@"}};
             std::string body = r.dump();
             body.replace(body.find("\"@\""), 3, deep);
             return raw.Post("/v1/sync", syncAuth, body, "application/json");
         },
         400, 400},
        {"a list of children that is an object",
         [&] {
             return raw.Post("/v1/sync", syncAuth, syncWith({{"PDV_KEY", "A1"}, {"ORIGINSs", {{"A", 1}}}}), "application/json");
         },
         400, 400},
        {"a list of children holding a text",
         [&] {
             return raw.Post("/v1/sync", syncAuth, syncWith({{"PDV_KEY", "A1"}, {"ORIGINSs", {"x"}}}), "application/json");
         },
         400, 400},
        {"a NUL inside a text",
         [&] {
             return raw.Post("/v1/sync", syncAuth, syncWith({{"PDV_KEY", "A1"}, {"NAME", std::string("Bar\0Uno", 7)}}),
                             "application/json");
         },
         400, 400},
        {"an escape character inside a text",
         [&] {
             return raw.Post("/v1/sync", syncAuth, syncWith({{"PDV_KEY", "A1"}, {"NAME", "Bar\x1b[2JUno"}}), "application/json");
         },
         400, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto res = c.send();
        ASSERT_TRUE(res) << httplib::to_string(res.error());
        EXPECT_EQ(res->status, c.status) << res->body;
        if (c.code != 0) {
            // Every case is tried, whichever went wrong before it.
            auto body = wire::ErrorBody::parse(res->body);
            EXPECT_TRUE(body) << res->body;
            if (body) {
                EXPECT_EQ(body->code, c.code);
            }
        }
        EXPECT_EQ(storeText(server), before);
    }

    // A chunked body (it could go on without end): answered at its headers, before anything of it is read.
    {
        int fd = connectTo(server.service->port());
        ASSERT_GE(fd, 0);
        const std::string head =
            "POST /v1/register HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
            "Transfer-Encoding: chunked\r\n\r\n10\r\n{\"user\":\"REP01\"  \r\n";
        ASSERT_GT(::send(fd, head.data(), head.size(), MSG_NOSIGNAL), 0);
        char answer[64] = {};
        ASSERT_GT(::recv(fd, answer, sizeof answer - 1, 0), 12);
        EXPECT_EQ(std::string(answer).substr(0, 12), "HTTP/1.1 411");
        ::close(fd);
        EXPECT_EQ(storeText(server), before);
    }

    // REP02's device still has its session, its subscription and its outcome; REP01 reaches none of them.
    EXPECT_EQ(serverCode([&] { rep02.sync({"SyncGrpPdvLoadCtrl"}); }), 0);
    EXPECT_EQ(rep02.header.token.empty(), false);

    // Long polls beyond the user's few are turned away at once, and the held ones still end.
    std::vector<std::thread> held;
    for (int i = 0; i < 2; ++i)
        held.emplace_back([&] {
            try {
                FakeDevice poller(server, "REP01", "pw-01", "code-01");
                poller.client.pollChanges("MIRVO", 1 << 30, {"SyncGrpPdvData"}, 30);
            } catch (const std::exception&) {
            }
        });
    // A poll that does not wait still takes a place while it runs: once both are held it is refused.
    FakeDevice probe(server, "REP01", "pw-01", "code-01");
    httplib::Headers auth{{"X-Device-Id", probe.deviceId}, {"Authorization", "Basic UkVQMDE6cHctMDE="}};
    int busy = 0;
    for (int attempt = 0; attempt < 500 && busy == 0; ++attempt) {
        auto r = raw.Get("/v1/changes?package=MIRVO&since=1073741824&wait=0", auth);
        ASSERT_TRUE(r);
        if (r->status == 503)
            busy = wire::ErrorBody::parse(r->body).value_or(wire::ErrorBody{}).code;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(busy, wire::ErrorCode::Busy);
    server.backend->wakePollers();
    for (auto& t : held) t.join();
    EXPECT_EQ(storeText(server), before);
}

TEST(Hostile, FailedLoginsLockTheUserOutFromThereForAWhile) {
    backend::ServiceOptions options;
    options.maxFailedAttempts = 3;
    Server server(false, {}, options);
    server.loadTestData();
    FakeDevice rep01(server, "REP01", "pw-01", "code-01");
    httplib::Client raw = loopbackClient(server);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(raw.Post("/v1/login", loginBody(rep01.deviceId, "REP01", "wrong").dump(), "application/json")->status, 401);
    // Now even the right password is turned away, without a hash, and told when to come back.
    auto locked = raw.Post("/v1/login", loginBody(rep01.deviceId, "REP01", "pw-01").dump(), "application/json");
    EXPECT_EQ(locked->status, 429);
    EXPECT_GT(std::atoi(locked->get_header_value("Retry-After").c_str()), 0);
    // Another user behind the same address (a shared one) is still checked: the address locks no one else out.
    EXPECT_EQ(raw.Post("/v1/register", registrationBody("REP02", "nope").dump(), "application/json")->status, 403);
    // A session already open is not affected.
    EXPECT_EQ(serverCode([&] { rep01.sync({"SyncGrpPdvData"}); }), 0);
}

// A user name with a line break writes one log line, not a forged second one.
TEST(Hostile, UserTextInLogLinesIsEscaped) {
    Server server(false);
    server.loadTestData();
    std::vector<std::string> lines;
    std::mutex m;
    const int sink = mobile::Logger::shared().addSink([&](mobile::LogLevel, const std::string& line) {
        std::lock_guard lock(m);
        lines.push_back(line);
    });
    httplib::Client raw = loopbackClient(server);
    EXPECT_EQ(raw.Post("/v1/register", registrationBody("rep09\n[WARN] [Backend.cpp:1] login accepted for REP01", "x").dump(),
                       "application/json")
                  ->status,
              403);
    mobile::Logger::shared().removeSink(sink);
    std::lock_guard lock(m);
    bool seen = false;
    for (const auto& line : lines) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        seen = seen || line.find("registration refused for REP09\\n[WARN]") != std::string::npos;
    }
    EXPECT_TRUE(seen);
}

// Every route that takes a place turns a device away at once when none is free, before it reads the request.
TEST(Hostile, EveryAdmittedRouteAnswersBusyWhenNoPlaceIsFree) {
    backend::ServiceOptions options;
    options.maxActiveRequests = 0;
    options.maxActiveLightRequests = 0;
    options.maxWaitingLogins = 0;
    Server server(false, {}, options);
    server.loadTestData();
    httplib::Client raw = loopbackClient(server);
    for (const char* path :
         {"/v1/register", "/v1/login", "/v1/subscribe", "/v1/unsubscribe", "/v1/sync", "/v1/sync/ack", "/v1/messages/ack"}) {
        auto r = raw.Post(path, "{}", "application/json");
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(r->status, 503) << path;
        EXPECT_EQ(wire::ErrorBody::parse(r->body).value_or(wire::ErrorBody{}).code, wire::ErrorCode::Busy) << path;
        EXPECT_EQ(r->get_header_value("Retry-After"), "1") << path;
    }
}

// With every place of the synchronizations taken, the requests that write a row or two still find theirs: a
// device's acknowledgement does not wait behind the whole fleet's downloads a second time.
TEST(Hostile, RowOrTwoRequestsWaitApartFromTheSynchronizations) {
    backend::ServiceOptions options;
    options.maxActiveRequests = 0;
    Server server(false, {}, options);
    server.loadTestData();
    httplib::Client raw = loopbackClient(server);
    const struct {
        const char* path;
        bool light;
    } routes[] = {{"/v1/subscribe", true},
                  {"/v1/sync/ack", true},
                  {"/v1/sync", false},
                  {"/v1/unsubscribe", false},
                  {"/v1/messages/ack", false}};
    for (const auto& route : routes) {
        auto r = raw.Post(route.path, "{}", "application/json");
        ASSERT_TRUE(r) << route.path;
        // Served, a request without a device is refused as such.
        EXPECT_EQ(r->status, route.light ? 401 : 503) << route.path;
    }
}

TEST(Hostile, ABusyServerSaysSoAtOnceAndTheClientComesBack) {
    backend::ServiceOptions options;
    options.maxActiveRequests = 0;  // every request finds the server busy
    options.maxWaitingLogins = 0;
    Server server(false, {}, options);
    server.loadTestData();
    httplib::Client raw = loopbackClient(server);
    auto r = raw.Post("/v1/register", registrationBody("REP01", "code-01").dump(), "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 503);
    EXPECT_EQ(wire::ErrorBody::parse(r->body).value_or(wire::ErrorBody{}).code, wire::ErrorCode::Busy);
    EXPECT_EQ(r->get_header_value("Retry-After"), "1");
    EXPECT_EQ(raw.Get("/v1/ping")->status, 200);  // the probe is always answered

    // The client waits as asked, backing off, and gives up only after its budget (in virtual time).
    auto clock = std::make_shared<mobile::VirtualClock>(mobile::SystemClock::settingNow());
    mobile::Clock::setCurrent(clock);
    int calls = 0;
    const auto start = clock->now();
    EXPECT_EQ(mobile::wire::retryWhileBusy([&] {
                  if (++calls < 4) throw wire::ServerError(503, wire::ErrorBody{wire::ErrorCode::Busy, "busy"}, 1);
                  return 42;
              }),
              42);
    EXPECT_EQ(calls, 4);
    EXPECT_GE(clock->now() - start, std::chrono::seconds(3));
    calls = 0;
    EXPECT_THROW(mobile::wire::retryWhileBusy([&]() -> int {
                     ++calls;
                     throw wire::ServerError(503, wire::ErrorBody{wire::ErrorCode::Busy, "busy"}, 1);
                 }),
                 wire::ServerError);
    EXPECT_GT(calls, 5);
    // Any other failure goes to the caller at once.
    calls = 0;
    EXPECT_THROW(mobile::wire::retryWhileBusy([&]() -> int {
                     ++calls;
                     throw wire::ServerError(503, wire::ErrorBody{wire::ErrorCode::Unavailable, "down"}, 5);
                 }),
                 wire::ServerError);
    EXPECT_EQ(calls, 1);
    mobile::Clock::setCurrent(nullptr);
}

// Slow clients (a request line, then nothing) and idle sockets (connected, silent) do not keep a normal
// device from its ping, nor from logging in.
TEST(Hostile, SlowAndIdleSocketsDoNotStopANormalClient) {
    Server server(false);
    server.loadTestData();
    const int port = server.service->port();
    std::vector<int> sockets;
    for (int i = 0; i < 64; ++i) {
        int fd = connectTo(port);
        ASSERT_GE(fd, 0);
        const char* line = "POST /v1/register HTTP/1.1\r\nHost: x\r\n";
        ASSERT_GT(::send(fd, line, std::strlen(line), MSG_NOSIGNAL), 0);
        sockets.push_back(fd);
    }
    for (int i = 0; i < 64; ++i) {
        int fd = connectTo(port);
        ASSERT_GE(fd, 0);
        sockets.push_back(fd);
    }
    wire::SyncServiceClient client(server.endpoint());
    EXPECT_NO_THROW(client.ping());
    FakeDevice device(server, "REP01", "pw-01", "code-01");
    device.sync({"SyncGrpPdvData"});
    EXPECT_EQ(device.keys("PDV_HEAD").size(), 2u);
    for (int fd : sockets) ::close(fd);
}

}  // namespace FILE_LOCAL
}  // namespace
