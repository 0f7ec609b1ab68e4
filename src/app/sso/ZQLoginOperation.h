#pragma once
// One web sign-on: GET "https://<server>/sso/1/loginredirect" with HTTP basic authentication from the
// directory user and password, and a second try on "/sso/2/loginredirect" when the first path fails for a
// server or network reason. The completion is called exactly once, whatever the outcome. A certificate failure
// is never retried (the credentials would go again to a server that could not prove who it is), and a server
// name that is not a plain host[:port] is never sent anything.
#include "app/sso/URLError.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ZQLoginOperation : public std::enable_shared_from_this<ZQLoginOperation> {
public:
    // success: signed on; serverError: the sign-on servers failed or could not be reached (not a refusal).
    using Completion = std::function<void(bool success, bool serverError, const std::optional<URLError>& error)>;

    static inline const QString kFirstPath = QStringLiteral("/sso/1/loginredirect");
    static inline const QString kSecondPath = QStringLiteral("/sso/2/loginredirect");
    static inline const QByteArray kUserAgent = QByteArrayLiteral(
        "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_11_6) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/55.0.2883.52 Safari/537.36");

    static std::shared_ptr<ZQLoginOperation> create();

    // Runs one sign-on; the completion runs on the web session's thread.
    void onSSORequest(Completion completion);

    // Sets "Authorization: Basic ..." from the upper-cased directory user and the password as stored. Without
    // a user or a password no header is set (the sign-on then answers as for a refused user).
    static QNetworkRequest& setHTTPBasicAuth(QNetworkRequest& request);
    // The URL-domain errors after which the second path is tried: the network could not carry the request.
    // Certificate failures (-1200 to -1206) are not among them.
    static const std::vector<int>& networkErrorCodes();
    // "https://" + the configured server name (case unchanged) + the path; invalid for a server name that is
    // not a host[:port].
    static QUrl signOnUrl(const QString& path);

private:
    ZQLoginOperation() = default;
    void onFirstAnswer(QNetworkRequest request, const ZURLSession::Response& response);
    void finish(bool success, bool serverError, const std::optional<URLError>& error);

    Completion completion_;
};
