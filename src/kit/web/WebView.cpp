/*
 * Wraps a web engine view and turns its signals into delegate calls. A load asked for here is
 * remembered in request_, matched again in acceptNavigation when the engine asks about it, and
 * then followed through loadingChanged. Authentication challenges are answered from the credential
 * store, once for each space in a load. The two static methods work through environment variables
 * the engine reads when it starts, so they have to run before that.
 */
#include "kit/web/WebView.h"

#include "foundation/OwnerGuard.h"
#include "kit/web/CredentialStore.h"
#include "kit/web/WebViewPage.h"

#include <unistd.h>
#include <QAuthenticator>
#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace kit {

// To be called before the application object is created, as Qt requires for this attribute.
void WebView::configureProcessEnvironment() {
    // The engine shares GL contexts with the widgets it is embedded in.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Chromium does not start as root with its sandbox on, so only that user gets the flags below.
    if (::geteuid() != 0) return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // Adds just the flags not yet there, keeping what the environment already holds. An empty
    // variable becomes "--disable-gpu --no-sandbox", and a second call changes nothing.
    for (const char* flag : {"--disable-gpu", "--no-sandbox"})
        if (!flags.contains(flag)) flags += (flags.isEmpty() ? QByteArray() : QByteArray(" ")) + QByteArray(flag);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

// Gathers the keys of every such switch already present and writes them back as a single one,
// since Chromium does not add up repeated switches. With A,B present, a call with B and C leaves
// A,B,C.
void WebView::trustServerKeys(const QStringList& spkiSha256) {
    static const QByteArray kSwitch("--ignore-certificate-errors-spki-list=");
    QList<QByteArray> flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").split(' ');
    QStringList keys;
    for (auto it = flags.begin(); it != flags.end();) {
        if (it->startsWith(kSwitch)) {
            keys << QString::fromLatin1(it->mid(kSwitch.size())).split(QLatin1Char(','), Qt::SkipEmptyParts);
            it = flags.erase(it);
        } else {
            // Splitting an empty variable or a double space yields empty pieces, which are dropped
            // here.
            it = it->isEmpty() ? flags.erase(it) : it + 1;
        }
    }
    for (const QString& key : spkiSha256)
        if (!key.isEmpty() && !keys.contains(key)) keys << key;
    if (!keys.isEmpty()) flags << kSwitch + keys.join(QLatin1Char(',')).toLatin1();
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.join(' '));
}

WebView::WebView(QWidget* parent, QWebEngineProfile* profile)
    : QWidget(parent), view_(new QWebEngineView(this)), store_(&CredentialStore::shared()) {
    if (!profile) {
        ownProfile_ = new QWebEngineProfile(this);  // off the record
        profile = ownProfile_;
    }
    page_ = new WebViewPage(profile, this);
    view_->setPage(page_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) { loadingChanged(info); });
    connect(page_, &QWebEnginePage::authenticationRequired, this,
            [this](const QUrl& url, QAuthenticator* authenticator) { authenticate(url, authenticator); });
    // Proxies are not ours to answer.
    connect(page_, &QWebEnginePage::proxyAuthenticationRequired, this,
            [](const QUrl&, QAuthenticator* authenticator, const QString&) { *authenticator = QAuthenticator(); });
}

WebView::~WebView() {
    // The page must go before the profile it uses.
    view_->setPage(nullptr);
    // Deleted by hand because ownProfile_ is a child of this widget and is destroyed only after
    // this body has run.
    delete page_;
    page_ = nullptr;
}

namespace {
// Headers the engine writes itself; one given by the caller would make it refuse the whole request.
bool webEngineOwnsHeader(const QByteArray& name) {
    static const QByteArray owned[] = {"content-length", "host",    "connection", "keep-alive", "transfer-encoding", "te",
                                       "trailer",        "upgrade", "expect"};
    // Lower case and trimmed, so that "Host " matches "host".
    const QByteArray lower = name.trimmed().toLower();
    for (const QByteArray& o : owned)
        if (lower == o) return true;
    return false;
}
}  // namespace

void WebView::loadRequest(const URLRequest& request) {
    request_ = request;
    // Both are set before the engine is called, because acceptNavigation receives an address alone
    // and takes the method, headers and body from request_.
    pendingOwnRequest_ = true;
    QWebEngineHttpRequest r(request.url,
                            request.method.toUpper() == "POST" ? QWebEngineHttpRequest::Post : QWebEngineHttpRequest::Get);
    for (const auto& h : request.headers)
        if (!webEngineOwnsHeader(h.first)) r.setHeader(h.first, h.second);
    if (!request.body.isEmpty()) r.setPostData(request.body);
    view_->load(r);
}

void WebView::loadHTMLString(const QString& html, const QUrl& baseURL) {
    // The engine loads such content through a data address, which is why acceptNavigation also
    // accepts that scheme as this view's own load.
    request_ = URLRequest(baseURL);
    pendingOwnRequest_ = true;
    view_->setHtml(html, baseURL);
}

void WebView::stopLoading() { view_->stop(); }
void WebView::reload() { view_->reload(); }
void WebView::goBack() { view_->back(); }
void WebView::goForward() { view_->forward(); }
bool WebView::canGoBack() const { return view_->history()->canGoBack(); }
bool WebView::canGoForward() const { return view_->history()->canGoForward(); }
QUrl WebView::url() const { return view_->url(); }

void WebView::evaluateJavaScript(const QString& script, std::function<void(const QVariant&)> callback) {
    // The result arrives later, from the engine, so the callback is tied to this view by the
    // guard. It may be empty when the result does not matter.
    page_->runJavaScript(script, foundation::guard(this, [callback](const QVariant& result) {
                             if (callback) callback(result);
                         }));
}

bool WebView::acceptNavigation(const QUrl& url, int type, bool isMainFrame) {
    // Frames inside the page load without asking the delegate and leave request_ and the pending
    // mark alone.
    if (!isMainFrame) return true;
    NavigationType kind = NavigationType::Other;
    switch (static_cast<QWebEnginePage::NavigationType>(type)) {
        case QWebEnginePage::NavigationTypeLinkClicked:
            kind = NavigationType::LinkClicked;
            break;
        case QWebEnginePage::NavigationTypeFormSubmitted:
            kind = NavigationType::FormSubmitted;
            break;
        case QWebEnginePage::NavigationTypeBackForward:
            kind = NavigationType::BackForward;
            break;
        case QWebEnginePage::NavigationTypeReload:
            kind = NavigationType::Reload;
            break;
        default:
            kind = NavigationType::Other;
            break;
    }
    // The load this view asked for carries its method and body; others are known by their address.
    URLRequest request(url);
    // An empty address in request_ comes from HTML given without a base, so whatever address the
    // engine reports is taken as its load.
    if (pendingOwnRequest_ && (url == request_.url || request_.url.isEmpty() || url.scheme() == QLatin1String("data"))) {
        request = request_;
        request.url = url;
    }
    // Cleared whether or not it matched, so the mark serves one main-frame navigation and a later
    // link is not given the old method and body.
    pendingOwnRequest_ = false;
    if (auto* d = delegate_.get(); d && !d->shouldStartLoadWithRequest(this, request, kind)) return false;
    // Reached only when the delegate agrees, so a refused navigation leaves request_ as it was.
    // One of kind Other to the same address also leaves it, keeping the method and body of the
    // original load.
    if (kind != NavigationType::Other || request.url != request_.url) request_ = request;
    return true;
}

void WebView::loadingChanged(const QWebEngineLoadingInfo& info) {
    switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            loading_ = true;
            // The record of tried credentials lasts for one load; the next may offer the same one
            // again.
            triedSpaces_.clear();
            if (auto* d = delegate_.get()) d->webViewDidStartLoad(this);
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            loading_ = false;
            if (auto* d = delegate_.get()) d->webViewDidFinishLoad(this);
            break;
        case QWebEngineLoadingInfo::LoadStoppedStatus: {
            loading_ = false;
            // A stop reaches the delegate as a failure with a fixed code, so it can tell it from a
            // real error.
            WebError error{WebError::kCancelled, QStringLiteral("kit.web"), QStringLiteral("Carga cancelada"), info.url()};
            if (auto* d = delegate_.get()) d->didFailLoadWithError(this, error);
            break;
        }
        case QWebEngineLoadingInfo::LoadFailedStatus: {
            loading_ = false;
            // Here the domain is the engine's enum value written as a number, unlike the name used
            // for a cancelled load.
            WebError error{info.errorCode(), QString::number(static_cast<int>(info.errorDomain())), info.errorString(),
                           info.url()};
            if (auto* d = delegate_.get()) d->didFailLoadWithError(this, error);
            break;
        }
    }
}

void WebView::authenticate(const QUrl& url, QAuthenticator* authenticator) {
    // The port is -1 when the address names none, which the store reads as any port.
    const QString space =
        url.host().toLower() + QLatin1Char(':') + QString::number(url.port()) + QLatin1Char('\n') + authenticator->realm();
    std::optional<Credential> credential;
    // A credential already refused for this space during this load is not tried again.
    if (store_ && !triedSpaces_.contains(space)) credential = store_->credential(url.host(), url.port(), authenticator->realm());
    if (!credential) {
        *authenticator = QAuthenticator();  // cancels the challenge
        return;
    }
    // Noted as the credential is handed over: a second challenge for the same space within the
    // load means it was refused, and is then cancelled instead of being answered the same way
    // without end.
    triedSpaces_.insert(space);
    authenticator->setUser(credential->user);
    authenticator->setPassword(credential->password);
}

}  // namespace kit
