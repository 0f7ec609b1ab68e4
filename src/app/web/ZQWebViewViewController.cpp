/*
 * Shows the page and drives the round of load, refusal, sign-on and reload. The engine's
 * challenges and load ends meet in answered, which hands them to ZQURLProtocol; the sign-on's
 * progress returns through the notification observers set up in viewDidLoad, not through a direct
 * call. Each navigation start arms one timer, and the end of the load, a failure or closing the
 * screen cancels it. The alerts share one delegate, which leads to doBack.
 */
#include "app/web/ZQWebViewViewController.h"

#include "app/common/AlertTitles.h"
#include "app/web/WebViewTrust.h"
#include "app/web/ZQURLProtocol.h"
#include "foundation/NotificationCenter.h"
#include "kit/controls/Button.h"
#include "kit/controls/Label.h"
#include "kit/drawing/LayerStyle.h"
#include "mobile/log/Logger.h"

#include <QAuthenticator>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
namespace FILE_LOCAL {
const char* const kName = "ZQWebViewViewController";
}  // namespace FILE_LOCAL
}  // namespace

std::unique_ptr<ZQWebViewViewController> ZQWebViewViewController::initWithURL(const QUrl& url) {
    return std::unique_ptr<ZQWebViewViewController>(new ZQWebViewViewController(url));
}

// The timer and the observers call back into this object, so they go first. registered_ is set
// only in viewDidLoad: a controller whose view never loaded must not take away the registration
// counted for another screen.
ZQWebViewViewController::~ZQWebViewViewController() {
    cancelTimeout();
    startToken_.reset();
    successToken_.reset();
    failedToken_.reset();
    if (registered_) ZQURLProtocol::unregisterClass();
}

void ZQWebViewViewController::loadView() {
    auto* root = new QWidget();
    root->resize(1024, 768);
    kit::LayerStyle::of(root)->setBackgroundColor(Qt::white);

    auto* topBar = new QWidget(root);
    topBar->setFixedHeight(64);
    lbLoginInProgress_ = new kit::Label(topBar);
    QFont small = lbLoginInProgress_->font();
    small.setBold(true);
    small.setPixelSize(14);
    lbLoginInProgress_->setFont(small);
    lbLoginInProgress_->setText(kTextoIniciandoSesion);
    lbLoginInProgress_->setFixedWidth(360);
    lbLoginInProgress_->hide();
    backButton_ = new kit::Button(kit::Button::Type::Custom, topBar);
    backButton_->setTitle(QStringLiteral("Cerrar"));
    backButton_->setTitleColor(Qt::red);
    backButton_->setTitleColor(Qt::gray, kit::ControlState::Highlighted);
    backButton_->setContentHorizontalAlignment(kit::Button::ContentAlignment::Right);
    QFont bold = backButton_->font();
    bold.setBold(true);
    bold.setPixelSize(18);
    backButton_->setTitleFont(bold);
    backButton_->setFixedWidth(100);
    backButton_->addTarget(this, &ZQWebViewViewController::doBack, kit::ControlEvent::TouchUpInside);
    auto* bar = new QHBoxLayout(topBar);
    bar->setContentsMargins(16, 6, 16, 0);
    bar->addWidget(lbLoginInProgress_);
    bar->addStretch();
    bar->addWidget(backButton_);

    auto* separator = new QWidget(root);
    separator->setFixedHeight(1);
    kit::LayerStyle::of(separator)->setBackgroundColor(Qt::black);

    webview_ = new kit::WebView(root);
    webview_->setDelegate(this);
    WebViewTrust::install(*webview_);
    // The web view has answered each challenge by now; one it could not answer is the page's 401 (or 407),
    // which starts the sign-on when the request is one the protocol takes.
    connect(webview_->engineView()->page(), &QWebEnginePage::authenticationRequired, this,
            [this](const QUrl& address, QAuthenticator* authenticator) {
                // A filled authenticator means that credentials were supplied, so there is no
                // refusal to report. Qt runs directly connected slots in the order of connection;
                // connected before the slot that fills it, this one would find it still empty and
                // report a refusal too early.
                if (authenticator->isNull()) answered(401, address, true);
            });
    connect(webview_->engineView()->page(), &QWebEnginePage::proxyAuthenticationRequired, this,
            [this](const QUrl& address, QAuthenticator* authenticator, const QString&) {
                if (authenticator->isNull()) answered(407, address, true);
            });
    // Every answer the page's loads end with, challenge or not: a plain 401 starts the sign-on too.
    connect(webview_->engineView()->page(), &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        // The remembered address holds for one load only. Without this reset, the reload after a
        // sign-on could be refused again at the same address and its status would be dropped as a
        // repeat.
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
            challenged_ = QUrl();
            return;
        }
        // Only in this domain is the error code an HTTP status; in the others it is an engine or
        // network code and must not be compared with 401 or 407.
        if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) answered(info.errorCode(), info.url(), false);
    });

    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topBar);
    column->addWidget(separator);
    column->addWidget(webview_, 1);
    setView(root);
}

// Both reports of a refusal pass here. A challenge at address A stores A and starts the sign-on;
// the load then ends with 401 at A and is dropped. A 401 without a challenge finds a different or
// empty address stored and goes through. Addresses the protocol does not take return first and
// leave the stored one as it was.
void ZQWebViewViewController::answered(int status, const QUrl& address, bool challenge) {
    if (!ZQURLProtocol::isRegistered() || !ZQURLProtocol::canInitWithRequest(address)) return;
    // A challenge left unanswered ends its load with the same status: one answer, one sign-on.
    if (!challenge && (status == 401 || status == 407) && challenged_ == address) return;
    if (challenge) challenged_ = address;
    ZQURLProtocol::didReceiveResponse(status, address);
}

// The order matters: registration, the request to retry and the observers must be in place before
// loadRequest, because the first answer may already start the sign-on, and its notifications would
// find no listener or no request to repeat.
void ZQWebViewViewController::viewDidLoad() {
    ZQURLProtocol::registerClass();
    registered_ = true;
    kit::URLRequest request(url_);
    request.timeoutInterval = static_cast<double>(kTimeout.count());
    requestToRetry_ = request;
    auto& center = foundation::NotificationCenter::defaultCenter();
    startToken_ = center.addObserver(ZQURLProtocol::kLoginStart, nullptr, this,
                                     [this](const foundation::Notification&) { onLoginStart(); });
    successToken_ = center.addObserver(ZQURLProtocol::kLoginSuccess, nullptr, this,
                                       [this](const foundation::Notification&) { onLoginSuccess(); });
    failedToken_ = center.addObserver(ZQURLProtocol::kLoginFailed, nullptr, this, [this](const foundation::Notification& n) {
        onLoginError(n.userInfo.value(ZQURLProtocol::kCodeKey).toInt());
    });
    webview_->loadRequest(*requestToRetry_);
    MLOG_INFO("Loading in webview : %@", url_.toString().toStdString());
}

// The timer object may still be held after it has become invalid, so a non-null pointer alone does
// not mean that a timeout is pending.
bool ZQWebViewViewController::timeoutArmed() const { return timerTimeout_ && timerTimeout_->isValid(); }

// Cancelling first keeps a single timer alive. A redirect 30 seconds into a load therefore moves
// the limit to second 75, counted from the first start.
void ZQWebViewViewController::armTimeout() {
    cancelTimeout();
    timerTimeout_ = foundation::Timer::scheduledTimer(std::chrono::duration_cast<mobile::Duration>(kTimeout), false, this,
                                                      [this] { cancelWebLoad(); });
}

void ZQWebViewViewController::cancelTimeout() {
    if (timerTimeout_) timerTimeout_->invalidate();
    timerTimeout_.reset();
}

bool ZQWebViewViewController::shouldStartLoadWithRequest(kit::WebView*, const kit::URLRequest& request, kit::NavigationType) {
    // Called for its log entry: the marked properties it returns are not used, and the navigation
    // goes on with the request as it is.
    if (ZQURLProtocol::isRegistered() && ZQURLProtocol::canInitWithRequest(request.url)) ZQURLProtocol::startLoading(request.url);
    armTimeout();
    return true;
}

void ZQWebViewViewController::webViewDidFinishLoad(kit::WebView*) {
    if (lbLoginInProgress_) lbLoginInProgress_->hide();
    cancelTimeout();
}

// A 404 from the server is shown, a 401 is left to onLoginError, and a cancelled load with its
// negative code stays silent. The timer is cancelled in each case, or its alert would follow a
// load that has already ended. The domain arrives as the decimal text of the engine's enum value,
// hence the conversion before comparing.
void ZQWebViewViewController::didFailLoadWithError(kit::WebView*, const kit::WebError& error) {
    // Network errors and cancellations carry negative codes: only the page's own errors are shown. A refused
    // login (401, 407) is the sign-on's to answer, with its own messages.
    const bool signOnAnswer = error.domain == QString::number(static_cast<int>(QWebEngineLoadingInfo::HttpStatusCodeDomain)) &&
                              (error.code == 401 || error.code == 407);
    if (error.code > 0 && !signOnAnswer) showError(error.description);
    cancelTimeout();
}

// The timer does not repeat and has just fired, so it is dropped without being invalidated. The
// load itself is stopped by doBack, once the alert is answered.
void ZQWebViewViewController::cancelWebLoad() {
    timerTimeout_.reset();
    showError(kTiempoAgotado);
}

void ZQWebViewViewController::onStopRequested() {
    MLOG_INFO("%@ - onStopRequested", FILE_LOCAL::kName);
    if (webview_ && webview_->isLoading()) webview_->stopLoading();
}

// The refused page is stopped while the sign-on runs; the cancellation this may cause has a
// negative code, so didFailLoadWithError shows no alert for it.
void ZQWebViewViewController::onLoginStart() {
    MLOG_INFO("%@ - onLoginStart", FILE_LOCAL::kName);
    onStopRequested();
    if (lbLoginInProgress_) lbLoginInProgress_->show();
}

void ZQWebViewViewController::onLoginSuccess() {
    MLOG_INFO("%@ - onLoginSuccess", FILE_LOCAL::kName);
    // The start request is repeated, not the one that was refused. It is kept after use, so a
    // later sign-on can reload again; the reload passes through shouldStartLoadWithRequest and
    // gets a new 45 seconds. It is empty only before viewDidLoad.
    if (requestToRetry_) {
        MLOG_INFO("%@ - Reloading the request received from operation, url -> %@", FILE_LOCAL::kName,
                  requestToRetry_->url.toString().toStdString());
        if (lbLoginInProgress_) lbLoginInProgress_->hide();
        if (webview_) webview_->loadRequest(*requestToRetry_);
        return;
    }
    MLOG_ERROR("%@ - ERROR! ### No requests to retry", FILE_LOCAL::kName);
    closeOnAnswer_.owner = this;
    kit::AlertView alert(QStringLiteral("Error general"), QStringLiteral("Error en la petición"), &closeOnAnswer_,
                         QStringLiteral("Cerrar"));
    alert.show();
}

// Any code other than the two known ones, or a notification without a code that matches neither,
// ends in the general message.
void ZQWebViewViewController::onLoginError(int code) {
    MLOG_INFO("%@ - onLoginError", FILE_LOCAL::kName);
    if (lbLoginInProgress_) lbLoginInProgress_->hide();
    if (code == ZQURLProtocol::kCodeServerError)
        showError(kErrorSSOServidor);
    else if (code == ZQURLProtocol::kCodeUnauthorized)
        showError(kErrorSSOUsuario);
    else
        showError(kErrorSSO);
}

void ZQWebViewViewController::showError(const QString& message) {
    // Must be set before the alert is shown: without an owner, answering it would leave the screen
    // open. An empty message is replaced by the general loading text.
    closeOnAnswer_.owner = this;
    kit::AlertView alert(AlertTitles::kError, message.isEmpty() ? kErrorCargar : message, &closeOnAnswer_,
                         QStringLiteral("Cerrar"));
    alert.show();
}

// The timer goes first, so that no timeout alert appears over a screen that is closing.
void ZQWebViewViewController::doBack() {
    cancelTimeout();
    if (webview_) webview_->stopLoading();
    dismissViewController(true);
}
