// The sign-on itself: which answers of the two sign-on paths make a success, a server failure or a refusal,
// what is sent, and that the caller is always answered once.
#include "FakeNetwork.h"
#include "app/AppTestSupport.h"
#include "app/sso/ZQLoginOperation.h"

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

using ssotest::failure;
using ssotest::http;
using E = QNetworkReply::NetworkError;

const QString kFirst = QStringLiteral("/sso/1/loginredirect");
const QString kSecond = QStringLiteral("/sso/2/loginredirect");

// calls is counted up, not set, so a missing answer (0) and a doubled one (2) both fail a check
// for 1.
struct Outcome {
    int calls = 0;
    bool success = false;
    bool serverError = false;
    std::optional<URLError> error;
};

class LoginOperation : public apptest::SettingsTest {
protected:
    // The mixed-case host, the explicit port, the lower-case user and the colon in the password
    // are chosen for the test of what is sent, which checks how each of them appears in the
    // request.
    void SetUp() override {
        SettingsTest::SetUp();
        set(ZSettingController::kServerName, QStringLiteral("Gateway.Example.net:8443"));
        set(ZSettingController::kLdapUser, QStringLiteral("rep01"));
        set(ZSettingController::kLdapPass, QStringLiteral("Secreto:1"));
    }

    // The callback writes to a local by reference, so the operation must answer before this
    // returns. It can because FakeNetwork completes each request within the send.
    Outcome run() {
        Outcome out;
        ZQLoginOperation::create()->onSSORequest([&out](bool success, bool serverError, const std::optional<URLError>& error) {
            ++out.calls;
            out.success = success;
            out.serverError = serverError;
            out.error = error;
        });
        return out;
    }

    // Installed when the fixture is constructed. A test that makes its own FakeNetwork takes the
    // slot over, and this one then records nothing more.
    ssotest::FakeNetwork network;
};

// An empty second means that the second path must not be asked at all, not merely that its answer
// is of no interest.
struct Case {
    const char* name;
    ZURLSession::Response first;
    std::optional<ZURLSession::Response> second;
    bool success;
    bool serverError;
};

// A server error or a lost connection on the first path leads to the second, whose answer then
// decides. For a first 503 and a second 401 both paths are asked and the outcome is a refusal:
// success and serverError are both false.
TEST_F(LoginOperation, FirstAndSecondAnswersDecideTheOutcome) {
    const std::vector<Case> cases = {
        {"first 200", http(200), std::nullopt, true, false},
        {"first 401: refused, no second try", http(401), std::nullopt, false, false},
        {"first 403: refused, no second try", http(403), std::nullopt, false, false},
        {"first 500, second 200", http(500), http(200), true, false},
        {"first 503, second 500", http(503), http(500), false, true},
        {"first 503, second 401", http(503), http(401), false, false},
        {"cannot connect, second 200", failure(E::ConnectionRefusedError), http(200), true, false},
        {"connection lost, second 503", failure(E::RemoteHostClosedError), http(503), false, true},
        {"timed out, second 200", failure(E::OperationCanceledError), http(200), true, false},
        // A second path that cannot be reached is the servers failing, not the user's password.
        {"cannot connect twice", failure(E::ConnectionRefusedError), failure(E::ConnectionRefusedError), false, true},
        // Credentials are not sent again after a server could not prove who it is.
        {"certificate failure", failure(E::SslHandshakeFailedError), std::nullopt, false, true},
        {"first 500, second certificate failure", http(500), failure(E::SslHandshakeFailedError), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new network for each case starts with an empty record, so the paths compared below
        // belong to this case alone.
        ssotest::FakeNetwork net;
        net.answer(kFirst, {c.first});
        if (c.second) net.answer(kSecond, {*c.second});
        const Outcome out = run();
        EXPECT_EQ(out.calls, 1);
        EXPECT_EQ(out.success, c.success);
        EXPECT_EQ(out.serverError, c.serverError);
        // The whole list is compared, so a repeated request, a wrong order or an unexpected second
        // try fails the case.
        std::vector<QString> expected{kFirst};
        if (c.second) expected.push_back(kSecond);
        EXPECT_EQ(net.paths(), expected);
    }
}

// The 502 on the first path is what brings about the second request; without it there would be
// just one request to look at.
TEST_F(LoginOperation, SendsTheBrowserAgentAndBasicAuthenticationToBothPaths) {
    network.answer(kFirst, {http(502)});
    network.answer(kSecond, {http(200)});
    const Outcome out = run();
    ASSERT_TRUE(out.success);
    const auto sent = network.sent();
    ASSERT_EQ(sent.size(), 2u);
    // Host names do not distinguish case; the URL type writes them in lower case.
    EXPECT_EQ(sent[0].url.toString(), QStringLiteral("https://gateway.example.net:8443/sso/1/loginredirect"));
    // The port must survive on the second path too, and only the number in the path differs.
    EXPECT_EQ(sent[1].url.toString(), QStringLiteral("https://gateway.example.net:8443/sso/2/loginredirect"));
    for (const auto& s : sent) {
        EXPECT_EQ(s.verb, QByteArray("GET"));
        EXPECT_EQ(s.request.rawHeader("User-Agent"), ZQLoginOperation::kUserAgent);
        // The user upper-cased, the password as stored.
        EXPECT_EQ(s.request.rawHeader("Authorization"), "Basic " + QByteArray("REP01:Secreto:1").toBase64());
        // A missing attribute would read as 0, which is the manual policy, so this also fails when
        // no policy was set. Under the same-origin policy a redirect is followed only if scheme,
        // host and port stay the same.
        EXPECT_EQ(s.request.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
                  static_cast<int>(QNetworkRequest::SameOriginRedirectPolicy));
    }
}

// The request itself still goes out, just without the header. The size is asserted first because
// indexing an empty record would be undefined.
TEST_F(LoginOperation, WithoutAPasswordNoCredentialsAreSent) {
    defaults().removeObjectForKey(ZSettingController::kLdapPass);
    network.answer(kFirst, {http(401)});
    const Outcome out = run();
    EXPECT_FALSE(out.success);
    ASSERT_EQ(network.sent().size(), 1u);
    EXPECT_FALSE(network.sent()[0].request.hasRawHeader("Authorization"));
}

TEST_F(LoginOperation, AServerNameThatIsNotAHostIsNeverSentAnything) {
    // The empty entry is stored as a single blank. Each name must end as a server failure and not
    // as a refusal, and the check after the loop covers the requests of all three rounds.
    for (const QString& name : {QStringLiteral("evil.example/path?x="), QStringLiteral("user@host"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        set(ZSettingController::kServerName, name.isEmpty() ? QStringLiteral(" ") : name);
        const Outcome out = run();
        EXPECT_EQ(out.calls, 1);
        EXPECT_FALSE(out.success);
        EXPECT_TRUE(out.serverError);
    }
    EXPECT_TRUE(network.sent().empty());
}

// The first loop shows that the two lists share no code. The second shows that the network list is
// filled, since the first would also pass on an empty one.
TEST(LoginOperationTables, CertificateFailuresAreNotNetworkErrors) {
    const auto& network = ZQLoginOperation::networkErrorCodes();
    for (int code : URLError::certificateErrorCodes())
        EXPECT_EQ(std::find(network.begin(), network.end(), code), network.end()) << code;
    for (int code : {-1004, -1005, -1009, -2000}) EXPECT_NE(std::find(network.begin(), network.end(), code), network.end());
}

}  // namespace FILE_LOCAL
}  // namespace
