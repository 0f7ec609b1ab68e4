#include "app/sso/SSOSession.h"

#include "app/common/Utils.h"

#include <mutex>

namespace sso_session_detail {

std::mutex& mutex() {
    static std::mutex m;
    return m;
}

SSOSession::Send& installed() {
    static SSOSession::Send send;
    return send;
}

}  // namespace sso_session_detail

SSOSession::Send SSOSession::shared() {
    {
        std::lock_guard lock(sso_session_detail::mutex());
        if (sso_session_detail::installed()) return sso_session_detail::installed();
    }
    return of(Utils::getDefaultSharedSession());
}

void SSOSession::setShared(Send send) {
    std::lock_guard lock(sso_session_detail::mutex());
    sso_session_detail::installed() = std::move(send);
}

SSOSession::Send SSOSession::of(ZURLSession& session) {
    return [&session](const QNetworkRequest& request, const QByteArray& verb, const QByteArray& body,
                      ZURLSession::Completion completion) { session.dataTask(request, verb, body, std::move(completion)); };
}
