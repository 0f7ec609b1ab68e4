#pragma once
// Watches the requests of the single-sign-on web view while that view exists (the class is registered):
// an answer 401 or 407 to a request it takes starts the web single sign-on, whose start, success and
// failure reach the screens as the "op_sso_login..." notifications. Style sheets, scripts and data files
// (".js", ".css", ".xml", ".json", ".properties" anywhere in the address) and requests it already handled
// are left alone.
#include "app/sso/SSONotificationHelper.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class ZQURLProtocol {
public:
    static inline const QString MyURLProtocolHandledKey = QStringLiteral("AlreadyHandledByProtocol");
    static inline const QString kLoginStart = SSONotificationHelper::kLoginStart;
    static inline const QString kLoginSuccess = SSONotificationHelper::kLoginSuccess;
    static inline const QString kLoginFailed = SSONotificationHelper::kLoginFailed;
    static inline const QString kCodeKey = SSONotificationHelper::kCodeKey;
    static constexpr int kCodeUnauthorized = SSONotificationHelper::kCodeUnauthorized;
    static constexpr int kCodeServerError = SSONotificationHelper::kCodeServerError;

    // The web single sign-on: runs asynchronously and calls back once with (success, server error).
    using SignOn = std::function<void(std::function<void(bool success, bool serverError)> completion)>;

    ZQURLProtocol() = delete;

    // Replaces the sign-on the protocol starts (tests); empty goes back to the web single sign-on.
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
