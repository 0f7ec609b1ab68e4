// The wrapped request: answers that need no sign-on go straight to the caller; an authentication request
// signs on and replays; a failed sign-on shows its alert, posts its notification, answers the caller with a
// sign-on error, and ends the application only for a refused user.
#include "FakeNetwork.h"
#include "app/AppTestSupport.h"
#include "app/sso/SSONotificationHelper.h"
#include "app/sso/SSOTaskHelper.h"
#include "foundation/NotificationCenter.h"
#include "kit/alert/AlertTestHook.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {
namespace FILE_LOCAL {

using ssotest::failure;
using ssotest::http;
using E = QNetworkReply::NetworkError;

const QString kService = QStringLiteral("/service");
const QString kFirst = QStringLiteral("/sso/1/loginredirect");
const QString kSecond = QStringLiteral("/sso/2/loginredirect");

// A status of -1 means that the caller was never answered; 0 is what it sees when an answer
// carries no HTTP status.
struct CallerView {
    int calls = 0;
    int status = -1;
    QByteArray data;
    std::optional<URLError> error;
};

// Records the three effects a failed sign-on has beside the caller's answer: the posted codes, the
// alerts and the request to end the application.
class TaskHelper : public apptest::SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        set(ZSettingController::kServerName, QStringLiteral("gw.example.net"));
        set(ZSettingController::kLdapUser, QStringLiteral("rep01"));
        set(ZSettingController::kLdapPass, QStringLiteral("pw"));
        // Each test gets its own default centre, so observers and notifications of other tests
        // cannot mix with its counts.
        center = std::make_shared<foundation::NotificationCenter>();
        foundation::NotificationCenter::setDefaultCenter(center);
        token =
            center->addObserver(SSONotificationHelper::kLoginFailed, nullptr, nullptr, [this](const foundation::Notification& n) {
                failures.push_back(n.userInfo.value(SSONotificationHelper::kCodeKey).toInt());
            });
        // Counts instead of ending the test process. The handler captures the fixture, so TearDown
        // has to take it out again.
        SSOTaskHelper::setTerminateHandler([this] { ++terminated; });
        kit::AlertTestHook::reset();
    }
    // Open alerts are dismissed while the counting handler is still installed, because dismissing
    // a refusal alert asks for the application to end. Only after the events have run are the
    // handler, the observer and the centre removed.
    void TearDown() override {
        for (const auto& alert : kit::AlertTestHook::visibleAlerts()) kit::AlertTestHook::tap(alert, 0);
        kit::AlertTestHook::processEvents();
        SSOTaskHelper::setTerminateHandler(nullptr);
        token = {};
        foundation::NotificationCenter::setDefaultCenter(nullptr);
        SettingsTest::TearDown();
    }

    // Sends one service request through the fixture's network and returns what the caller was
    // told. The callback fills a local, so the answer has to arrive before the events have been
    // processed.
    CallerView request() {
        CallerView view;
        // Compared as a difference because a test may call this more than once on the same
        // network.
        const std::size_t before = network.sent().size();
        QNetworkRequest request(QUrl(QStringLiteral("https://gw.example.net/service")));
        auto task = SSOTaskHelper::sharedSession()->dataTaskWithRequest(
            request,
            [&view](const QByteArray& data, const ZURLSession::Response& response, const std::optional<URLError>& error) {
                ++view.calls;
                view.status = response.statusCode;
                view.data = data;
                view.error = error;
            });
        EXPECT_EQ(network.sent().size(), before) << "nothing is sent before resume";
        task->resume();
        task->resume();  // a second resume sends nothing more
        kit::AlertTestHook::processEvents();
        return view;
    }

    ssotest::FakeNetwork network;
    std::shared_ptr<foundation::NotificationCenter> center;
    foundation::ObserverToken token;
    std::vector<int> failures;
    int terminated = 0;
};

// Empty first or second lists leave that path unscripted. A request to it would be refused and
// would also show up as an extra entry in the compared paths.
struct Case {
    const char* name;
    std::vector<ZURLSession::Response> service;  // first answer, then the replay's
    std::vector<ZURLSession::Response> first;
    std::vector<ZURLSession::Response> second;
    std::vector<QString> paths;
    int status;  // what the caller sees
    std::optional<int> errorCode;
};

// In the row where the second path signs on, the service answers 401, the first path 503, the
// second 200, and the replay gets the 200 the caller sees. A replay that is refused again starts
// no second sign-on: its 401 goes to the caller with code -1013.
TEST_F(TaskHelper, AnswersReachTheCallerOnceWithOrWithoutSignOn) {
    const std::vector<Case> cases = {
        {"200 needs no sign-on", {http(200, "uno")}, {}, {}, {kService}, 200, std::nullopt},
        {"500 goes to the caller", {http(500)}, {}, {}, {kService}, 500, std::nullopt},
        {"no network goes to the caller", {failure(E::TemporaryNetworkFailureError)}, {}, {}, {kService}, 0, -1009},
        {"401, signed on, replay 200",
         {http(401), http(200, "dos")},
         {http(200)},
         {},
         {kService, kFirst, kService},
         200,
         std::nullopt},
        {"407, signed on, replay 200",
         {http(407), http(200, "dos")},
         {http(200)},
         {},
         {kService, kFirst, kService},
         200,
         std::nullopt},
        {"authentication required without status",
         {failure(E::AuthenticationRequiredError), http(200)},
         {http(200)},
         {},
         {kService, kFirst, kService},
         200,
         std::nullopt},
        {"second path signs on",
         {http(401), http(200)},
         {http(503)},
         {http(200)},
         {kService, kFirst, kSecond, kService},
         200,
         std::nullopt},
        {"replay refused again reaches the caller",
         {http(401), http(401)},
         {http(200)},
         {},
         {kService, kFirst, kService},
         401,
         -1013},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the place of the fixture's network, so queues and record start empty for each row.
        ssotest::FakeNetwork net;
        net.answer(kService, c.service);
        if (!c.first.empty()) net.answer(kFirst, c.first);
        if (!c.second.empty()) net.answer(kSecond, c.second);
        CallerView view;
        auto task = SSOTaskHelper::sharedSession()->dataTaskWithRequest(
            QNetworkRequest(QUrl(QStringLiteral("https://gw.example.net/service"))),
            [&view](const QByteArray& data, const ZURLSession::Response& response, const std::optional<URLError>& error) {
                ++view.calls;
                view.status = response.statusCode;
                view.data = data;
                view.error = error;
            });
        task->resume();
        kit::AlertTestHook::processEvents();
        EXPECT_EQ(view.calls, 1);
        EXPECT_EQ(view.status, c.status);
        // Only the code is compared, and an absent error must match an absent code.
        EXPECT_EQ(view.error ? std::optional<int>(view.error->code) : std::nullopt, c.errorCode);
        // The last scripted service answer is the one the caller must get: after {401, 200 "dos"}
        // the data is "dos", not the empty body of the 401.
        if (c.status == 200) {
            EXPECT_EQ(view.data, c.service.back().body);
        }
        EXPECT_EQ(net.paths(), c.paths);
        EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
    }
    // Checked once after the loop, since the list gathers the notifications of all rows.
    EXPECT_TRUE(failures.empty());
}

// The service asks for authentication, then both sign-on paths fail with 503 and 500. That is a
// server failure, code -19002, which must not end the application even after its alert is
// dismissed.
TEST_F(TaskHelper, SignOnServerFailureAlertsAndTheApplicationGoesOn) {
    network.answer(kService, {http(401)});
    network.answer(kFirst, {http(503)});
    network.answer(kSecond, {http(500)});
    const CallerView view = request();

    EXPECT_EQ(view.calls, 1);
    // The caller does not see the 401 of the service: the sign-on error replaces that answer, and
    // with it the status becomes 0.
    EXPECT_EQ(view.status, 0);
    ASSERT_TRUE(view.error);
    EXPECT_EQ(view.error->domain, URLError::kSSODomain);
    EXPECT_EQ(view.error->code, -19002);
    EXPECT_EQ(failures, std::vector<int>{-19002});
    const auto alerts = kit::AlertTestHook::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].title(), QStringLiteral("Error"));
    EXPECT_EQ(alerts[0].message(), SSOTaskHelper::kServerErrorMessage);
    EXPECT_EQ(alerts[0].tag(), 2);
    EXPECT_EQ(alerts[0].buttonTitles(), QStringList{QStringLiteral("Aceptar")});
    // Dismissed before the counter is read, because a termination would only follow the tap.
    kit::AlertTestHook::tap(alerts[0], 0);
    kit::AlertTestHook::processEvents();
    EXPECT_EQ(terminated, 0);
    // The service appears once: after a failed sign-on there is no replay.
    EXPECT_EQ(network.paths(), (std::vector<QString>{kService, kFirst, kSecond}));
}

// A 401 and a 403 from the first path both count as a refusal, code -19001. The second path is
// left unscripted because a refusal must not lead to it.
TEST_F(TaskHelper, RefusedSignOnAlertsAndEndsTheApplicationWhenDismissed) {
    for (int refusal : {401, 403}) {
        SCOPED_TRACE(refusal);
        // The fixture lives through both rounds, so the records of the first are cleared before
        // the second.
        failures.clear();
        terminated = 0;
        network.answer(kService, {http(401)});
        network.answer(kFirst, {http(refusal)});
        const CallerView view = request();
        EXPECT_EQ(view.calls, 1);
        ASSERT_TRUE(view.error);
        EXPECT_EQ(view.error->code, -19001);
        EXPECT_EQ(failures, std::vector<int>{-19001});
        const auto alerts = kit::AlertTestHook::visibleAlerts();
        // In the second round this also shows that the tap of the first round closed its alert.
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts[0].message(), SSOTaskHelper::kUnauthorizedMessage);
        EXPECT_EQ(alerts[0].tag(), 1);
        EXPECT_EQ(terminated, 0) << "not before the user answers";
        kit::AlertTestHook::tap(alerts[0], 0);
        kit::AlertTestHook::processEvents();
        EXPECT_EQ(terminated, 1);
    }
}

// The downloaded file exists only while the completion runs, so the content is read inside it and
// the path is kept just to check afterwards that the file is gone.
TEST_F(TaskHelper, ADownloadTaskHandsOverAFileThatIsGoneAfterwards) {
    network.answer(kService, {http(401), http(200, "contenido")});
    network.answer(kFirst, {http(200)});
    QString location;
    QByteArray content;
    auto helper = SSOTaskHelper::sharedSession();
    auto task =
        helper->downloadTaskWithRequest(QNetworkRequest(QUrl(QStringLiteral("https://gw.example.net/service"))),
                                        [&](const QString& path, const ZURLSession::Response&, const std::optional<URLError>&) {
                                            location = path;
                                            QFile file(path);
                                            if (file.open(QIODevice::ReadOnly)) content = file.readAll();
                                        });
    EXPECT_TRUE(helper->isDownloadTask());
    EXPECT_FALSE(helper->isDataTask());
    // No events are processed here: the fake network answers within the call, and a sign-on that
    // succeeds has no alert to show.
    task->resume();
    EXPECT_EQ(content, QByteArray("contenido"));
    // Needed for the next check to mean anything, since a file with an empty name does not exist
    // either.
    EXPECT_FALSE(location.isEmpty());
    EXPECT_FALSE(QFile::exists(location));
}

}  // namespace FILE_LOCAL
}  // namespace
