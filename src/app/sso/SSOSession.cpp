/*
 * Hands out the function that sends requests: the installed one, or else a wrapper around the
 * default shared session.
 */
#include "app/sso/SSOSession.h"

#include "app/common/Utils.h"

#include <mutex>

namespace {
namespace FILE_LOCAL {

std::mutex& mutex() {
    static std::mutex m;
    return m;
}

SSOSession::Send& installed() {
    static SSOSession::Send send;
    return send;
}

}  // namespace FILE_LOCAL
}  // namespace

SSOSession::Send SSOSession::shared() {
    {
        // The lock covers the test and the copy; callers run their copy without it.
        std::lock_guard lock(FILE_LOCAL::mutex());
        if (FILE_LOCAL::installed()) return FILE_LOCAL::installed();
    }
    return of(Utils::getDefaultSharedSession());
}

// An empty function brings the default session back.
void SSOSession::setShared(Send send) {
    std::lock_guard lock(FILE_LOCAL::mutex());
    FILE_LOCAL::installed() = std::move(send);
}

SSOSession::Send SSOSession::of(ZURLSession& session) {
    // Captures the session by reference, so it must outlive the returned function.
    return [&session](const QNetworkRequest& request, const QByteArray& verb, const QByteArray& body,
                      ZURLSession::Completion completion) { session.dataTask(request, verb, body, std::move(completion)); };
}
