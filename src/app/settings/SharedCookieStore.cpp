/*
 * Keeps one cookie jar for the whole process and lets several network access managers use it. The
 * jar is built on first use and moved to the application's thread, and attach undoes the ownership
 * that a manager takes. The overrides lock the shared mutex and then leave the work to
 * QNetworkCookieJar. Clearing a host's cookies rewrites the whole list under that same mutex.
 */
#include "app/settings/SharedCookieStore.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

namespace {
namespace FILE_LOCAL {

// A cookie set for "example.com" or ".example.com" serves "example.com" and its subdomains.
bool domainServes(QString domain, const QString& host) {
    // With domain "example.com", host "shop.example.com" matches through the ".example.com"
    // suffix, while "myexample.com" does not.
    if (domain.startsWith(QLatin1Char('.'))) domain.remove(0, 1);
    // An empty domain would leave "." as the suffix and match a host written with a trailing dot.
    if (domain.isEmpty()) return false;
    return host.compare(domain, Qt::CaseInsensitive) == 0 || host.endsWith(QLatin1Char('.') + domain, Qt::CaseInsensitive);
}

}  // namespace FILE_LOCAL
}  // namespace

SharedCookieStore::SharedCookieStore() {
    // First use may come from a background thread; the managers that share the store live on the main thread.
    if (auto* application = QCoreApplication::instance()) moveToThread(application->thread());
}

SharedCookieStore& SharedCookieStore::shared() {
    static SharedCookieStore store;
    return store;
}

void SharedCookieStore::attach(QNetworkAccessManager& manager) {
    SharedCookieStore& store = shared();
    manager.setCookieJar(&store);
    store.setParent(nullptr);  // the manager adopted it; the store outlives every manager
}

QList<QNetworkCookie> SharedCookieStore::cookiesForUrl(const QUrl& url) const {
    std::lock_guard lock(mutex_);
    return QNetworkCookieJar::cookiesForUrl(url);
}

bool SharedCookieStore::setCookiesFromUrl(const QList<QNetworkCookie>& cookieList, const QUrl& url) {
    std::lock_guard lock(mutex_);
    return QNetworkCookieJar::setCookiesFromUrl(cookieList, url);
}

bool SharedCookieStore::insertCookie(const QNetworkCookie& cookie) {
    std::lock_guard lock(mutex_);
    return QNetworkCookieJar::insertCookie(cookie);
}

bool SharedCookieStore::updateCookie(const QNetworkCookie& cookie) {
    std::lock_guard lock(mutex_);
    return QNetworkCookieJar::updateCookie(cookie);
}

bool SharedCookieStore::deleteCookie(const QNetworkCookie& cookie) {
    std::lock_guard lock(mutex_);
    return QNetworkCookieJar::deleteCookie(cookie);
}

QList<QNetworkCookie> SharedCookieStore::cookies() const {
    std::lock_guard lock(mutex_);
    return allCookies();
}

int SharedCookieStore::deleteCookiesForHost(const QString& host) {
    // One lock spans reading, filtering and writing back; otherwise a cookie set in between would
    // be lost when setAllCookies replaces the list.
    std::lock_guard lock(mutex_);
    QList<QNetworkCookie> kept;
    const QList<QNetworkCookie> all = allCookies();
    for (const QNetworkCookie& cookie : all)
        if (!FILE_LOCAL::domainServes(cookie.domain(), host)) kept << cookie;
    setAllCookies(kept);
    return static_cast<int>(all.size() - kept.size());
}
