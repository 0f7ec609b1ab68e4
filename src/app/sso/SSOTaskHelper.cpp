/*
 * Sends one web request and, when its first answer asks for authentication, signs on and sends it
 * again. A task's resume() sends the stored request; the first answer either goes straight to
 * complete() or starts a ZQLoginOperation, whose outcome leads to a replay or to an alert, a
 * notification and a failed response built here. An answer reaches the caller through complete(),
 * which takes the stored completion out before calling it. The stored request, completions and
 * sender are guarded by mutex_, which is released before any of them is used.
 */
#include "app/sso/SSOTaskHelper.h"

#include "app/sso/SSONotificationHelper.h"
#include "app/sso/ZQLoginOperation.h"
#include "foundation/Dispatch.h"
#include "mobile/log/Logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUuid>

namespace {
namespace FILE_LOCAL {

constexpr const char* kClass = "SSOTaskHelper";

std::mutex& terminateMutex() {
    static std::mutex m;
    return m;
}

// Hands out a bare reference without locking, so terminateMutex() must be held around each use.
std::function<void()>& terminateHandler() {
    static std::function<void()> handler;
    return handler;
}

void terminateApplication() {
    std::function<void()> handler;
    {
        // The handler is copied under the lock and called after it, so a handler that itself calls
        // setTerminateHandler() does not deadlock on this non-recursive mutex.
        std::lock_guard lock(terminateMutex());
        handler = terminateHandler();
    }
    if (handler) {
        handler();
        return;
    }
    // A refused sign-on is a failure: the application ends with a failure status.
    QCoreApplication::exit(1);
}

std::string describe(const std::optional<URLError>& error) {
    if (!error) return "(null)";
    return mobile::format("%@ %d \"%@\"", error->domain.toStdString(), error->code, error->description.toStdString());
}

}  // namespace FILE_LOCAL
}  // namespace

void SSOTask::resume() {
    // exchange() returns the previous value, so of two threads resuming at once just one sees
    // false and sends; later calls do nothing.
    if (started_.exchange(true)) return;
    helper_->start();
}

std::shared_ptr<SSOTaskHelper> SSOTaskHelper::sharedSession() {
    auto helper = std::shared_ptr<SSOTaskHelper>(new SSOTaskHelper());
    helper->setSession(SSOSession::shared());
    return helper;
}

SSOSession::Send SSOTaskHelper::session() const {
    std::lock_guard lock(mutex_);
    return session_;
}

void SSOTaskHelper::setSession(SSOSession::Send session) {
    std::lock_guard lock(mutex_);
    session_ = std::move(session);
}

std::shared_ptr<SSOTask> SSOTaskHelper::dataTaskWithRequest(const QNetworkRequest& request, DataCompletion completion,
                                                            const QByteArray& verb, const QByteArray& body) {
    {
        std::lock_guard lock(mutex_);
        // Setting one completion and clearing the other keeps at most one of them set, which
        // complete() relies on. The helper has room for one request: preparing another replaces
        // the request, body and completion stored before.
        originalDataCompletionHandler_ = std::move(completion);
        originalDownloadCompletionHandler_ = nullptr;
        originalRequest_ = request;
        verb_ = verb;
        body_ = body;
    }
    // shared_from_this() needs the helper to be owned by a shared_ptr already, which the private
    // constructor and sharedSession() ensure.
    return std::shared_ptr<SSOTask>(new SSOTask(shared_from_this()));
}

std::shared_ptr<SSOTask> SSOTaskHelper::downloadTaskWithRequest(const QNetworkRequest& request, DownloadCompletion completion) {
    {
        std::lock_guard lock(mutex_);
        originalDownloadCompletionHandler_ = std::move(completion);
        originalDataCompletionHandler_ = nullptr;
        originalRequest_ = request;
        verb_ = "GET";
        body_.clear();
    }
    return std::shared_ptr<SSOTask>(new SSOTask(shared_from_this()));
}

bool SSOTaskHelper::isDataTask() const {
    std::lock_guard lock(mutex_);
    // True only while the completion is waiting: complete() empties it, so the answer turns false
    // once the caller has been served.
    return static_cast<bool>(originalDataCompletionHandler_);
}

bool SSOTaskHelper::isDownloadTask() const {
    std::lock_guard lock(mutex_);
    return static_cast<bool>(originalDownloadCompletionHandler_);
}

void SSOTaskHelper::start() {
    SSOSession::Send send;
    QNetworkRequest request;
    QByteArray verb, body;
    {
        std::lock_guard lock(mutex_);
        // An empty sender given to setSession() falls back to the shared one here, since calling
        // an empty std::function would throw.
        send = session_ ? session_ : SSOSession::shared();
        request = originalRequest_.value_or(QNetworkRequest());
        verb = verb_;
        body = body_;
    }
    auto self = shared_from_this();
    // The captured self keeps the helper alive until the answer arrives, even if the caller has
    // dropped both the task and the helper.
    send(request, verb, body, [self](const ZURLSession::Response& response) { self->onFirstAnswer(response); });
}

void SSOTaskHelper::onFirstAnswer(const ZURLSession::Response& response) {
    const int status = response.statusCode;
    const std::optional<URLError> error = URLError::fromResponse(response);
    // Either sign is enough. A 401 is caught by its status alone, while a proxy's demand that ends
    // with status 0 is caught by the error, which fromResponse() maps to -1013.
    if (status == 401 || status == 407 ||
        (error && error->isURLDomain() && error->code == URLError::kUserAuthenticationRequired)) {
        doSSOLogin();
        return;
    }
    MLOG_CONSOLE("%@ %@ - No auto-login required, continuing...", FILE_LOCAL::kClass, "completionHandler");
    complete(response, error);
}

void SSOTaskHelper::doSSOLogin() {
    auto self = shared_from_this();
    // The flags are read in order: success first, then serverError; both false means that the user
    // was refused.
    ZQLoginOperation::create()->onSSORequest([self](bool success, bool serverError, const std::optional<URLError>& error) {
        if (success)
            self->onSSOSuccess();
        else if (serverError)
            self->onSSOError(error);
        else
            self->onSSOUnauthorized(error);
    });
}

void SSOTaskHelper::onSSOSuccess() {
    MLOG_CONSOLE("%@ %@ - SSO OK", FILE_LOCAL::kClass, "onSSOSuccess");
    std::optional<QNetworkRequest> request;
    bool data = false, download = false;
    QByteArray verb, body;
    {
        std::lock_guard lock(mutex_);
        // The request and body are copied and the completions only tested, because complete()
        // still has to find the completion when the replay is answered.
        request = originalRequest_;
        data = static_cast<bool>(originalDataCompletionHandler_);
        download = static_cast<bool>(originalDownloadCompletionHandler_);
        verb = verb_;
        body = body_;
    }
    if (!request) {
        MLOG_CONSOLE("%@ - %@ %@", "NULL originalRequest", FILE_LOCAL::kClass, "onSSOSuccess");
        return;
    }
    // With no completion waiting, nobody could receive a second answer, so the replay is not sent.
    if (!data && !download) {
        MLOG_CONSOLE("%@ - %@ %@", "NULL originalDataCompletionHandler", FILE_LOCAL::kClass, "onSSOSuccess");
        return;
    }
    // The replay is not wrapped: whatever it answers, a second 401 included, goes to the caller.
    auto self = shared_from_this();
    // The replay uses the shared sender, the same one the sign-on went through, and not session_;
    // a sender set with setSession() therefore sees just the first request.
    SSOSession::shared()(*request, verb, body, [self](const ZURLSession::Response& response) {
        self->complete(response, URLError::fromResponse(response));
    });
}

void SSOTaskHelper::onSSOError(const std::optional<URLError>& error) {
    MLOG_CONSOLE("%@ %@ - SSO SERVER ERROR, the request ends without an answer - %@", FILE_LOCAL::kClass,
                 "onSSOError:", FILE_LOCAL::describe(error));
    showAlertViewWithTitle(kAlertTitle, kServerErrorMessage, this, kTagServerError);
    SSONotificationHelper::onSSOError(error);
    failCaller(SSONotificationHelper::kCodeServerError, QStringLiteral("sign-on servers unavailable"));
}

void SSOTaskHelper::onSSOUnauthorized(const std::optional<URLError>& error) {
    MLOG_CONSOLE("%@ %@ - SSO UNAUTHORIZED, the request ends without an answer - %@", FILE_LOCAL::kClass,
                 "onSSOUnauthorized:", FILE_LOCAL::describe(error));
    showAlertViewWithTitle(kAlertTitle, kUnauthorizedMessage, this, kTagUnauthorized);
    SSONotificationHelper::onSSOUnauthorized(error);
    failCaller(SSONotificationHelper::kCodeUnauthorized, QStringLiteral("sign-on refused"));
}

void SSOTaskHelper::failCaller(int code, const QString& description) {
    // The caller learns that its request ended without an answer, so that it never waits for one.
    ZURLSession::Response none;
    none.error = QNetworkReply::AuthenticationRequiredError;
    none.errorString = description;
    complete(none, URLError::make(URLError::kSSODomain, code, description));
}

void SSOTaskHelper::complete(const ZURLSession::Response& response, const std::optional<URLError>& error) {
    DataCompletion data;
    DownloadCompletion download;
    {
        std::lock_guard lock(mutex_);
        // Taking the completions out under the lock is what makes the call happen once: a second
        // complete() finds both empty and returns. They are also set to nullptr because a
        // moved-from std::function is left in an unspecified state.
        data = std::move(originalDataCompletionHandler_);
        download = std::move(originalDownloadCompletionHandler_);
        originalDataCompletionHandler_ = nullptr;
        originalDownloadCompletionHandler_ = nullptr;
    }
    if (data) {
        data(response.body, response, error);
        return;
    }
    if (!download) return;
    QString location;
    // A body is written whenever there is no error, whatever the HTTP status: a 404 with a 20-byte
    // page gives no URLError, so the caller gets a file holding that page and must look at the
    // status itself.
    if (!error && !response.body.isEmpty()) {
        location =
            QDir(QDir::tempPath()).filePath(QStringLiteral("sso-download-%1").arg(QUuid::createUuid().toString(QUuid::Id128)));
        QFile file(location);
        // A short write counts as a failure too: the partial file is removed and the completion
        // still runs, with an empty location.
        if (!file.open(QIODevice::WriteOnly) || file.write(response.body) != response.body.size()) {
            MLOG_ERROR("%@ - the download could not be written to %@", FILE_LOCAL::kClass, location.toStdString());
            file.remove();
            location.clear();
        }
    }
    download(location, response, error);
    // The file lives only as long as the completion runs, so a caller that wants to keep it must
    // move or copy it before returning.
    if (!location.isEmpty()) QFile::remove(location);
}

void SSOTaskHelper::showAlertViewWithTitle(const QString& title, const QString& message, kit::AlertViewDelegate* delegate,
                                           int tag) {
    // The helper holds itself only when it is the delegate; keeping another delegate alive is up
    // to whoever passed it.
    if (delegate == this) {
        std::lock_guard lock(mutex_);
        alertHold_ = shared_from_this();
    }
    kit::AlertView alert(title, message, delegate, kButton);
    alert.setTag(tag);
    alert.show();
}

void SSOTaskHelper::clickedButtonAtIndex(kit::AlertView& alert, int) {
    // Only the refused-user alert ends the application; the one for failing servers carries tag 2
    // and just closes.
    if (alert.tag() == kTagUnauthorized) FILE_LOCAL::terminateApplication();
}

void SSOTaskHelper::didDismissWithButtonIndex(kit::AlertView&, int) {
    std::shared_ptr<SSOTaskHelper> hold;
    {
        std::lock_guard lock(mutex_);
        // Moved into a local so that the last reference cannot go while the lock is held, which
        // would destroy the mutex along with its helper.
        hold = std::move(alertHold_);
    }
    // Let go on a later turn of the event loop: the alert may still be using its delegate now.
    if (hold) foundation::mainAsync([hold] {});
}

void SSOTaskHelper::setTerminateHandler(std::function<void()> handler) {
    std::lock_guard lock(FILE_LOCAL::terminateMutex());
    FILE_LOCAL::terminateHandler() = std::move(handler);
}
