// Round trips of the protocol over HTTPS, and what the server does with requests it must refuse.
#include "BackendFixture.h"
#include "backend/DownloadStream.h"

using namespace backendtest;

namespace {
namespace FILE_LOCAL {

// Drives the wire client against a Server that each test builds and loads for itself, so rows,
// devices and sessions do not pass from one test to the next. Most calls go through
// SyncServiceClient or a FakeDevice; raw posts carry bodies the client would not build, and the
// last test calls the back end directly to see the stream's lines before they are parsed.
// Registration gives the device id that login needs, and a synchronization gives the token that is
// acknowledged. The tables of cases expect 0 where a call must succeed.
TEST(Protocol, RegisterLoginSubscribeAndSynchronize) {
    Server server;
    server.loadTestData();
    wire::SyncServiceClient client(server.endpoint(), server.trust());
    EXPECT_EQ(client.ping().protocol, wire::kProtocolVersion);

    wire::RegisterRequest reg;
    reg.user = "rep01";  // user names are not case-sensitive
    reg.activationCode.value = "code-01";
    auto registered = client.registerDevice(reg);
    // The answer gives the user in the server's own spelling: "rep01" was sent, "REP01" comes
    // back.
    EXPECT_EQ(registered.user, "REP01");
    EXPECT_EQ(registered.settings.get("custom2"), "10800");
    EXPECT_EQ(registered.settings.get("custom4"), "5.2");

    wire::LoginRequest login{registered.deviceId, "REP01", {"pw-01"}};
    auto session = client.login(login);
    EXPECT_FALSE(session.token.value.empty());
    EXPECT_GT(session.expiresIn, 0);
    EXPECT_EQ(client.settings().get("custom4"), "5.2");

    auto sub = client.subscribe("MIRVO");
    EXPECT_FALSE(sub.remoteId.empty());
    EXPECT_EQ(client.subscribe("MIRVO").remoteId, sub.remoteId);  // subscribing again keeps the id
    EXPECT_NE(std::find(sub.groups.begin(), sub.groups.end(), "SyncGrpPdvData"), sub.groups.end());
    // The place counts here, not only the presence: initialSync must close the list.
    EXPECT_EQ(sub.groups.back(), "initialSync");

    // The initial synchronization asks for two key ranges and downloads the user's rows.
    struct Keep : wire::SyncStreamHandler {
        void onHeader(const wire::SyncHeader& h) override { header = h; }
        // Rows may come in several chunks, so they are appended. Deleted keys in a chunk are not
        // kept, so rows holds upserts only.
        void onRows(const wire::RowChunk& c) override {
            for (const auto& r : c.upserts) rows.push_back(r);
        }
        void onEnd(const wire::SyncEnd& e) override { end = e; }
        wire::SyncHeader header;
        std::vector<json> rows;
        wire::SyncEnd end;
    } keep;
    wire::SyncRequest request;
    request.package = "MIRVO";
    request.groups = {"SyncGrpPdvData", "system"};
    request.personalization = {{"PK_USERID", "REP01"}};
    // One entry for each range wanted; the header must answer with as many ranges.
    request.keyRequests = {{1}, {2}};
    auto end = client.synchronize(request, keep);
    // The token comes twice, in the header and at the end, and the one at the end is acknowledged
    // below, so the two must agree.
    EXPECT_EQ(end.token, keep.header.token);
    ASSERT_EQ(keep.header.keyRanges.size(), 2u);
    for (const auto& range : keep.header.keyRanges) {
        EXPECT_EQ(range.remoteId, sub.remoteId);
        // Both ends belong to the range, hence the + 1: ids 1 to 100000 are 100000 ids.
        EXPECT_EQ(range.lastId - range.firstId + 1, 100000);
        // Nothing of a new range is used yet, so the next id to give out is its first.
        EXPECT_EQ(range.nextId, range.firstId);
    }
    // If the first range ended at 100000, the second could start at 100001 at the earliest.
    EXPECT_GT(keep.header.keyRanges[1].firstId, keep.header.keyRanges[0].lastId);
    // A1, A2 and the address of A1: decimals as their exact text.
    ASSERT_EQ(keep.rows.size(), 3u);
    // Compared as strings, since a number would lose the closing zero of 1234.50 and might write
    // the small one with an exponent.
    EXPECT_EQ(keep.rows[0].at("AMOUNT"), "1234.50");
    EXPECT_EQ(keep.rows[1].at("AMOUNT"), "0.00000001");
    EXPECT_EQ(keep.rows[2].at("ADDR_ID"), 1);
    EXPECT_EQ(end.upserts, 3);

    client.acknowledge("MIRVO", end.token);
    // The handler appends, so the three rows of the first run must go before the second can show
    // that it brought none.
    keep.rows.clear();
    request.keyRequests.clear();
    client.synchronize(request, keep);
    EXPECT_TRUE(keep.rows.empty());

    client.logout();
    // The old token is put back by hand, so the 401 shows that the server ended the session and
    // not merely that the client forgot it.
    client.setSession(registered.deviceId, session.token);
    EXPECT_EQ(serverCode([&] { client.settings(); }), 401);
}

TEST(Protocol, KeyRangesNeverOverlapBetweenDevices) {
    Server server;
    server.loadTestData();
    FakeDevice a(server, "REP01", "pw-01", "code-01");
    FakeDevice b(server, "REP02", "pw-02", "code-02");
    // Both devices ask for the same two key requests, so the server must keep the ranges apart by
    // itself.
    auto ask = [](wire::SyncRequest& r) { r.keyRequests = {{1}, {2}}; };
    auto ra = a.sync({"initialSync"}, {}, ask).keyRanges;
    auto rb = b.sync({"initialSync"}, {}, ask).keyRanges;
    std::vector<std::pair<std::int64_t, std::int64_t>> all;
    for (const auto& r : ra) all.emplace_back(r.firstId, r.lastId);
    for (const auto& r : rb) all.emplace_back(r.firstId, r.lastId);
    // Once sorted by first id, comparing neighbours is enough. 1-100 followed by 101-200 passes;
    // 1-100 followed by 100-199 fails, because 100 is not greater than 100.
    std::sort(all.begin(), all.end());
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_GT(all[i].first, all[i - 1].second);
}

TEST(Protocol, RefusedRegistrationAndLogin) {
    Server server;
    server.loadTestData();
    wire::SyncServiceClient client(server.endpoint(), server.trust());
    // Used for both tables: code is an activation code for registrations and a password for
    // logins.
    struct Case {
        const char* user;
        const char* code;
        int expected;
    };
    // The good row stands last: code-01 has by then been tried for NOBODY and REP02, so its
    // success also shows that a refused attempt does not use the code up. The refusals share one
    // error code, whether the user or the code was wrong.
    const Case registrations[] = {
        {"REP01", "wrong", wire::ErrorCode::RegistrationRefused},
        {"NOBODY", "code-01", wire::ErrorCode::RegistrationRefused},
        {"REP01", "", wire::ErrorCode::RegistrationRefused},
        {"REP02", "code-01", wire::ErrorCode::RegistrationRefused},  // another user's code
        {"REP01", "code-01", 0},
    };
    std::string deviceId;
    for (const auto& c : registrations) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.code);
        wire::RegisterRequest r;
        r.user = c.user;
        r.activationCode.value = c.code;
        // deviceId is set only when registerDevice returns, so after the loop it holds the id from
        // the good row, which the logins below need.
        EXPECT_EQ(serverCode([&] { deviceId = client.registerDevice(r).deviceId; }), c.expected);
    }
    // The three refusals get the same 401, and the last row must still succeed after them with the
    // same device.
    const Case logins[] = {{"REP01", "bad", 401}, {"REP09", "pw-01", 401}, {"REP02", "pw-01", 401}, {"REP01", "pw-01", 0}};
    for (const auto& c : logins) {
        SCOPED_TRACE(c.user);
        EXPECT_EQ(serverCode([&] { client.login({deviceId, c.user, {c.code}}); }), c.expected);
    }
    // A device the server does not know must register again.
    EXPECT_EQ(serverCode([&] { client.login({"0123456789abcdef", "REP01", {"pw-01"}}); }), wire::ErrorCode::RegistrationRefused);
}

TEST(Protocol, PasswordWithEveryRequestWorksWithoutSession) {
    Server server;
    server.loadTestData();
    FakeDevice first(server, "REP01", "pw-01", "code-01");
    // This client never logs in; it borrows the device id that the first one registered.
    wire::SyncServiceClient client(server.endpoint(), server.trust());
    client.setPasswordAuth(first.deviceId, "REP01", {"pw-01"});
    EXPECT_EQ(client.settings().get("custom2"), "10800");
    // The right password was accepted just before, and that must not carry over to a request with
    // a wrong one.
    client.setPasswordAuth(first.deviceId, "REP01", {"nope"});
    EXPECT_EQ(serverCode([&] { client.settings(); }), 401);
}

// What the device's database would hold of the server's data, to see that a refused request changed nothing.
std::string snapshot(Server& server) {
    std::string out;
    // The rows of these three entities are joined in the order the back end gives them, so two
    // snapshots are equal only if content and order are.
    for (const char* e : {"PDV_HEAD", "PDV_ADDRESS", "FRENTE_VENTAS_CUST"})
        for (const auto& r : server.backend->rows("MIRVO", e)) out += r.dump();
    return out;
}

TEST(Protocol, MalformedOrHostileRequestsAreRefusedAndChangeNothing) {
    Server server;
    server.loadTestData();
    FakeDevice device(server, "REP01", "pw-01", "code-01");
    device.sync({"SyncGrpPdvData"});
    const std::string before = snapshot(server);
    // A valid change travels with each bad request. If the server replayed uploads before checking
    // the rest, A1 would be named "Changed" and the snapshot would differ.
    const auto update = record(1, "PDV_HEAD", "update", {{"PDV_KEY", "A1"}, {"NAME", "Changed"}});

    // Each tweak spoils one thing in a request that is otherwise good, so the expected code
    // belongs to that one thing.
    struct Case {
        const char* why;
        std::function<void(wire::SyncRequest&)> tweak;
        int expected;
    };
    const Case cases[] = {
        {"unknown group", [](wire::SyncRequest& r) { r.groups = {"SyncGrpNope"}; }, 400},
        {"SQL in a group name", [](wire::SyncRequest& r) { r.groups = {"x'; DROP TABLE users; --"}; }, 400},
        {"group differing in case", [](wire::SyncRequest& r) { r.groups = {"syncgrppdvdata"}; }, 400},
        {"no group", [](wire::SyncRequest& r) { r.groups.clear(); }, 400},
        {"unknown package", [](wire::SyncRequest& r) { r.package = "NOPE"; }, 404},
        {"parameters of an unknown entity",
         [](wire::SyncRequest& r) {
             // The entity name tries to close a quoted identifier and add a condition. It must be
             // looked up as a name, and as it matches no entity the answer is 400.
             r.syncParameters = {{"PDV_HEAD\" OR 1=1 --", {{"SyncpUserid", "REP01"}}}};
         },
         400},
        {"unknown parameter (a column name)",
         [](wire::SyncRequest& r) {
             r.syncParameters = {{"PDV_HEAD", {{"NAME", "x"}}}};
         },
         400},
        {"another user's rows",
         [](wire::SyncRequest& r) {
             // The parameter itself is known here and only its value is not allowed, hence 403 and
             // not 400.
             r.syncParameters = {{"PDV_HEAD", {{"SyncpUserid", "REP02"}}}};
         },
         403},
        {"another user's personalization",
         [](wire::SyncRequest& r) {
             r.personalization = {{"PK_USERID", "REP02"}};
         },
         403},
        {"password among personalization keys",
         [](wire::SyncRequest& r) {
             // The password is the right one, yet the key is refused whatever its value.
             r.personalization = {{"password", "pw-01"}};
         },
         400},
        {"unknown group for server-initiated sync",
         [](wire::SyncRequest& r) {
             // Group names are checked in this list as well as in groups, which stays valid in
             // this case.
             r.sisSubscriptions = {{"Nope", true, 5, "", ""}};
         },
         400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The tweak overwrites what sync filled in from its arguments, so the valid group given
        // here gives way to the case's own.
        EXPECT_EQ(serverCode([&] { device.sync({"SyncGrpPdvData"}, {update}, c.tweak); }), c.expected);
        // The upload that came with it was not replayed.
        EXPECT_EQ(snapshot(server), before);
    }

    // Bodies that are not the protocol's.
    mobile::net::HttpClient raw(server.endpoint(), server.trust());
    auto auth = mobile::net::HeaderList{{"X-Device-Id", device.deviceId}};
    // In turn: no JSON at all, an array in place of an object, an object without the members of a
    // registration, and a member of the wrong type. Registration needs no credentials, so the 400
    // comes from the body.
    for (const char* body : {"not json", "[1,2]", "{\"package\":\"MIRVO\"}", "{\"package\":1,\"groups\":[]}"}) {
        SCOPED_TRACE(body);
        auto r = raw.post("/v1/register", body, "application/json");
        EXPECT_EQ(r.status, 400);
        EXPECT_TRUE(wire::ErrorBody::parse(r.body));
    }
    // The brackets are balanced, so only the depth is unusual. A parser that calls itself for each
    // of the 100000 levels could run out of stack; the server must answer and go on serving.
    const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_EQ(raw.post("/v1/register", deep, "application/json").status, 400);
    // The body lacks its members too, so 401 in place of 400 shows that credentials are checked
    // first.
    EXPECT_EQ(raw.post("/v1/sync", "{}", "application/json").status, 401);  // no credentials
    EXPECT_EQ(
        raw.post("/v1/sync", "{}", "application/json", {{"X-Device-Id", device.deviceId}, {"Authorization", "Bearer forged"}})
            .status,
        401);
    EXPECT_EQ(
        raw.post("/v1/admin/users", "{\"user\":\"x\",\"password\":\"y\",\"activationCode\":\"z\"}", "application/json").status,
        403);

    // Still serving, with the same data, and the refused filter was not kept.
    EXPECT_EQ(snapshot(server), before);
    device.sync({"SyncGrpPdvData"});
    // Keys are compared as JSON text, so a string key has its quotes inside.
    EXPECT_EQ(device.keys("PDV_HEAD"), (std::vector<std::string>{"\"A1\"", "\"A2\""}));
}

TEST(Protocol, UnavailableServerSaysWhenToTryAgain) {
    Server server;
    server.loadTestData();
    FakeDevice device(server, "REP01", "pw-01", "code-01");
    server.backend->setAvailable(false, 7);
    try {
        device.sync({"SyncGrpPdvData"});
        // Reached only when no error was thrown; without it the test would pass, as the checks
        // stand in the catch block.
        ADD_FAILURE() << "served";
    } catch (const wire::ServerError& e) {
        EXPECT_EQ(e.httpStatus(), 503);
        EXPECT_EQ(e.retryAfterSeconds(), 7);
    }
    server.backend->setAvailable(true);
    EXPECT_NO_THROW(device.sync({"SyncGrpPdvData"}));
}

// The stand-in writes rows frames straight from its store: each line must be the very text the JSON library writes
// for the frame it stands for, whatever the texts hold, for rows and for deleted keys alike.
TEST(Protocol, RowsFramesAreTheTextOfTheirJsonObjects) {
    Server server;
    server.loadTestData();
    // Quotes and slashes, control characters with short escapes and without, text of several bytes
    // a character, and an empty name. The third needs its length of 12, since a plain literal
    // would end at the zero byte.
    const std::vector<std::string> names{"comillas \" y barra \\ /", "\n\t\r\b\f", std::string("nulo \0 y \x01\x1f\x7f", 12),
                                         "ñandú € \xF0\x9D\x84\x9E", ""};
    std::vector<json> rows;
    for (std::size_t i = 0; i < names.size(); ++i)
        rows.push_back({{"PDV_KEY", "T" + std::to_string(i)}, {"USERID", "REP01"}, {"NAME", names[i]}, {"AMOUNT", nullptr}});
    server.backend->upsertRows("MIRVO", "PDV_HEAD", rows);

    wire::RegisterRequest reg;
    reg.user = "REP01";
    reg.activationCode.value = "code-01";
    const std::string device = server.backend->registerDevice(reg).deviceId;
    // The caller made from the login's token takes the place of the request headers in the direct
    // calls below.
    auto caller = server.backend->authenticateToken(device, server.backend->login({device, "REP01", {"pw-01"}}).token.value);
    server.backend->subscribe(caller, "MIRVO");
    wire::SyncRequest request;
    request.package = "MIRVO";
    request.groups = {"SyncGrpPdvData"};
    request.reset = true;
    // The request is captured by reference, so the change of reset further down reaches the second
    // call.
    auto download = [&] {
        std::vector<json> upserts, deletes;
        std::string token;
        auto stream = server.backend->synchronize(caller, request);
        token = stream->token();
        std::string line;
        while (stream->next(line)) {
            const json frame = json::parse(line);
            // Parsing a line and writing it again gives the library's own text. This is checked
            // for each frame, before those that are not rows are skipped.
            EXPECT_EQ(frame.dump() + "\n", line);
            if (frame.at("type") != "rows") continue;
            for (const auto& r : frame.at("upserts")) upserts.push_back(r);
            for (const auto& k : frame.at("deletes")) deletes.push_back(k);
        }
        // Acknowledged so that the second download starts after this one and brings only the
        // deletions.
        server.backend->acknowledge(caller, {"MIRVO", token});
        return std::pair{upserts, deletes};
    };
    const auto [upserts, none] = download();
    // The test data's own rows come down as well, so only keys that begin with T are taken. They
    // must arrive as T0 to T4, in the order of names.
    std::vector<std::string> got;
    for (const auto& r : upserts)
        if (r.at("PDV_KEY").get<std::string>().front() == 'T') got.push_back(r.at("NAME").get<std::string>());
    EXPECT_EQ(got, names);
    EXPECT_TRUE(none.empty());

    server.backend->deleteRows("MIRVO", "PDV_HEAD", {{{"PDV_KEY", "T0"}}, {{"PDV_KEY", "T1"}}});
    request.reset = false;
    const auto [changed, deleted] = download();
    EXPECT_TRUE(changed.empty());
    // A deleted row is sent as its key alone, without the other columns.
    EXPECT_EQ(deleted, (std::vector<json>{{{"PDV_KEY", "T0"}}, {{"PDV_KEY", "T1"}}}));
}

}  // namespace FILE_LOCAL
}  // namespace
