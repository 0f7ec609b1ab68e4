/*
 * Keeps credentials in one hash keyed by host, port and realm, and looks them up from the exact
 * space to the whole host. Every access to the hash holds mutex_, and lookups return copies, so
 * callers may be on different threads.
 */
#include "kit/web/CredentialStore.h"

#include "mobile/log/Logger.h"

namespace kit {

CredentialStore& CredentialStore::shared() {
    static CredentialStore store;
    return store;
}

QString CredentialStore::key(const QString& host, int port, const QString& realm) {
    // Host case is ignored, realm case is not, and every negative port counts as -1: "Example.org"
    // with port -5 is stored under "example.org" and "-1".
    return host.toLower() + QLatin1Char('\n') + QString::number(port < 0 ? -1 : port) + QLatin1Char('\n') + realm;
}

void CredentialStore::setCredential(const QString& host, int port, const QString& realm, const Credential& credential) {
    // Done before the lock is taken, so the logger is never called while mutex_ is held.
    if (!credential.password.isEmpty()) mobile::Logger::shared().registerSecret(credential.password.toStdString());
    QMutexLocker lock(&mutex_);
    credentials_.insert(key(host, port, realm), credential);
}

std::optional<Credential> CredentialStore::credential(const QString& host, int port, const QString& realm) const {
    QMutexLocker lock(&mutex_);
    for (const QString& k :
         {key(host, port, realm), key(host, port, QString()), key(host, -1, realm), key(host, -1, QString())}) {
        auto it = credentials_.constFind(k);
        if (it != credentials_.constEnd()) return *it;
    }
    return std::nullopt;
}

void CredentialStore::removeCredential(const QString& host, int port, const QString& realm) {
    QMutexLocker lock(&mutex_);
    credentials_.remove(key(host, port, realm));
}

void CredentialStore::clear() {
    QMutexLocker lock(&mutex_);
    credentials_.clear();
}

int CredentialStore::count() const {
    QMutexLocker lock(&mutex_);
    return static_cast<int>(credentials_.size());
}

}  // namespace kit
