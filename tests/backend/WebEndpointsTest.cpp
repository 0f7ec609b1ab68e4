// The web front end of the stand-in: what each servlet and page receives and answers, credentials checked
// against the back end's users and accepted only over TLS, and the deduplication service's scripted answers.
#include "RawClient.h"
#include "backend/Backend.h"
#include "backend/HttpService.h"
#include "backend/web/WebEndpoints.h"
#include "mobile/net/HttpLib.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace {
namespace FILE_LOCAL {

using backend::WebEndpoints;
using nlohmann::json;

// Registered in lower case on purpose of use: the forms sign in as USR1, and the tests expect the
// records to say USR1 even when the Basic header carries usr1. Changing the case here changes what
// those checks cover.
const std::string kUser = "usr1";
// Every character a form must encode, and a few it must not touch.
const std::string kPassword = "p&s=w +%/?#\xc3\xb1";

// Encodes byte by byte as an HTML form does: letters, digits and four marks stay, a space becomes
// a plus, and the rest become a percent sign with two upper-case hex digits. "P&1 <b>" gives
// P%261+%3Cb%3E.
std::string formEncode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned. The password ends in the UTF-8 bytes C3 B1, which as a signed
    // char would be negative, undefined for isalnum and a negative index into hex.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_')
            out += static_cast<char>(c);
        else if (c == ' ')
            out += '+';
        else {
            out += '%';
            // The high four bits pick the first digit and the low four the second: C3 shifted by 4
            // is 12, so C, and C3 masked with 15 is 3, giving %C3.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string basic(const std::string& user, const std::string& password) {
    return backendtest::basicAuthorization(user, password);
}

// A whole server in one object: a back end with one user on a temporary directory, the web
// endpoints on top of it, and the HTTP service that carries their routes. The constructor returns
// with the service started, so a test can connect at once.
class StandIn {
public:
    // Pass false for a service without TLS, as the plain HTTP test does. The same admin token goes
    // to the service and to the endpoints, and the admin test must send that exact text in
    // X-Admin-Token.
    explicit StandIn(bool tls = true) {
        backend::BackendConfig config = testsupport::testBackendConfig(tmp_.path() / "server");
        backend = std::make_unique<backend::Backend>(config);
        backend->addUser(kUser, kPassword, "code");
        backend::ServiceOptions options;
        options.tls = tls;
        options.adminToken = "admin-token";
        web = std::make_unique<WebEndpoints>(*backend, options.adminToken);
        service = std::make_unique<backend::HttpService>(*backend, options);
        // The routes are handed over before the service starts, so the first request already finds
        // them. The lambda captures this, so it is usable only while this object lives.
        service->addRoutes([this](httplib::Server& s) { web->install(s); });
        service->start();
    }
    // Stops the service in the destructor body, while the endpoints and the back end still exist;
    // the members are destroyed only after the body ends.
    ~StandIn() { service->stop(); }

    // Makes a new client on each call, owned by the caller, so cases do not share a connection
    // unless a test keeps one. Over TLS it has to be given the service's own CA file, or verifying
    // the server's certificate would fail.
    std::unique_ptr<httplib::Client> client() const {
        auto c = std::make_unique<httplib::Client>(service->url());
        if (service->tls()) c->set_ca_cert_path(service->caFile().string());
        c->set_connection_timeout(10);
        c->set_read_timeout(10);
        c->set_url_encode(false);  // targets are sent exactly as written
        return c;
    }

    // The declaration order matters, since members are destroyed in reverse: the service goes
    // first, then the endpoints its routes belong to, then the back end that both were built from.
    std::unique_ptr<backend::Backend> backend;
    std::unique_ptr<WebEndpoints> web;
    std::unique_ptr<backend::HttpService> service;

private:
    testsupport::TempDir tmp_;
};

const char* const kForm = "application/x-www-form-urlencoded";

// Looks for the field's element with exactly this value, from the id up to the less-than sign that
// follows, so P1 does not match P12 and an empty value matches only an empty element. The value
// must be given as the page writes it, already HTML-escaped.
bool shows(const std::string& html, const std::string& field, const std::string& value) {
    return html.find("id=\"campo-" + field + "\">" + value + "<") != std::string::npos;
}

// One server is started for the whole suite and shared by its tests, which avoids a start per
// test. The price is shared state: what SetUp does not reset, such as team leader grants, is not
// undone between tests.
class WebEndpointsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new StandIn(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        // Several tests compare exact counts of recorded requests and deduplication bodies, so
        // they need to start from empty records and not from a script left by the test before.
        server->web->clearReceived();
        server->web->scriptDeduplication({});
    }
    static StandIn* server;
};

StandIn* WebEndpointsTest::server = nullptr;

TEST_F(WebEndpointsTest, SignInServletListsTheFieldsOfEachActionAndChecksThePassword) {
    for (const std::string action : {"loginTablet", "loginIDB", "accesoComun"}) {
        SCOPED_TRACE(action);
        // SetUp runs once per test, not per action, so the record is cleared here too; otherwise
        // the check for exactly one request would fail on the second action.
        server->web->clearReceived();
        // The point of sale travels here as pdv, and loginIDB is expected to succeed without a
        // grant for it. The next test sends idpdv instead, and there the team leader decides.
        const std::string body = "userid=" + formEncode("USR1") + "&password=" + formEncode(kPassword) + "&appAction=" + action +
                                 "&from=nui/visitas.html&pdv=" + formEncode("P&1 <b>");
        auto res = server->client()->Post(WebEndpoints::kLdapServlet, body, kForm);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_TRUE(shows(res->body, "appAction", action)) << res->body;
        EXPECT_TRUE(shows(res->body, "password", "ok"));
        EXPECT_TRUE(shows(res->body, "from", "nui/visitas.html"));
        EXPECT_TRUE(shows(res->body, "pdv", "P&amp;1 &lt;b&gt;")) << "values are shown escaped";
        EXPECT_NE(res->body.find("id=\"usuario\">USR1<"), std::string::npos);
        const auto got = server->web->received();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].user, "USR1");
        EXPECT_EQ(got[0].fields.at("password"), "ok") << "the password itself is never kept";
        EXPECT_TRUE(got[0].tls);
    }
}

// The credentials are right in both cases, so the 403 is about the point of sale and not the
// sign-in. The second one does have a team leader, OTRO, which shows that having some leader is
// not enough: it must be the user who signs in.
TEST_F(WebEndpointsTest, TheInstalledBaseOrderFormIsTheTeamLeadersOfAPointOfSale) {
    testsupport::grantTeamLeader(*server->backend, "USR1", {"4000000001"});
    testsupport::grantTeamLeader(*server->backend, "OTRO", {"4000000002"});
    struct Case {
        const char* pdv;
        int status;
    };
    for (const Case& c : {Case{"4000000001", 200}, Case{"4000000002", 403}}) {
        SCOPED_TRACE(c.pdv);
        const std::string body =
            "userid=USR1&password=" + formEncode(kPassword) + "&appAction=loginIDB&idpdv=" + c.pdv + "&motivo=AMP";
        auto res = server->client()->Post(WebEndpoints::kLdapServlet, body, kForm);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
    }
}

// A bad user or password gives 401, and a missing or unknown action gives 400 even with the right
// password. Either way the request is recorded without a user, and only the 401 cases keep a
// password field, holding the word wrong.
TEST_F(WebEndpointsTest, SignInRefusals) {
    struct Case {
        const char* name;
        std::string body;
        int status;
        const char* password;  // what the record keeps, or "" when it keeps no field
    };
    // Two cases depend on how kPassword is spelled. The text p&s=w is its beginning, so a match on
    // a prefix would let it in. Sent unencoded, the password stops at its first ampersand and
    // arrives as just p, while appAction is still read, hence 401 and not 400.
    const Case cases[] = {
        {"wrong password", "userid=USR1&password=" + formEncode("p&s=w") + "&appAction=loginTablet", 401, "wrong"},
        {"password not encoded", "userid=USR1&password=" + kPassword + "&appAction=loginTablet", 401, "wrong"},
        {"unknown user", "userid=NADIE&password=" + formEncode(kPassword) + "&appAction=loginTablet", 401, "wrong"},
        {"unknown action", "userid=USR1&password=" + formEncode(kPassword) + "&appAction=borrarTodo", 400, ""},
        {"no action", "userid=USR1&password=" + formEncode(kPassword), 400, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->web->clearReceived();
        auto res = server->client()->Post(WebEndpoints::kLdapServlet, c.body, kForm);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        const auto got = server->web->received();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_TRUE(got[0].user.empty());
        if (*c.password)
            EXPECT_EQ(got[0].fields.at("password"), c.password);
        else
            EXPECT_EQ(got[0].fields.count("password"), 0u);
        EXPECT_EQ(res->body.find(kPassword), std::string::npos);
    }
}

// This servlet reads user and pwd where the sign-in servlet reads userid and password. The empty
// orgventa must still be listed, as a field with no text, rather than dropped.
TEST_F(WebEndpointsTest, SalesReportServletTakesItsOwnFieldNames) {
    const std::string body =
        "accion=informeventas&codigo=C1&orgventa=&user=USR1&pwd=" + formEncode(kPassword) + "&sincrouser=SYNC";
    auto res = server->client()->Post(WebEndpoints::kReportServlet, body, kForm);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_TRUE(shows(res->body, "accion", "informeventas"));
    EXPECT_TRUE(shows(res->body, "orgventa", ""));
    EXPECT_TRUE(shows(res->body, "pwd", "ok"));
    EXPECT_TRUE(shows(res->body, "sincrouser", "SYNC"));
}

TEST_F(WebEndpointsTest, UI5PagesChallengeThenListTheirQuery) {
    for (const std::string& page : {WebEndpoints::kWorkflowPage, WebEndpoints::kSegmentationPage}) {
        SCOPED_TRACE(page);
        // The value "S Y+N" is sent as S+Y%2BN and must come back unchanged, so the page has to
        // read a plus as a space and %2B as a plus. It works because the client sends the target
        // without encoding it again.
        const std::string target = page + "?sap-client=002&appType=JOQ&user=USR1&sincrouser=" + formEncode("S Y+N") + "&pdv=P1";
        auto client = server->client();
        auto none = client->Get(target);
        ASSERT_TRUE(none);
        EXPECT_EQ(none->status, 401);
        // A result of 0 from rfind with start 0 means the header begins with this text, so further
        // parameters after the realm are allowed.
        EXPECT_EQ(none->get_header_value("WWW-Authenticate").rfind("Basic realm=\"rozeduzura\"", 0), 0u);
        auto wrong = client->Get(target, {{"Authorization", basic(kUser, "mala")}});
        ASSERT_TRUE(wrong);
        EXPECT_EQ(wrong->status, 401);
        auto right = client->Get(target, {{"Authorization", basic(kUser, kPassword)}});
        ASSERT_TRUE(right);
        EXPECT_EQ(right->status, 200);
        EXPECT_TRUE(shows(right->body, "sap-client", "002"));
        EXPECT_TRUE(shows(right->body, "sincrouser", "S Y+N"));
        EXPECT_TRUE(shows(right->body, "pdv", "P1"));
        // Takes the latest record, because the same target was already requested twice with
        // refused credentials.
        EXPECT_EQ(server->web->received().back().user, "USR1");
    }
}

TEST_F(WebEndpointsTest, DeduplicationAnswersAsScripted) {
    // Without these grants the merge case would be refused, since the user must lead all the
    // points of sale in the body.
    testsupport::grantTeamLeader(*server->backend, "USR1", {"P1", "P2", "P3"});
    const std::string target = WebEndpoints::kDeduplication + "?action=deduplicar";
    const std::string body = R"({"pdvs":["P1","P2","P3"]})";
    struct Case {
        const char* name;
        WebEndpoints::DedupScript script;
        int status;
        std::string expected;  // exact body, or a JSON text compared as JSON
        bool json;
    };
    // Merge keeps the first key sent as maestro and lists the rest, so P1, P2, P3 gives maestro P1
    // with P2 and P3. The server error pairs status 500 with a body that still says S. Cases with
    // the flag false are compared byte for byte, because there the exact text, or its absence, is
    // the point.
    const Case cases[] = {
        {"merge",
         {WebEndpoints::DedupAnswer::Merge, "Hecho.", {}},
         200,
         R"({"resultCode":"S","resultMessage":"Hecho.","maestro":"P1","pdvs":["P2","P3"]})",
         true},
        {"refuse",
         {WebEndpoints::DedupAnswer::Refuse, "Ya deduplicado", {}},
         200,
         R"({"resultCode":"E","resultMessage":"Ya deduplicado"})",
         true},
        {"server error", {WebEndpoints::DedupAnswer::ServerError, {}, {}}, 500, R"({"resultCode":"S","maestro":"P1"})", true},
        {"empty", {WebEndpoints::DedupAnswer::Empty, {}, {}}, 200, "", false},
        {"not json", {WebEndpoints::DedupAnswer::NotJson, {}, {}}, 200, "<html><body>Error interno</body></html>", false},
        {"raw",
         {WebEndpoints::DedupAnswer::Raw, {}, R"({"resultCode":"S","pdvs":["Z9"]})"},
         200,
         R"({"resultCode":"S","pdvs":["Z9"]})",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->web->scriptDeduplication(c.script);
        auto res = server->client()->Post(target, {{"Authorization", basic(kUser, kPassword)}}, body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        if (c.json)
            EXPECT_EQ(json::parse(res->body), json::parse(c.expected));
        else
            EXPECT_EQ(res->body, c.expected);
    }
    // Setting a new script does not clear the bodies, so after the loop there is one for each
    // case, the oldest first and kept exactly as sent.
    EXPECT_EQ(server->web->deduplicationBodies().size(), std::size(cases));
    EXPECT_EQ(server->web->deduplicationBodies().front(), body);
}

// Each case breaks one thing in a request that is otherwise valid. Whatever the status, the answer
// is still JSON with resultCode E, so a caller can read it like a scripted refusal.
TEST_F(WebEndpointsTest, DeduplicationRefusesBadRequests) {
    const std::string good = R"({"pdvs":["P1","P2"]})";
    struct Case {
        const char* name;
        std::string target;
        std::string auth;
        std::string body;
        int status;
    };
    const std::string target = WebEndpoints::kDeduplication + "?action=deduplicar";
    // The body is checked strictly: keys must be texts, and one extra member such as x is enough
    // for a 400 even when pdvs is well formed.
    const Case cases[] = {
        {"no credentials", target, "", good, 401},
        {"wrong password", target, basic(kUser, "mala"), good, 401},
        {"no action", WebEndpoints::kDeduplication, basic(kUser, kPassword), good, 400},
        {"other action", WebEndpoints::kDeduplication + "?action=borrar", basic(kUser, kPassword), good, 400},
        {"not json", target, basic(kUser, kPassword), "pdvs=P1", 400},
        {"keys not texts", target, basic(kUser, kPassword), R"({"pdvs":[1,2]})", 400},
        {"other fields", target, basic(kUser, kPassword), R"({"pdvs":["P1"],"x":1})", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        httplib::Headers headers;
        // An empty auth means no header at all, which is a different request from one with an
        // empty Authorization value.
        if (!c.auth.empty()) headers.emplace("Authorization", c.auth);
        auto res = server->client()->Post(c.target, headers, c.body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        EXPECT_EQ(json::parse(res->body).value("resultCode", ""), "E");
    }
    EXPECT_TRUE(server->web->deduplicationBodies().empty()) << "refused requests reach no answer script";
}

// The first post has no token and must get 403; the second has it but names an unknown answer and
// gets 400. Only the third sets the script, and the deduplication call after it must return its
// message, proving that the admin route and the service share one script.
TEST_F(WebEndpointsTest, AdminApiScriptsTheAnswerOnlyWithTheToken) {
    auto client = server->client();
    auto refused = client->Post("/v1/admin/web/deduplication", R"({"answer":"refuse"})", "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    auto unknown = client->Post("/v1/admin/web/deduplication", {{"X-Admin-Token", "admin-token"}}, R"({"answer":"maybe"})",
                                "application/json");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 400);
    auto ok = client->Post("/v1/admin/web/deduplication", {{"X-Admin-Token", "admin-token"}},
                           R"({"answer":"refuse","message":"No"})", "application/json");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    auto res = client->Post(WebEndpoints::kDeduplication + "?action=deduplicar", {{"Authorization", basic(kUser, kPassword)}},
                            R"({"pdvs":["P1","P2"]})", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(json::parse(res->body), json::parse(R"({"resultCode":"E","resultMessage":"No"})"));
}

// A flood of large posts leaves behind only the latest few requests, each cut short: the server does not grow
// with what it is sent.
TEST_F(WebEndpointsTest, WhatRequestsLeaveBehindIsBounded) {
    const std::string big(32 << 10, 'x');
    const std::string note(4000, 'x');  // form bodies are capped at 8 KB by the HTTP library
    // Goes 20 rounds past the limit so that old entries have to be dropped. Each round sends a
    // form and a deduplication request, so the request record is pushed over its limit about twice
    // as fast as the list of bodies.
    for (std::size_t i = 0; i < WebEndpoints::kKeptRequests + 20; ++i) {
        std::string body = "userid=" + formEncode("USR1") + "&password=" + formEncode(kPassword) +
                           "&appAction=loginTablet&n=" + std::to_string(i) + "&note=" + note;
        // With userid, password, appAction, n and note this makes 65 fields, while the body stays
        // near 4.5 KB, under the library's cap, so the sign-in still succeeds.
        for (int f = 0; f < 60; ++f) body += "&f" + std::to_string(f) + "=v";
        ASSERT_EQ(server->client()->Post(WebEndpoints::kLdapServlet, body, kForm)->status, 200);
        auto dedup = server->client()->Post(WebEndpoints::kDeduplication + "?action=deduplicar",
                                            {{"Authorization", basic(kUser, kPassword)}}, "{\"pdvs\":[\"" + big + "\",\"P2\"]}",
                                            "application/json");
        // Only an answer is required, not a status: no test grants the 32 KB key to this user. The
        // body must be kept all the same, as the count of bodies below expects.
        ASSERT_TRUE(dedup);
    }
    const auto got = server->web->received();
    ASSERT_EQ(got.size(), WebEndpoints::kKeptRequests);
    for (const auto& r : got) {
        EXPECT_LE(r.fields.size(), WebEndpoints::kKeptFields);
        for (const auto& [name, value] : r.fields) EXPECT_LE(value.size(), WebEndpoints::kKeptFieldBytes);
    }
    const auto bodies = server->web->deduplicationBodies();
    EXPECT_EQ(bodies.size(), WebEndpoints::kKeptRequests);
    for (const auto& b : bodies) EXPECT_LE(b.size(), WebEndpoints::kKeptBodyBytes);
}

// Uses its own server without TLS instead of the shared one. The user and password are right in
// all three requests, so each 403 comes from the transport. The requests are still recorded, in
// the order sent, but with no user.
TEST(WebEndpointsPlain, CredentialsOverPlainHttpAreRefusedUnread) {
    StandIn plain(false);
    auto client = plain.client();
    auto form = client->Post(WebEndpoints::kLdapServlet,
                             "userid=USR1&password=" + formEncode(kPassword) + "&appAction=loginTablet", kForm);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->status, 403);
    auto page = client->Get(WebEndpoints::kWorkflowPage, {{"Authorization", basic(kUser, kPassword)}});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 403);
    auto dedup = client->Post(WebEndpoints::kDeduplication + "?action=deduplicar", {{"Authorization", basic(kUser, kPassword)}},
                              R"({"pdvs":["P1","P2"]})", "application/json");
    ASSERT_TRUE(dedup);
    EXPECT_EQ(dedup->status, 403);
    const auto got = plain.web->received();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got[0].fields.empty()) << "nothing of a form sent in clear is kept";
    for (const auto& r : got) EXPECT_TRUE(r.user.empty());
}

// The merge is only for the team leader of every chosen point of sale.
TEST_F(WebEndpointsTest, DeduplicationRefusesAUserWhoIsNotTeamLeaderOfEveryKey) {
    testsupport::grantTeamLeader(*server->backend, "USR1", {"P1", "P2"});
    // With a merge scripted, an E can only come from the team leader check and not from the
    // script.
    server->web->scriptDeduplication({WebEndpoints::DedupAnswer::Merge, "Hecho.", {}});
    const std::string target = WebEndpoints::kDeduplication + "?action=deduplicar";
    auto res = server->client()->Post(target, {{"Authorization", basic(kUser, kPassword)}}, R"({"pdvs":["P1","P2","P7"]})",
                                      "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(json::parse(res->body),
              json::parse(R"({"resultCode":"E","resultMessage":"No es jefe de equipo de todos los puntos de venta"})"));
    // Same user and same script without P7: now it merges. One key the user does not lead refuses
    // the whole request rather than merging the others, and the refusal leaves the script in
    // force.
    res = server->client()->Post(target, {{"Authorization", basic(kUser, kPassword)}}, R"({"pdvs":["P1","P2"]})",
                                 "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(json::parse(res->body).at("resultCode"), "S");
}

}  // namespace FILE_LOCAL
}  // namespace
