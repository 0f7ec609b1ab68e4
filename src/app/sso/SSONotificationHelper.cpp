#include "app/sso/SSONotificationHelper.h"

#include "foundation/NotificationCenter.h"

namespace sso_notification_detail {

void post(const QString& name, const QVariantMap& userInfo = {}) {
    foundation::NotificationCenter::defaultCenter().postOnMainThread(name, nullptr, userInfo, false);
}

}  // namespace sso_notification_detail

void SSONotificationHelper::onSSOStart() { sso_notification_detail::post(kLoginStart); }

void SSONotificationHelper::onSSOSuccess() { sso_notification_detail::post(kLoginSuccess); }

void SSONotificationHelper::onSSOError(const std::optional<URLError>&) {
    sso_notification_detail::post(kLoginFailed, {{kCodeKey, kCodeServerError}});
}

void SSONotificationHelper::onSSOUnauthorized(const std::optional<URLError>&) {
    sso_notification_detail::post(kLoginFailed, {{kCodeKey, kCodeUnauthorized}});
}
