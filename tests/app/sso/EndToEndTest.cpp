// The sign-on and the bottle-parameter request against the stand-in back end in process, over TLS with the
// stand-in's own certificate authority.
#include "app/AppTestSupport.h"
#include "app/common/Utils.h"
#include "app/sso/GetParametrizacionBotellaOp.h"
#include "app/sso/SSONotificationHelper.h"
#include "app/sso/SSOTaskHelper.h"
#include "app/sso/ZQLoginOperation.h"
#include "backend/Backend.h"
#include "backend/HttpService.h"
#include "backend/odata/BottleParameterService.h"
#include "backend/sso/SignOnGateway.h"
#include "foundation/NotificationCenter.h"
#include "kit/alert/AlertTestHook.h"
#include "mobile/net/HttpLib.h"
#include "support/EventLoopWait.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <QElapsedTimer>
#include <QSslConfiguration>

#include <atomic>

// The resolver headers under the HTTP library define STATUS, the name of generated accessors that the suites
// compiled after this one read.
#undef STATUS

namespace {
namespace FILE_LOCAL {

using namespace std::chrono_literals;

// A stand-in with the sign-on and the bottle-parameter service, and the application trusting its authority.
struct StandIn {
    // Builds from the inside out: the gateway needs the server, and the bottle service needs the
    // gateway. Both are attached before the service starts. With trusted false the application's
    // TLS settings stay as they are, so the certificate is not accepted.
    explicit StandIn(const std::filesystem::path& dir, bool trusted = true) {
        backend::BackendConfig config = testsupport::testBackendConfig(dir);
        server = std::make_unique<backend::Backend>(config);
        server->addUser("rep01", "pw-01", "code-01");
        gateway = std::make_unique<backend::sso::SignOnGateway>(*server);
        bottles = std::make_unique<backend::odata::BottleParameterService>(*gateway);
        backend::ServiceOptions options;
        options.tls = true;
        service = std::make_unique<backend::HttpService>(*server, options);
        gateway->attach(*service);
        bottles->attach(*service);
        service->start();
        if (trusted) {
            // This is a copy of the process-wide default, so it has to be set again for the added
            // authority to take effect.
            QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
            tls.addCaCertificates(QString::fromStdString(service->caFile().string()));
            QSslConfiguration::setDefaultConfiguration(tls);
        }
    }
    // Stops serving before the members go, while the handlers' objects still exist.
    ~StandIn() { service->stop(); }
    // The port is asked of the running service rather than fixed here, so the name is useful only
    // after the constructor has started it.
    QString serverName() const { return QStringLiteral("127.0.0.1:%1").arg(service->port()); }

    // The declaration order matters: members are destroyed in reverse, so the service goes first
    // and the server, which the others refer to, last.
    std::unique_ptr<backend::Backend> server;
    std::unique_ptr<backend::sso::SignOnGateway> gateway;
    std::unique_ptr<backend::odata::BottleParameterService> bottles;
    std::unique_ptr<backend::HttpService> service;
};

// Returns as soon as the condition holds; the limit only bounds a condition that never comes.
bool waitFor(const std::function<bool()>& done, int ms = 20000) { return testsupport::turnEventLoopUntil(done, ms); }

class EndToEnd : public apptest::SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        standIn = std::make_unique<StandIn>(tmp.path() / "server");
        set(ZSettingController::kServerName, standIn->serverName());
        set(ZSettingController::kLdapUser, QStringLiteral("rep01"));
        set(ZSettingController::kLdapPass, QStringLiteral("pw-01"));
        // A center of the test's own, so that the observer below hears only what is posted during
        // this test.
        center = std::make_shared<foundation::NotificationCenter>();
        foundation::NotificationCenter::setDefaultCenter(center);
        token =
            center->addObserver(SSONotificationHelper::kLoginFailed, nullptr, nullptr, [this](const foundation::Notification& n) {
                failures.push_back(n.userInfo.value(SSONotificationHelper::kCodeKey).toInt());
            });
        // Counts instead of ending the process, which lets a test go on and check that it was
        // asked for exactly once.
        SSOTaskHelper::setTerminateHandler([this] { ++terminated; });
        kit::AlertTestHook::reset();
    }
    // The terminate handler and the observer both capture this fixture, so they are let go before
    // it is destroyed. Open alerts are tapped first, while the counting handler is still
    // installed.
    void TearDown() override {
        for (const auto& alert : kit::AlertTestHook::visibleAlerts()) kit::AlertTestHook::tap(alert, 0);
        kit::AlertTestHook::processEvents();
        SSOTaskHelper::setTerminateHandler(nullptr);
        token = {};
        foundation::NotificationCenter::setDefaultCenter(nullptr);
        standIn.reset();
        SettingsTest::TearDown();
    }

    // Runs one request to its end, including any sign-on it needs. It returns for failed requests
    // too, so callers have to check what was stored.
    void fetchBottles() {
        std::atomic<bool> done{false};
        auto op = GetParametrizacionBotellaOp::create();
        op->setFinishedHandler([&done] { done = true; });
        op->start();
        ASSERT_TRUE(waitFor([&] { return done.load(); }));
        kit::AlertTestHook::processEvents();
    }

    // What the sign-on reported. The flags and the error mean something only once calls is above
    // zero.
    struct SignOn {
        std::atomic<int> calls{0};
        bool success = false, serverError = false;
        std::optional<URLError> error;
    };
    // The callback writes into the caller's object, which therefore has to outlive the sign-on.
    void signOn(SignOn& out) {
        ZQLoginOperation::create()->onSSORequest([&out](bool success, bool serverError, const std::optional<URLError>& error) {
            out.success = success;
            out.serverError = serverError;
            out.error = error;
            // Counted last: the waiting side looks only at this atomic, so the other results must
            // already be written when it changes.
            ++out.calls;
        });
        ASSERT_TRUE(waitFor([&] { return out.calls.load() > 0; }));
    }

    testsupport::TempDir tmp;
    std::unique_ptr<StandIn> standIn;
    std::shared_ptr<foundation::NotificationCenter> center;
    foundation::ObserverToken token;
    std::vector<int> failures;
    int terminated = 0;
};

TEST_F(EndToEnd, TheServiceAsksForTheSignOnAndTheReplayIsAnswered) {
    // Without a session the first request is refused, which is what starts the sign-on.
    standIn->gateway->endSessions();
    fetchBottles();
    EXPECT_EQ(standIn->gateway->requestCount(1), 1);
    // Two requests: the refused one and its replay after the sign-on.
    EXPECT_EQ(standIn->bottles->requestCount(), 2);
    const QVariantMap corta = defaults().dictionaryForKey(Utils::kBotellaDescCorta);
    EXPECT_EQ(corta.size(), 4);
    EXPECT_EQ(corta.value(QStringLiteral("01")), QStringLiteral("Botellero"));
    EXPECT_TRUE(Utils::paramBotella_EsQuorvento(QStringLiteral("02")));
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
}

TEST_F(EndToEnd, TheSecondSignOnPathStandsInForAFailingFirst) {
    standIn->gateway->endSessions();
    // Only the first path is made to fail; the second keeps its normal answer.
    standIn->gateway->script(1, backend::sso::SignOnScript{503, 100ms, -1});
    fetchBottles();
    EXPECT_EQ(standIn->gateway->requestCount(1), 1);
    EXPECT_EQ(standIn->gateway->requestCount(2), 1);
    // A stored row shows that the replay worked with the session from the second path, not merely
    // that this path was called.
    EXPECT_EQ(defaults().dictionaryForKey(Utils::kBotellaDesarrollo).value(QStringLiteral("03")), QStringLiteral("BO"));
}

TEST_F(EndToEnd, AWrongPasswordEndsTheApplicationAfterItsAlert) {
    set(ZSettingController::kLdapPass, QStringLiteral("wrong"));
    set(Utils::kBotellaDescCorta, QVariantMap{{QStringLiteral("OLD"), QStringLiteral("x")}});
    fetchBottles();
    // The OLD key alone remains, so the failed sign-on wrote nothing.
    EXPECT_EQ(defaults().dictionaryForKey(Utils::kBotellaDescCorta).keys(), QStringList{QStringLiteral("OLD")});
    // The failure notice may arrive after the operation has finished, so it is waited for
    // separately.
    ASSERT_TRUE(waitFor([&] { return !failures.empty(); }, 5000));
    // Comparing the whole list also proves that the failure was posted only once.
    EXPECT_EQ(failures, std::vector<int>{-19001});
    const auto alerts = kit::AlertTestHook::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].tag(), 1);
    kit::AlertTestHook::tap(alerts[0], 0);
    kit::AlertTestHook::processEvents();
    EXPECT_EQ(terminated, 1);
}

TEST_F(EndToEnd, ScriptedFailuresOfTheServiceKeepWhatWasStored) {
    struct Case {
        const char* name;
        backend::odata::ODataScript script;
    };
    // The first body breaks off inside a row, the second case is an error status, and the third is
    // markup that arrives late.
    const std::vector<Case> cases = {
        {"bad JSON", {0, std::string(R"({"d":{"results":[{"Codigo":"01")"), 0ms, -1}},
        {"server error", {500, std::nullopt, 0ms, -1}},
        {"slow and not JSON", {0, std::string("<html>busy</html>"), 200ms, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set(Utils::kBotellaDescCorta, QVariantMap{{QStringLiteral("OLD"), QStringLiteral("x")}});
        // Each pass sets its own script, replacing the failure of the pass before.
        standIn->bottles->script(c.script);
        fetchBottles();
        EXPECT_EQ(defaults().dictionaryForKey(Utils::kBotellaDescCorta).keys(), QStringList{QStringLiteral("OLD")});
        EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
    }
}

TEST_F(EndToEnd, NoCredentialsGoToAServerWhoseCertificateIsNotTrusted) {
    StandIn untrusted(tmp.path() / "untrusted", false);
    set(ZSettingController::kServerName, untrusted.serverName());
    SignOn out;
    signOn(out);
    EXPECT_FALSE(out.success);
    // A rejected certificate is reported as a server error, unlike refused credentials, where this
    // flag stays false.
    EXPECT_TRUE(out.serverError);
    ASSERT_TRUE(out.error);
    EXPECT_TRUE(out.error->isCertificateFailure()) << out.error->description.toStdString();
    // Neither path saw a request: the connection failed during the TLS handshake, before any
    // header with credentials could be sent.
    EXPECT_EQ(untrusted.gateway->requestCount(1), 0);
    EXPECT_EQ(untrusted.gateway->requestCount(2), 0);
}

TEST_F(EndToEnd, TheSignOnRefusesRequestsWithoutCredentials) {
    set(ZSettingController::kLdapPass, QString());
    // Removes the key itself, so there is no stored password at all rather than an empty one.
    defaults().removeObjectForKey(ZSettingController::kLdapPass);
    SignOn out;
    signOn(out);
    EXPECT_FALSE(out.success);
    EXPECT_FALSE(out.serverError);
    EXPECT_EQ(standIn->gateway->requestCount(1), 1);
    // A refusal is final: the second path is tried after a failure such as 503, not after the
    // first path has turned the credentials down.
    EXPECT_EQ(standIn->gateway->requestCount(2), 0);
}

TEST(SignOnGateway, CredentialsAreNotTakenOverPlainHttp) {
    testsupport::TempDir dir;
    backend::BackendConfig config = testsupport::testBackendConfig(dir.path());
    backend::Backend server(config);
    server.addUser("rep01", "pw-01", "code-01");
    backend::sso::SignOnGateway gateway(server);
    backend::odata::BottleParameterService bottles(gateway);
    backend::ServiceOptions options;
    options.tls = false;
    backend::HttpService service(server, options);
    gateway.attach(service);
    bottles.attach(service);
    service.start();
    httplib::Client client("127.0.0.1", service.port());
    client.set_basic_auth("rep01", "pw-01");
    auto signOn = client.Get(backend::sso::SignOnGateway::kFirstPath);
    ASSERT_TRUE(signOn);
    // The user name and password are right, so the 403 comes from the missing TLS and not from the
    // credentials.
    EXPECT_EQ(signOn->status, 403);
    // No cookie means that no session was opened along with the refusal.
    EXPECT_FALSE(signOn->has_header("Set-Cookie"));
    auto data = client.Get(std::string(backend::odata::BottleParameterService::kPath) + "?$format=json");
    ASSERT_TRUE(data);
    // The same credentials sent straight to the data service do not replace a session either.
    EXPECT_EQ(data->status, 401);
    service.stop();
}

}  // namespace FILE_LOCAL
}  // namespace
