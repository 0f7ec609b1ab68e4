#pragma once
// Watches the requests of the single-sign-on web view while that view exists (the class is registered):
// an answer 401 or 407 to a request it takes starts the web single sign-on, whose start, success and
// failure reach the screens as the "op_sso_login..." notifications. Style sheets, scripts and data files
// (".js", ".css", ".xml", ".json", ".properties" anywhere in the address) and requests it already handled
// are left alone.
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class ZQURLProtocol {
public:
    static inline const QString MyURLProtocolHandledKey = QStringLiteral("AlreadyHandledByProtocol");
    static inline const QString kLoginStart = QStringLiteral("op_sso_loginstart");
    static inline const QString kLoginSuccess = QStringLiteral("op_sso_loginsuccess");
    static inline const QString kLoginFailed = QStringLiteral("op_sso_loginfailed");
    static inline const QString kCodeKey = QStringLiteral("code");
    static constexpr int kCodeUnauthorized = -19001;
    static constexpr int kCodeServerError = -19002;

    // The web single sign-on: runs asynchronously and calls back once with (success, server error).
    using SignOn = std::function<void(std::function<void(bool success, bool serverError)> completion)>;

    ZQURLProtocol() = delete;

    // Installs the sign-on the protocol starts (start-up does); without one a sign-on fails as refused.
    static void setSignOn(SignOn signOn);

    // Registration is counted: the protocol works while any screen that registered it exists.
    static void registerClass();
    static void unregisterClass();
    static bool isRegistered();

    static bool canInitWithRequest(const QUrl& url, const QVariantMap& properties = {});
    // The properties of the request as re-issued by the protocol: marked, so that it is not taken again.
    static QVariantMap startLoading(const QUrl& url, QVariantMap properties = {});
    // The answer to a request taken over; 401 and 407 start the sign-on.
    static void didReceiveResponse(int status, const QUrl& url);
    // Runs the sign-on and posts its notifications on the main thread.
    static void authenticate();
};
