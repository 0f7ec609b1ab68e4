/*
 * Turns each sign-on event into one notification through post(), which fixes the sender and the
 * no-wait flag for them all.
 */
#include "app/sso/SSONotificationHelper.h"

#include "foundation/NotificationCenter.h"

namespace {
namespace FILE_LOCAL {

void post(const QString& name, const QVariantMap& userInfo = {}) {
    foundation::NotificationCenter::defaultCenter().postOnMainThread(name, nullptr, userInfo, false);
}

}  // namespace FILE_LOCAL
}  // namespace

void SSONotificationHelper::onSSOStart() { FILE_LOCAL::post(kLoginStart); }

void SSONotificationHelper::onSSOSuccess() { FILE_LOCAL::post(kLoginSuccess); }

// The method called decides the code, not the error: this one sends -19002 and onSSOUnauthorized()
// sends -19001.
void SSONotificationHelper::onSSOError(const std::optional<URLError>&) {
    FILE_LOCAL::post(kLoginFailed, {{kCodeKey, kCodeServerError}});
}

void SSONotificationHelper::onSSOUnauthorized(const std::optional<URLError>&) {
    FILE_LOCAL::post(kLoginFailed, {{kCodeKey, kCodeUnauthorized}});
}
