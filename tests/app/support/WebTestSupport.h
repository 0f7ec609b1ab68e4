#pragma once
// Helpers of the web-page tests: the engine prepared before the application object exists, whether it can
// render here at all, waiting with the event loop running, reading the page through JavaScript, and the
// alerts on screen.
#include "app/support/StandInWeb.h"
#include "app/web/WebViewTrust.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/web/WebView.h"
#include "support/EventLoopWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QVariant>

#include <cstdio>
#include <functional>

#include <unistd.h>

namespace webtest {

// Runs at static initialization, before the test main creates the application object.
inline const bool kWebEnvironmentReady = [] {
    kit::WebView::configureProcessEnvironment();
    return true;
}();

inline bool waitUntil(const std::function<bool()>& done, int ms = 20000) { return testsupport::turnEventLoopUntil(done, ms); }

inline void spin(int ms) { testsupport::turnEventLoopFor(ms); }

inline QString domText(kit::WebView* view, const QString& script) {
    QString result;
    bool done = false;
    view->evaluateJavaScript(script, [&](const QVariant& v) {
        result = v.toString();
        done = true;
    });
    waitUntil([&] { return done; }, 10000);
    return result;
}

inline QString field(kit::WebView* view, const QString& name) {
    return domText(
        view, QStringLiteral("(function(){var e=document.getElementById('campo-%1');return e?e.textContent:'(sin campo)';})()")
                  .arg(name));
}

// Whether the engine renders a page at all here (no renderer process in some sandboxes); checked once. The engine
// starts here, taking the stand-in's certificate as the application hands it over.
inline bool engineStarts() {
    static const bool works = [] {
        trustProcessTls();
        WebViewTrust::pinServers();
        struct Probe : kit::WebViewDelegate {
            int done = 0;
            bool ok = false;
            void webViewDidFinishLoad(kit::WebView*) override {
                ok = true;
                ++done;
            }
            void didFailLoadWithError(kit::WebView*, const kit::WebError&) override { ++done; }
        } probe;
        kit::WebView view;
        view.setDelegate(&probe);
        view.loadHTMLString(QStringLiteral("<p>ok</p>"));
        return waitUntil([&] { return probe.done > 0; }, 30000) && probe.ok;
    }();
    return works;
}

// What the process writes to its standard error meanwhile, the web engine's own log included.
class StderrCapture {
public:
    StderrCapture() : file_(std::tmpfile()) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        if (file_) ::dup2(::fileno(file_), 2);
    }
    ~StderrCapture() { release(); }
    QString text() {
        release();
        if (!file_) return QString();
        std::rewind(file_);
        QByteArray all;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) all.append(buffer, static_cast<qsizetype>(n));
        return QString::fromUtf8(all);
    }

private:
    void release() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    std::FILE* file_;
    int saved_ = -1;
};

inline QList<kit::AlertView> alerts() {
    kit::AlertTestHook::processEvents();
    return kit::AlertTestHook::visibleAlerts();
}

inline void dismissAlerts() {
    for (auto& a : alerts()) kit::AlertTestHook::tap(a, 0);
    kit::AlertTestHook::processEvents();
}

}  // namespace webtest
