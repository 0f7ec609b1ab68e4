/*
 * Signs on with one GET to the first path and, if that fails for a server or network reason, one
 * more to the second. onSSORequest() builds the request and sends it, onFirstAnswer() sorts the
 * answer into success, refusal or retry, and finish() delivers the result. Both requests go
 * through the shared sender, and the pending lambdas keep the operation alive between the steps.
 */
#include "app/sso/ZQLoginOperation.h"

#include "app/common/Utils.h"
#include "app/settings/ZSettingController.h"
#include "app/sso/SSOSession.h"
#include "mobile/log/Logger.h"

#include <algorithm>

namespace {
namespace FILE_LOCAL {

constexpr const char* kClass = "ZQLoginOperation";
constexpr const char* kOperation = "onSSORequest:";

bool isServerStatus(int status) { return status >= 500 && status <= 599; }

std::string describe(const std::optional<URLError>& error) {
    if (!error) return "(null)";
    return mobile::format("%@ %d \"%@\"", error->domain.toStdString(), error->code, error->description.toStdString());
}

}  // namespace FILE_LOCAL
}  // namespace

std::shared_ptr<ZQLoginOperation> ZQLoginOperation::create() { return std::shared_ptr<ZQLoginOperation>(new ZQLoginOperation()); }

const std::vector<int>& ZQLoginOperation::networkErrorCodes() {
    // Built once; a function-local static is initialised under the runtime's own lock.
    static const std::vector<int> codes{-1004, -1005, -1006, -1008, -1009, -1011, -1018, -1019, -1100, -1102, -2000};
    return codes;
}

QUrl ZQLoginOperation::signOnUrl(const QString& path) {
    const QString server = ZSettingController::upperCaseServerName();
    // An empty QUrl is not valid, and that is how callers learn that nothing may be sent.
    if (!ZSettingController::validServerName(server)) return {};
    // StrictMode makes QUrl reject a malformed address instead of repairing it into one that might
    // name something else.
    QUrl url(QStringLiteral("https://%1%2").arg(server, path), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QStringLiteral("https")) return {};
    return url;
}

QNetworkRequest& ZQLoginOperation::setHTTPBasicAuth(QNetworkRequest& request) {
    const QString user = Utils::getGatewayUser();
    const QString pass = Utils::getGatewayPass();
    // Half a pair counts as none: a user without a password never reaches the encoding step.
    if (user.isEmpty() || pass.isEmpty()) {
        request.setRawHeader(QByteArrayLiteral("Authorization"), QByteArray());
        return request;
    }
    return Utils::setHTTPBasicAuth(request, user, pass);
}

void ZQLoginOperation::onSSORequest(Completion completion) {
    // There is one slot for the completion, so an operation serves one sign-on at a time;
    // doSSOLogin() creates a new one for each.
    completion_ = std::move(completion);
    MLOG_CONSOLE("%@ %@ - SSO START", FILE_LOCAL::kClass, FILE_LOCAL::kOperation);
    const QUrl url = signOnUrl(kFirstPath);
    if (!url.isValid()) {
        // Nothing is sent: credentials go only to https on a plain host name.
        MLOG_ERROR("%@ %@ - SSO ERROR, the server name is not a valid host", FILE_LOCAL::kClass, FILE_LOCAL::kOperation);
        finish(false, true, URLError::make(URLError::kURLDomain, URLError::kUnsupportedURL, QStringLiteral("unsupported URL")));
        return;
    }
    QNetworkRequest request(url);
    request.setRawHeader(QByteArrayLiteral("User-Agent"), kUserAgent);
    // Redirects stay on the sign-on's own origin: the credentials never follow one elsewhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    setHTTPBasicAuth(request);
    auto self = shared_from_this();
    // The lambda carries a copy of the request, so the second try can reuse its headers and
    // redirect policy.
    SSOSession::shared()(request, "GET", {},
                         [self, request](const ZURLSession::Response& response) { self->onFirstAnswer(request, response); });
}

void ZQLoginOperation::onFirstAnswer(QNetworkRequest request, const ZURLSession::Response& response) {
    const int status = response.statusCode;
    const std::optional<URLError> error = URLError::fromResponse(response);
    // Only 200 signs on. Another 2xx, such as 204, matches neither the server range nor 0 and ends
    // below as a refusal.
    if (status == 200) {
        finish(true, false, error);
        return;
    }
    // Must come before the retry test: a certificate failure arrives with status 0, which would
    // otherwise send the credentials to the second path.
    if (error && error->isCertificateFailure()) {
        MLOG_ERROR("%@ %@ - SSO ERROR, the server's certificate is not trusted; no second try - %@", FILE_LOCAL::kClass,
                   FILE_LOCAL::kOperation, FILE_LOCAL::describe(error));
        finish(false, true, error);
        return;
    }
    const auto& codes = networkErrorCodes();
    const bool networkError = error && error->isURLDomain() && std::find(codes.begin(), codes.end(), error->code) != codes.end();
    // A 503 is retried by its status. A timeout is retried because its status is 0, although -1001
    // is not in the list. A 401 gives -1013, matches none of the three and stops here.
    if (!(FILE_LOCAL::isServerStatus(status) || status == 0 || networkError)) {
        MLOG_CONSOLE("%@ %@ - SSO ERROR, but won't try with second server - %@", FILE_LOCAL::kClass, FILE_LOCAL::kOperation,
                     FILE_LOCAL::describe(error));
        // A refusal on the first path is the user's credentials: the caller is told, not left waiting.
        finish(false, false, error);
        return;
    }
    MLOG_CONSOLE("%@ %@ - SSO WARNING, first server error. HTTP code : %ld, error : %@", FILE_LOCAL::kClass,
                 FILE_LOCAL::kOperation, status, FILE_LOCAL::describe(error));
    MLOG_CONSOLE("%@ %@ - SSO START (2nd SERVER)", FILE_LOCAL::kClass, FILE_LOCAL::kOperation);
    const QUrl second = signOnUrl(kSecondPath);
    // signOnUrl() reads the configured server name again, so the check made for the first path
    // does not cover this one.
    if (!second.isValid()) {
        finish(false, true, error);
        return;
    }
    // Only the address changes; the user agent, redirect policy and credentials are those of the
    // first try.
    request.setUrl(second);
    auto self = shared_from_this();
    SSOSession::shared()(request, "GET", {}, [self](const ZURLSession::Response& answer) {
        const int secondStatus = answer.statusCode;
        const std::optional<URLError> secondError = URLError::fromResponse(answer);
        // No HTTP status means the second server could not be reached: a server failure, not a refused user.
        const bool serverError = FILE_LOCAL::isServerStatus(secondStatus) || secondStatus == 0;
        // Worked through: 200 gives (true, false), 503 or 0 gives (false, true), and 401 gives
        // (false, false), a refusal. There is no third try.
        self->finish(secondStatus == 200, secondStatus != 200 && serverError, secondError);
    });
}

void ZQLoginOperation::finish(bool success, bool serverError, const std::optional<URLError>& error) {
    // The completion is taken out before it is called, so a second finish() does nothing and
    // whatever the completion captured is released when this call ends.
    Completion completion = std::move(completion_);
    completion_ = nullptr;
    if (completion) completion(success, serverError, error);
}
