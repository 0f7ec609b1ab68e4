/*
 * Sorts out which requests concern the sign-on, logs their start and answer, and turns an answer
 * 401 or 407 into a sign-on run. A caller asks canInitWithRequest first, then reports to
 * startLoading and didReceiveResponse; these do not look at the registration count themselves. The
 * outcome of a run goes out through SSONotificationHelper rather than back to the caller. The
 * count and the replaceable sign-on are shared by the whole process, the first as an atomic and
 * the second behind a mutex.
 */
#include "app/web/ZQURLProtocol.h"

#include "app/sso/ZQLoginOperation.h"
#include "mobile/log/Logger.h"

#include <atomic>
#include <mutex>

namespace {
namespace FILE_LOCAL {

std::atomic<int> registrations{0};

std::mutex& mutex() {
    static std::mutex m;
    return m;
}

ZQURLProtocol::SignOn& signOn() {
    static ZQURLProtocol::SignOn s;
    return s;
}

}  // namespace FILE_LOCAL
}  // namespace

void ZQURLProtocol::setSignOn(SignOn s) {
    std::lock_guard lock(FILE_LOCAL::mutex());
    FILE_LOCAL::signOn() = std::move(s);
}

void ZQURLProtocol::registerClass() { ++FILE_LOCAL::registrations; }

void ZQURLProtocol::unregisterClass() {
    int n = FILE_LOCAL::registrations.load();
    // A failed exchange reloads n, so the loop retries with the fresh count. It stops at 0: an
    // unregister without a matching register leaves 0, not -1.
    while (n > 0 && !FILE_LOCAL::registrations.compare_exchange_weak(n, n - 1)) {
    }
}

bool ZQURLProtocol::isRegistered() { return FILE_LOCAL::registrations.load() > 0; }

bool ZQURLProtocol::canInitWithRequest(const QUrl& url, const QVariantMap& properties) {
    if (properties.value(MyURLProtocolHandledKey).toBool()) return false;
    // A plain substring test over the whole address, query included.
    const QString address = url.toString(QUrl::FullyEncoded);
    // "/data?file=a.json" is refused although its path is not a data file.
    for (const char* ext : {".js", ".css", ".xml", ".json", ".properties"})
        if (address.contains(QLatin1String(ext))) return false;
    return true;
}

QVariantMap ZQURLProtocol::startLoading(const QUrl& url, QVariantMap properties) {
    properties.insert(MyURLProtocolHandledKey, true);
    MLOG_INFO("##🔵 REQ START   : %@", url.toString().toStdString());
    return properties;
}

void ZQURLProtocol::didReceiveResponse(int status, const QUrl& url) {
    MLOG_INFO("##✅ REQ END(%ld): %@", status, url.toString().toStdString());
    if (status == 401 || status == 407) authenticate();
}

void ZQURLProtocol::authenticate() {
    MLOG_INFO("%@ - Authenticating...", "ZQURLProtocol");
    SSONotificationHelper::onSSOStart();
    SignOn run;
    {
        // Copied under the lock and run after it is released, so a sign-on that calls setSignOn
        // does not block on the mutex.
        std::lock_guard lock(FILE_LOCAL::mutex());
        run = FILE_LOCAL::signOn();
    }
    // Success is tested first, so the server error flag counts only on failure: (false, true) is a
    // server error, (false, false) a refused user.
    auto completion = [](bool success, bool serverError) {
        if (success)
            SSONotificationHelper::onSSOSuccess();
        else if (serverError)
            SSONotificationHelper::onSSOError(std::nullopt);
        else
            SSONotificationHelper::onSSOUnauthorized(std::nullopt);
    };
    if (run) {
        run(completion);
        return;
    }
    ZQLoginOperation::create()->onSSORequest(
        [completion](bool success, bool serverError, const std::optional<URLError>&) { completion(success, serverError); });
}
