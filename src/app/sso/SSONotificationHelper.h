#pragma once
// Tells the screens that a sign-on started, succeeded or failed: notifications posted on the main thread
// without waiting, with no sender; a failure carries "code" -19002 (sign-on servers failing) or -19001 (any
// other failure, a refused user among them).
#include "app/sso/URLError.h"

#include <QString>

#include <optional>

class SSONotificationHelper {
public:
    static inline const QString kLoginStart = QStringLiteral("op_sso_loginstart");
    static inline const QString kLoginSuccess = QStringLiteral("op_sso_loginsuccess");
    static inline const QString kLoginFailed = QStringLiteral("op_sso_loginfailed");
    static inline const QString kCodeKey = QStringLiteral("code");
    static constexpr int kCodeUnauthorized = -19001;
    static constexpr int kCodeServerError = -19002;

    SSONotificationHelper() = delete;

    static void onSSOStart();
    static void onSSOSuccess();
    // The error is not passed on: the screens only tell the two kinds of failure apart.
    static void onSSOError(const std::optional<URLError>& error);
    static void onSSOUnauthorized(const std::optional<URLError>& error);
};
