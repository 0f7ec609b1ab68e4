#pragma once
// The process-wide cookie store of the application's web requests. Network access managers share it through
// attach(); its operations may be called from any thread.
#include <QList>
#include <QNetworkCookie>
#include <QNetworkCookieJar>

#include <mutex>

class QNetworkAccessManager;

class SharedCookieStore : public QNetworkCookieJar {
public:
    static SharedCookieStore& shared();

    // Makes the manager use this store without handing it ownership.
    static void attach(QNetworkAccessManager& manager);

    QList<QNetworkCookie> cookiesForUrl(const QUrl& url) const override;
    bool setCookiesFromUrl(const QList<QNetworkCookie>& cookieList, const QUrl& url) override;
    bool insertCookie(const QNetworkCookie& cookie) override;
    bool updateCookie(const QNetworkCookie& cookie) override;
    bool deleteCookie(const QNetworkCookie& cookie) override;

    QList<QNetworkCookie> cookies() const;
    // Deletes every cookie whose domain the host belongs to; answers how many went.
    int deleteCookiesForHost(const QString& host);

private:
    SharedCookieStore();

    mutable std::recursive_mutex mutex_;  // re-entrant: the base class calls the overrides
};
