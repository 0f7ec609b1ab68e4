// The web view against a local server: a POST with its body, a basic-authentication challenge answered
// from the credential store (or cancelled), navigation decisions, stopping, and the DOM read through
// JavaScript.
#include "KitInput.h"

#include "kit/web/CredentialStore.h"
#include "kit/web/WebView.h"
#include "mobile/log/Logger.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QWebEngineProfile>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The engine is configured before the application object exists (the test main creates it).
const bool kWebEnvironmentReady = [] {
    kit::WebView::configureProcessEnvironment();
    // The value just gives the constant an initialiser. The call above is what matters, and it
    // runs during static initialisation, ahead of main.
    return true;
}();

// Used for text placed between tags. The "&" of a form body must become "&amp;", or the page
// parser could read it as the start of an entity. textContent undoes the escaping, so the test
// gets back exactly what was sent.
std::string webHtmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Shared by the server, which builds the header it expects from these, and by the test that fills
// the store, so the two cannot drift apart.
const char* const kUser = "ana";
const char* const kPassword = "clave secreta";

class LocalServer {
public:
    // The routes are registered before the listening thread starts, and the constructor returns
    // once the server is running. A test can send its first request right away.
    LocalServer() {
        server_.Get("/page", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body><h1 id='t'>Inicio</h1><a id='next' href='/second'>siguiente</a></body></html>",
                            "text/html; charset=utf-8");
        });
        server_.Get("/second", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body><h1 id='t'>Segunda</h1></body></html>", "text/html; charset=utf-8");
        });
        // Sends the request back as a page, with each part in an element of its own id, so that
        // the tests can read through the DOM what reached the server.
        server_.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("<html><body><p id='method'>" + req.method + "</p><p id='body'>" + webHtmlEscape(req.body) +
                                "</p><p id='type'>" + webHtmlEscape(req.get_header_value("Content-Type")) + "</p><p id='extra'>" +
                                webHtmlEscape(req.get_header_value("X-Kit-Test")) + "</p></body></html>",
                            "text/html; charset=utf-8");
        });
        server_.Get("/private", [this](const httplib::Request& req, httplib::Response& res) {
            // Counted before the credentials are looked at, so refused requests are included. The
            // tests use this to see how often the engine tried.
            ++privateHits;
            // The header of basic authentication: the word Basic and the base64 form of user,
            // colon, password.
            const std::string expected =
                "Basic " + QByteArray(std::string(kUser).append(":").append(kPassword).c_str()).toBase64().toStdString();
            if (req.get_header_value("Authorization") != expected) {
                res.status = 401;
                // Together with status 401, this header makes the engine raise a challenge. The
                // realm named here is the one the store is asked for.
                res.set_header("WWW-Authenticate", "Basic realm=\"Zona\"");
                res.set_content("<html><body><p id='t'>No autorizado</p></body></html>", "text/html");
                return;
            }
            res.set_content("<html><body><p id='t'>Bienvenida, ana</p></body></html>", "text/html; charset=utf-8");
        });
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Keeps the load open long enough for a test to stop it before any answer arrives.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("<html><body>tarde</body></html>", "text/html");
        });
        // The system picks a free port, so parallel runs do not collide. Binding happens here and
        // not in the thread, so port_ is set before url() can be called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~LocalServer() {
        // stop() makes the listening call return, and only then can join() finish. Destroying a
        // thread that was not joined would end the process.
        server_.stop();
        thread_.join();
    }
    QUrl url(const char* path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(QLatin1String(path))); }
    int port() const { return port_; }

    // Atomic because the server's threads add to it while the test thread reads it.
    std::atomic<int> privateHits{0};

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

struct WebRecorder : kit::WebViewDelegate {
    std::vector<std::string> events;
    bool refuseLinks = false;
    bool shouldStartLoadWithRequest(kit::WebView*, const kit::URLRequest& r, kit::NavigationType type) override {
        const char* kind = type == kit::NavigationType::LinkClicked   ? "link"
                           : type == kit::NavigationType::BackForward ? "back"
                                                                      : "other";
        // Written as "should:kind:method:path", for example "should:link:GET:/second", and
        // recorded before the answer, so refused navigations are listed as well.
        events.push_back(std::string("should:") + kind + ":" + r.method.toStdString() + ":" + r.url.path().toStdString());
        // Refuses link clicks while the flag is set. Loads the test starts itself still go
        // through.
        return !(refuseLinks && type == kit::NavigationType::LinkClicked);
    }
    void webViewDidStartLoad(kit::WebView*) override { events.push_back("start"); }
    void webViewDidFinishLoad(kit::WebView*) override {
        events.push_back("finish");
        // finished and failed together count the loads that ended. The fixture's waits watch that
        // sum.
        ++finished;
    }
    void didFailLoadWithError(kit::WebView*, const kit::WebError& e) override {
        events.push_back("fail:" + std::to_string(e.code));
        ++failed;
        lastError = e.code;
    }
    int finished = 0;
    int failed = 0;
    int lastError = 0;
};

class WebFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so no test meets a null view.
        if (!engineStarts()) GTEST_SKIP() << "QtWebEngine cannot start in this environment (no renderer process)";
        view = std::make_unique<kit::WebView>();
        view->resize(800, 600);
        view->setDelegate(&recorder);
        view->setCredentialStore(&store);
        view->show();
    }
    // The view goes first, while the recorder, the store and the server it works with still exist.
    void TearDown() override { view.reset(); }

    // Whether the engine renders a page at all here; checked once.
    static bool engineStarts() {
        // A static local, so the probe page is loaded for the first test that asks and the answer
        // is reused. It is true just when the load finished: a failure or a timeout of 30 seconds
        // both give false.
        static const bool works = [] {
            kit::WebView probe;
            WebRecorder r;
            probe.setDelegate(&r);
            probe.loadHTMLString(QStringLiteral("<p>ok</p>"));
            return kittest::waitFor([&] { return r.finished + r.failed > 0; }, 30000) && r.finished > 0;
        }();
        return works;
    }

    // Loads and waits until the load finished or failed.
    bool waitForLoad(int before) {
        // Take the sum before starting the load and pass it in. With before = 1, the wait ends
        // when the sum reaches 2. A failed load also ends it, so callers still check what
        // happened.
        return kittest::waitFor([&] { return recorder.finished + recorder.failed > before; }, 20000);
    }

    // Turns the asynchronous script call into a plain return value by running the event loop until
    // the callback arrives. After 10 seconds without one it records a failure and returns an empty
    // string.
    QString domText(const QString& script) {
        QString result;
        bool done = false;
        view->evaluateJavaScript(script, [&](const QVariant& v) {
            result = v.toString();
            done = true;
        });
        EXPECT_TRUE(kittest::waitFor([&] { return done; }, 10000)) << "no script result";
        return result;
    }

    LocalServer server;
    kit::CredentialStore store;
    WebRecorder recorder;
    std::unique_ptr<kit::WebView> view;
};

TEST_F(WebFixture, PostsItsBodyAndHeadersAndTheDomShowsThem) {
    // The body is already percent-encoded. It must arrive as written, with %26 still standing for
    // the "&" inside a value and not turned into a field separator.
    kit::URLRequest request = kit::URLRequest::post(server.url("/form"), "userid=ANA&password=a%26b%20c&appAction=loginTablet");
    request.setValue("uno", "X-Kit-Test");
    // Callers may state the length themselves; the engine computes it and must not trip over it.
    request.setValue(QByteArray::number(request.body.size()), "Content-Length");
    view->loadRequest(request);
    ASSERT_TRUE(waitForLoad(0));
    EXPECT_EQ(recorder.finished, 1);
    EXPECT_EQ(domText(QStringLiteral("document.getElementById('method').textContent")), QStringLiteral("POST"));
    EXPECT_EQ(domText(QStringLiteral("document.getElementById('body').textContent")),
              QStringLiteral("userid=ANA&password=a%26b%20c&appAction=loginTablet"));
    // The test sets no content type itself, so this shows that a request made with post() is sent
    // as a form.
    EXPECT_EQ(domText(QStringLiteral("document.getElementById('type').textContent")),
              QStringLiteral("application/x-www-form-urlencoded"));
    EXPECT_EQ(domText(QStringLiteral("document.getElementById('extra').textContent")), QStringLiteral("uno"));
    ASSERT_FALSE(recorder.events.empty());
    // The delegate is asked before anything is loaded, and it sees the POST as a POST. A load
    // started by code is neither a link nor a step back, hence "other".
    EXPECT_EQ(recorder.events.front(), "should:other:POST:/form");
}

TEST_F(WebFixture, BasicAuthenticationIsAnsweredFromTheStore) {
    // The host and the realm must match the server's challenge, or the store would have no answer.
    store.setCredential(QStringLiteral("127.0.0.1"), QStringLiteral("Zona"),
                        {QString::fromUtf8(kUser), QString::fromUtf8(kPassword)});
    view->loadRequest(kit::URLRequest(server.url("/private")));
    ASSERT_TRUE(waitForLoad(0));
    EXPECT_EQ(domText(QStringLiteral("document.getElementById('t').textContent")), QStringLiteral("Bienvenida, ana"));
    // The first request goes out without credentials and gets a 401, and the second carries them.
    // It is a lower bound, so extra requests by the engine do no harm.
    EXPECT_GE(server.privateHits.load(), 2) << "challenged once, then answered";
}

TEST_F(WebFixture, AMissingOrRefusedCredentialCancelsTheChallenge) {
    view->loadRequest(kit::URLRequest(server.url("/private")));
    ASSERT_TRUE(waitForLoad(0)) << "a challenge without a credential must not hang the load";
    // The script copes with a page that has no body, since what the engine shows after a cancelled
    // challenge is not fixed here.
    EXPECT_NE(domText(QStringLiteral("document.body ? document.body.textContent : ''")), QStringLiteral("Bienvenida, ana"));
    // The counter runs on through the whole test, so the second half compares against this value.
    const int hitsWithout = server.privateHits.load();
    EXPECT_LE(hitsWithout, 2);

    // A wrong password is tried once; the server's second challenge is cancelled, not answered again.
    store.setCredential(QStringLiteral("127.0.0.1"), QString(), {QString::fromUtf8(kUser), QStringLiteral("mala")});
    const int before = recorder.finished + recorder.failed;
    view->loadRequest(kit::URLRequest(server.url("/private")));
    ASSERT_TRUE(waitForLoad(before));
    // The condition is never true, so this just runs the event loop for 300 ms. Late retries get
    // the time to reach the server and be counted.
    kittest::waitFor([] { return false; }, 300);
    // An engine that kept offering the wrong password would go past this bound.
    EXPECT_LE(server.privateHits.load() - hitsWithout, 3);
    EXPECT_FALSE(
        domText(QStringLiteral("document.body ? document.body.textContent : ''")).contains(QStringLiteral("Bienvenida")));
}

TEST_F(WebFixture, DelegateDecidesEachNavigationAndHistoryGoesBack) {
    view->loadRequest(kit::URLRequest(server.url("/page")));
    ASSERT_TRUE(waitForLoad(0));
    recorder.refuseLinks = true;
    // The questions asked while the first page loaded are dropped, so that front() below is the
    // one caused by the click.
    recorder.events.clear();
    // The script ends with a plain string, so it has a simple result to hand back whatever the
    // click does.
    domText(QStringLiteral("document.getElementById('next').click(); 'clicked'"));
    ASSERT_TRUE(kittest::waitFor([&] { return !recorder.events.empty(); }, 5000));
    EXPECT_EQ(recorder.events.front(), "should:link:GET:/second");
    // Gives a navigation that was not really stopped the time to change the address before it is
    // checked.
    kittest::waitFor([] { return false; }, 300);
    EXPECT_EQ(view->url().path(), QStringLiteral("/page")) << "a refused navigation does not happen";

    recorder.refuseLinks = false;
    // Taken again after the refused click, which may itself have added to the counts.
    int before = recorder.finished + recorder.failed;
    domText(QStringLiteral("document.getElementById('next').click(); 'clicked'"));
    ASSERT_TRUE(waitForLoad(before));
    EXPECT_EQ(domText(QStringLiteral("document.getElementById('t').textContent")), QStringLiteral("Segunda"));

    // The engine skips, going back, a page that left by script without a user's gesture: start the
    // history afresh with loads of our own.
    before = recorder.finished + recorder.failed;
    // Two loads by code leave /page and then /second in the history, so one step back must lead to
    // /page.
    view->loadRequest(kit::URLRequest(server.url("/page")));
    ASSERT_TRUE(waitForLoad(before));
    before = recorder.finished + recorder.failed;
    view->loadRequest(kit::URLRequest(server.url("/second")));
    ASSERT_TRUE(waitForLoad(before));
    EXPECT_TRUE(view->canGoBack());
    const int beforeBack = recorder.finished + recorder.failed;
    view->goBack();
    ASSERT_TRUE(waitForLoad(beforeBack));
    EXPECT_EQ(view->url().path(), QStringLiteral("/page"));
}

TEST_F(WebFixture, StoppingALoadReportsItCancelled) {
    view->loadRequest(kit::URLRequest(server.url("/slow")));
    // Stopping makes sense once the load is under way. The server holds its answer back for 1.5
    // seconds, which leaves room to do it.
    ASSERT_TRUE(kittest::waitFor([&] { return view->isLoading(); }, 10000));
    view->stopLoading();
    // A stopped load must still be reported as ended, or this wait would run into its time limit.
    // It arrives as a failure with the cancelled code and not as a finish.
    ASSERT_TRUE(waitForLoad(0));
    EXPECT_EQ(recorder.finished, 0);
    EXPECT_EQ(recorder.lastError, kit::WebError::kCancelled);
}

TEST(CredentialStore, MostSpecificSpaceWinsAndPasswordsNeverReachTheLog) {
    kit::CredentialStore store;
    store.setCredential(QStringLiteral("servidor"), -1, QString(), {QStringLiteral("todos"), QStringLiteral("p0-Xq7!")});
    store.setCredential(QStringLiteral("Servidor"), 443, QStringLiteral("SAP"),
                        {QStringLiteral("sap"), QStringLiteral("p1-Zr8!")});
    // Both entries fit this request and the one naming port and realm wins. The host is compared
    // without regard to case: it was stored as "Servidor" and is asked for in capitals.
    EXPECT_EQ(store.credential(QStringLiteral("SERVIDOR"), 443, QStringLiteral("SAP"))->user, QStringLiteral("sap"));
    // Port 80 does not match the entry for 443, so the one stored with port -1 answers.
    EXPECT_EQ(store.credential(QStringLiteral("servidor"), 80, QStringLiteral("SAP"))->user, QStringLiteral("todos"));
    // An unknown host gives an empty optional and no fallback to another host's entry.
    EXPECT_FALSE(store.credential(QStringLiteral("otro"), 443, QStringLiteral("SAP")).has_value());

    std::vector<std::string> lines;
    const int sink = mobile::Logger::shared().addSink([&](mobile::LogLevel, const std::string& line) { lines.push_back(line); });
    // The password was given to the store and not to the logger, so storing it must be enough to
    // have it masked in any later message.
    MLOG_ERROR("%@", std::string("fallo con p1-Zr8!"));
    // The sink writes into a local vector, so it is taken out before the test ends.
    mobile::Logger::shared().removeSink(sink);
    // The line itself must still come through. Without this check, dropping the whole message
    // would look like masking it, and lines[0] would not exist.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find("p1-Zr8!"), std::string::npos) << lines[0];
}

}  // namespace
