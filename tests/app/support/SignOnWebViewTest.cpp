// The single-sign-on web view and its request watcher: which requests are taken, the sign-on's
// notifications, the start request loaded again after a sign-on, the 45-second load time-out on the
// process clock, and the Spanish failure messages.
#include "app/AppTestSupport.h"
#include "app/support/StandInWeb.h"
#include "app/support/WebTestSupport.h"
#include "app/web/WebAddresses.h"
#include "app/web/ZQURLProtocol.h"
#include "app/web/ZQWebViewViewController.h"
#include "foundation/NotificationCenter.h"
#include "kit/web/CredentialStore.h"
#include "mobile/core/VirtualClock.h"
#include "mobile/net/HttpLib.h"

#include <QWidget>

namespace {

using namespace std::chrono_literals;

TEST(ZQURLProtocol, WhichRequestsAreTaken) {
    struct Case {
        const char* url;
        // True when the request carries the properties that startLoading() gives to a request it
        // has issued itself.
        bool handled;
        bool taken;
    };
    const Case cases[] = {
        {"https://crm.example/sap/bc/ui5_ui5/sap/zgw_movacconl/index.html", false, true},
        {"https://crm.example/servlet.jsp", false, false},  // ".js" inside ".jsp"
        {"https://crm.example/app.js", false, false},
        {"https://crm.example/style.css?v=2", false, false},
        {"https://crm.example/i18n/messages.properties", false, false},
        {"https://crm.example/data.xml", false, false},
        {"https://crm.example/page?format=a.json", false, false},  // the query counts too
        {"https://crm.example/page", true, false},                 // already re-issued
    };
    for (const Case& c : cases) {
        QVariantMap properties;
        // The mark comes from startLoading() itself, not from a key written by hand. The last
        // row's address has no excluded file type, so the mark alone makes it refused; without it
        // the watcher would take its own request again and again.
        if (c.handled) properties = ZQURLProtocol::startLoading(QUrl(QString::fromLatin1(c.url)));
        EXPECT_EQ(ZQURLProtocol::canInitWithRequest(QUrl(QString::fromLatin1(c.url)), properties), c.taken) << c.url;
    }
}

TEST(ZQURLProtocol, RegistrationIsCounted) {
    EXPECT_FALSE(ZQURLProtocol::isRegistered());
    ZQURLProtocol::registerClass();
    ZQURLProtocol::registerClass();
    ZQURLProtocol::unregisterClass();
    // Two registrations less one leave one, so the watcher stays active while another user still
    // needs it.
    EXPECT_TRUE(ZQURLProtocol::isRegistered());
    ZQURLProtocol::unregisterClass();
    // The count must stop at zero. If it fell to -1, the registration that follows would only
    // bring it back to 0 and the watcher would stay off.
    ZQURLProtocol::unregisterClass();  // one too many changes nothing
    EXPECT_FALSE(ZQURLProtocol::isRegistered());
    ZQURLProtocol::registerClass();
    EXPECT_TRUE(ZQURLProtocol::isRegistered());
    // The count belongs to the process, so it is brought back to zero for the tests that expect an
    // unregistered watcher.
    ZQURLProtocol::unregisterClass();
}

// Records the sign-on notifications, in order.
struct SignOnEvents {
    // The callbacks capture this object's address, so a recorder must stay where it was created
    // and not be copied or moved while it observes.
    SignOnEvents() {
        auto& center = foundation::NotificationCenter::defaultCenter();
        for (const QString& name : {ZQURLProtocol::kLoginStart, ZQURLProtocol::kLoginSuccess, ZQURLProtocol::kLoginFailed})
            tokens.push_back(center.addObserver(name, nullptr, nullptr, [this](const foundation::Notification& n) {
                QString e = n.name;
                // A failure carries its code in the user information and is recorded as the name,
                // a colon and the code, ending for instance in ":-19002". Notifications without a
                // code are recorded by name alone.
                if (n.userInfo.contains(ZQURLProtocol::kCodeKey))
                    e += QStringLiteral(":") + n.userInfo.value(ZQURLProtocol::kCodeKey).toString();
                events.push_back(e);
            }));
    }
    std::vector<foundation::ObserverToken> tokens;
    QStringList events;
};

TEST(ZQURLProtocol, StatusesThatStartTheSignOnAndItsOutcomes) {
    struct Case {
        const char* name;
        int status;
        // The two values the simulated sign-on passes to its completion. The second matters when
        // the first is false: it chooses between -19002 for failing servers and -19001 for a
        // refused user.
        std::pair<bool, bool> outcome;  // success, server error
        QStringList events;
    };
    // Only 401 and 407 are expected to begin with this event. A 403 is a refusal that signing on
    // does not change, so it is expected to be as silent as a 200.
    const QString start = ZQURLProtocol::kLoginStart;
    const Case cases[] = {
        {"200", 200, {true, false}, {}},
        {"403", 403, {true, false}, {}},
        {"401, success", 401, {true, false}, {start, ZQURLProtocol::kLoginSuccess}},
        {"407, success", 407, {true, false}, {start, ZQURLProtocol::kLoginSuccess}},
        {"401, servers failing", 401, {false, true}, {start, ZQURLProtocol::kLoginFailed + ":-19002"}},
        {"401, user refused", 401, {false, false}, {start, ZQURLProtocol::kLoginFailed + ":-19001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SignOnEvents seen;
        int runs = 0;
        // Replaces the real sign-on by one that completes at once. The counter is captured by
        // reference, so the handler is valid only within this pass of the loop.
        ZQURLProtocol::setSignOn([&, outcome = c.outcome](std::function<void(bool, bool)> done) {
            ++runs;
            done(outcome.first, outcome.second);
        });
        ZQURLProtocol::didReceiveResponse(c.status, QUrl(QStringLiteral("https://crm.example/page")));
        // Runs the event loop briefly so that queued notifications are delivered, and so that an
        // unexpected one has time to appear.
        webtest::spin(50);
        EXPECT_EQ(seen.events, c.events);
        // The sign-on runs exactly once when notifications are expected, and not at all otherwise.
        EXPECT_EQ(runs, c.events.isEmpty() ? 0 : 1);
    }
    // The handler is process-wide and refers to a counter that no longer exists, so it must not
    // outlast the test.
    ZQURLProtocol::setSignOn(nullptr);
}

// Owns the screen under test and clears the process-wide state these tests touch: open alerts, the
// sign-on handler and the clock.
class SignOnWebView : public apptest::SettingsTest {
protected:
    void TearDown() override {
        // The screen goes first, while the clock and the handler it may still be using are in
        // place.
        if (screen) screen.reset();
        // An alert left open would be counted by the next test, which expects an exact number.
        webtest::dismissAlerts();
        // The tests' handlers capture local variables by reference, and those are already gone
        // when TearDown() runs.
        ZQURLProtocol::setSignOn(nullptr);
        mobile::Clock::setCurrent(nullptr);
        apptest::SettingsTest::TearDown();
    }
    std::unique_ptr<ZQWebViewViewController> screen;
};

TEST_F(SignOnWebView, WithoutAnotherSignOnTheWebSingleSignOnRuns) {
    // A server name that is no host: the web sign-on sends nothing and fails as a server failure.
    set(QStringLiteral("supservername"), QStringLiteral("no es un servidor"));
    SignOnEvents seen;
    ZQURLProtocol::didReceiveResponse(401, QUrl(QStringLiteral("https://crm.example/page")));
    // No handler is set here, so the built-in web sign-on answers in its own time. The wait ends
    // with the second event, as a sign-on gives one for its start and one for its result.
    ASSERT_TRUE(webtest::waitUntil([&] { return seen.events.size() == 2; }, 10000));
    EXPECT_EQ(seen.events, (QStringList{ZQURLProtocol::kLoginStart, ZQURLProtocol::kLoginFailed + ":-19002"}));
}

TEST_F(SignOnWebView, LoadTimeOutIsArmedOnceFromTheLastNavigationStart) {
    // The starting moment is arbitrary; only the advances below matter.
    auto clock = std::make_shared<mobile::VirtualClock>(mobile::SystemTime{} + 1000h);
    mobile::Clock::setCurrent(clock);
    screen = ZQWebViewViewController::initWithURL(QUrl(QStringLiteral("https://crm.example/page")));
    const kit::URLRequest hop(QUrl(QStringLiteral("https://crm.example/redirect")));
    // Allowing a navigation also starts the 45-second limit. The web view argument is null because
    // the timer does not depend on one.
    EXPECT_TRUE(screen->shouldStartLoadWithRequest(nullptr, hop, kit::NavigationType::Other));
    clock->advance(30s);
    // The redirect comes at second 30 and moves the deadline from second 45 to second 75.
    EXPECT_TRUE(screen->shouldStartLoadWithRequest(nullptr, hop, kit::NavigationType::Other));
    // Brings the clock to second 74. The first deadline has passed and the second is one second
    // away, so an alert now would mean that the first timer was still running.
    clock->advance(44s);
    EXPECT_TRUE(webtest::alerts().isEmpty()) << "74 s after the first start, 44 s after the last";
    EXPECT_TRUE(screen->timeoutArmed());
    // At second 76 the second deadline has passed, and the alert must appear without any real
    // waiting.
    clock->advance(2s);
    const auto shown = webtest::alerts();
    ASSERT_EQ(shown.size(), 1) << "one alert: the first timer was cancelled";
    EXPECT_EQ(shown[0].title(), QStringLiteral("Error"));
    EXPECT_EQ(shown[0].message(), QStringLiteral("Tiempo de espera agotado"));
    EXPECT_EQ(shown[0].buttonTitleAtIndex(0), QStringLiteral("Cerrar"));
    // The timer disarms itself when it fires, so the same load does not report twice.
    EXPECT_FALSE(screen->timeoutArmed());

    // A page that finishes in time cancels it.
    webtest::dismissAlerts();
    screen->shouldStartLoadWithRequest(nullptr, hop, kit::NavigationType::Other);
    // Finishing the load has to cancel the timer just armed: the 60 seconds that follow go well
    // past the 45-second limit.
    screen->webViewDidFinishLoad(nullptr);
    clock->advance(60s);
    EXPECT_TRUE(webtest::alerts().isEmpty());
}

TEST_F(SignOnWebView, FailuresAreShownInSpanish) {
    screen = ZQWebViewViewController::initWithURL(QUrl(QStringLiteral("https://crm.example/page")));
    struct Case {
        // Each case calls the screen directly, so the messages are checked without a server. An
        // unknown sign-on code and an empty error text fall back to general messages, while a
        // positive load error shows its own description.
        std::function<void()> act;
        QString message;
    };
    const Case cases[] = {
        {[&] { screen->onLoginError(ZQURLProtocol::kCodeServerError); }, ZQWebViewViewController::kErrorSSOServidor},
        {[&] { screen->onLoginError(ZQURLProtocol::kCodeUnauthorized); }, ZQWebViewViewController::kErrorSSOUsuario},
        {[&] { screen->onLoginError(0); }, QStringLiteral("Error en SSO")},
        {[&] { screen->showError(QString()); }, QStringLiteral("Error al cargar")},
        {[&] {
             screen->didFailLoadWithError(nullptr, kit::WebError{404, {}, QStringLiteral("No encontrado"), {}});
         },
         QStringLiteral("No encontrado")},
    };
    for (const Case& c : cases) {
        c.act();
        const auto shown = webtest::alerts();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].message(), c.message);
        // Closing the alert keeps the count at one for the next case.
        webtest::dismissAlerts();
    }
    // Network errors and cancellations carry negative codes and show nothing.
    screen->didFailLoadWithError(nullptr, kit::WebError{-999, {}, QStringLiteral("cancelado"), {}});
    screen->didFailLoadWithError(nullptr, kit::WebError{-105, {}, QStringLiteral("sin red"), {}});
    EXPECT_TRUE(webtest::alerts().isEmpty());
}

TEST_F(SignOnWebView, AChallengeStartsTheSignOnAndTheStartRequestLoadsAgain) {
    // The test needs a page that really loads, so it is skipped where the web engine cannot run.
    if (!webtest::engineStarts()) GTEST_SKIP() << "the web engine cannot render here";
    webtest::StandInWeb server;
    const QString host = QStringLiteral("127.0.0.1");
    int signOns = 0;
    // The sign-on opens the session the page needs: here, the credential its challenge is answered with.
    ZQURLProtocol::setSignOn([&](std::function<void(bool, bool)> done) {
        ++signOns;
        kit::CredentialStore::shared().setCredential(
            host, server.service->port(), QString(),
            {QString::fromStdString(webtest::kUser), QString::fromStdString(webtest::kPassword)});
        done(true, false);
    });
    SignOnEvents seen;
    // The start address has a query, so the comparison of addresses further down also shows that
    // the repeated load keeps it.
    const QUrl start(server.https(WebAddresses::kWorkflowPath) + QStringLiteral("?sap-client=002"));
    screen = ZQWebViewViewController::initWithURL(start);
    screen->view()->resize(1024, 768);
    screen->view()->show();
    EXPECT_TRUE(ZQURLProtocol::isRegistered());
    // This title belongs to the page behind the challenge, so seeing it means that the second load
    // got through.
    ASSERT_TRUE(webtest::waitUntil([&] {
        return webtest::domText(screen->webview(), QStringLiteral("document.title")) == QStringLiteral("zgw_movacconl");
    }));
    EXPECT_EQ(signOns, 1);
    EXPECT_EQ(seen.events, (QStringList{ZQURLProtocol::kLoginStart, ZQURLProtocol::kLoginSuccess}));
    EXPECT_EQ(screen->webview()->url(), start);
    EXPECT_TRUE(screen->lbLoginInProgress()->isHidden());
    int refused = 0, answered = 0;
    // Sorts the requests the server received into those answered with 200 and all others.
    for (const auto& r : server.web->received()) (r.status == 200 ? answered : refused)++;
    // The number of refusals is left open, since the engine may ask more than once before the
    // credential exists. The page itself must be delivered exactly once.
    EXPECT_GE(refused, 1);
    EXPECT_EQ(answered, 1);
    // The credential store is shared by the process. Left there, the credential would answer later
    // challenges from the same host and port.
    kit::CredentialStore::shared().removeCredential(host, server.service->port(), QString());
    // The screen is destroyed here and not in TearDown(), so that the watcher's registration can
    // be checked afterwards.
    screen.reset();
    EXPECT_FALSE(ZQURLProtocol::isRegistered()) << "the screen unregisters the watcher when it goes";
}

// A page that answers a plain 401, with no challenge the web view could meet, until the sign-on opened the
// session: the answer is logged, the sign-on starts once, and the start request is sent again.
TEST_F(SignOnWebView, APlain401StartsTheSignOnAndTheStartRequestIsSentAgain) {
    if (!webtest::engineStarts()) GTEST_SKIP() << "the web engine cannot render here";
    // Atomic because the server's handler runs on the server's own threads, while the sign-on sets
    // the flag outside them.
    std::atomic<bool> session{false};
    std::atomic<int> asked{0};
    webtest::StandInWeb server(webtest::StandInWeb::Identity::Process, [&](httplib::Server& s) {
        s.Get("/sso/plain", [&](const httplib::Request&, httplib::Response& res) {
            ++asked;
            // Until the flag is set, the route answers 401 with a page of its own and no
            // authentication header, so the status is the only thing that can start the sign-on.
            if (!session) {
                res.status = 401;
                res.set_content("<html><head><title>sin sesion</title></head></html>", "text/html");
                return;
            }
            res.set_content("<html><head><title>con sesion</title></head></html>", "text/html");
        });
    });
    int signOns = 0;
    ZQURLProtocol::setSignOn([&](std::function<void(bool, bool)> done) {
        ++signOns;
        // The session must be open before the completion is called; otherwise the repeated request
        // could be refused again.
        session = true;
        done(true, false);
    });
    SignOnEvents seen;
    // Created before the screen, so that the log of the first, refused answer is captured too.
    apptest::LogCapture log;
    const QUrl start(server.https(QStringLiteral("/sso/plain")));
    screen = ZQWebViewViewController::initWithURL(start);
    screen->view()->resize(1024, 768);
    screen->view()->show();
    // The title shows before the load has ended, and the answer is logged at its end: wait for both.
    const std::string answered = "REQ END(200): " + start.toString().toStdString();
    // On a time-out the captured log is printed, which shows how far the two loads got.
    ASSERT_TRUE(webtest::waitUntil([&] {
        return webtest::domText(screen->webview(), QStringLiteral("document.title")) == QStringLiteral("con sesion") &&
               log.contains(answered);
    })) << log.text();
    // The 200 of the second load starts nothing, so one sign-on covers both requests.
    EXPECT_EQ(signOns, 1);
    EXPECT_EQ(asked.load(), 2) << "the refused start request, then the same request again";
    EXPECT_EQ(seen.events, (QStringList{ZQURLProtocol::kLoginStart, ZQURLProtocol::kLoginSuccess}));
    EXPECT_TRUE(log.contains("REQ END(401): " + start.toString().toStdString())) << log.text();
    EXPECT_TRUE(webtest::alerts().isEmpty()) << "the refusal is the sign-on's, not a load error";
}

// Without a sign-on that succeeds the refused page stays, and nothing loads again.
TEST_F(SignOnWebView, APlain401WhoseSignOnFailsIsNotSentAgain) {
    if (!webtest::engineStarts()) GTEST_SKIP() << "the web engine cannot render here";
    std::atomic<int> asked{0};
    webtest::StandInWeb server(webtest::StandInWeb::Identity::Process, [&](httplib::Server& s) {
        s.Get("/sso/plain", [&](const httplib::Request&, httplib::Response& res) {
            ++asked;
            res.status = 401;
            res.set_content("<html><head><title>sin sesion</title></head></html>", "text/html");
        });
    });
    int signOns = 0;
    ZQURLProtocol::setSignOn([&](std::function<void(bool, bool)> done) {
        ++signOns;
        // Neither a success nor a server failure: the user was refused, which leads to code -19001
        // and the user's message below.
        done(false, false);
    });
    SignOnEvents seen;
    screen = ZQWebViewViewController::initWithURL(QUrl(server.https(QStringLiteral("/sso/plain"))));
    screen->view()->resize(1024, 768);
    screen->view()->show();
    ASSERT_TRUE(webtest::waitUntil([&] { return seen.events.size() == 2; }));
    // The failure has already been reported. This extra time lets a mistaken second load reach the
    // server before the requests are counted.
    webtest::spin(300);
    EXPECT_EQ(signOns, 1);
    EXPECT_EQ(asked.load(), 1);
    EXPECT_EQ(seen.events, (QStringList{ZQURLProtocol::kLoginStart, ZQURLProtocol::kLoginFailed + ":-19001"}));
    const auto shown = webtest::alerts();
    // One alert in total: the sign-on's failure is shown, and the 401 page adds no load error of
    // its own.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].message(), ZQWebViewViewController::kErrorSSOUsuario);
}

}  // namespace
