#pragma once
// Credentials for HTTP authentication challenges, by protection space (host, port, realm). Kept in
// memory only for the life of the process; passwords are registered with the logger as secrets so that
// they are masked should they ever reach a log line, and the store itself never logs them.
#include <QHash>
#include <QMutex>
#include <QString>
#include <optional>

namespace kit {

struct Credential {
    QString user;
    QString password;
};

class CredentialStore {
public:
    // The process-wide store the web views use unless given another.
    static CredentialStore& shared();

    // `port` -1 and an empty realm match any port and any realm of the host.
    void setCredential(const QString& host, int port, const QString& realm, const Credential& credential);
    void setCredential(const QString& host, const QString& realm, const Credential& credential) {
        setCredential(host, -1, realm, credential);
    }
    // The most specific credential for the space: exact, then any realm, then any port, then both.
    std::optional<Credential> credential(const QString& host, int port, const QString& realm) const;
    void removeCredential(const QString& host, int port, const QString& realm);
    void clear();
    int count() const;

private:
    static QString key(const QString& host, int port, const QString& realm);

    mutable QMutex mutex_;
    QHash<QString, Credential> credentials_;
};

}  // namespace kit
