#include "app/web/WebTrust.h"

#include "mobile/log/Logger.h"

#include <QCryptographicHash>
#include <QSslCertificateExtension>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslKey>

#include <mutex>

namespace {
namespace FILE_LOCAL {

std::mutex& mutex() {
    static std::mutex m;
    return m;
}

QList<QSslCertificate>& added() {
    static QList<QSslCertificate> list;
    return list;
}

QList<QSslCertificate>& servers() {
    static QList<QSslCertificate> list;
    return list;
}

bool isAuthority(const QSslCertificate& c) {
    for (const QSslCertificateExtension& e : c.extensions())
        if (e.oid() == QLatin1String("2.5.29.19")) return e.value().toMap().value(QStringLiteral("ca")).toBool();
    return false;
}

}  // namespace FILE_LOCAL
}  // namespace

bool WebTrust::addAuthoritiesFromFile(const QString& pemFile) {
    const QList<QSslCertificate> list = QSslCertificate::fromPath(pemFile, QSsl::Pem);
    if (list.isEmpty()) {
        MLOG_ERROR("No hay certificados de autoridad en %@", pemFile.toStdString());
        return false;
    }
    addAuthorities(list);
    return true;
}

void WebTrust::addAuthorities(const QList<QSslCertificate>& authorities) {
    std::lock_guard lock(FILE_LOCAL::mutex());
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> cas = config.caCertificates();
    for (const QSslCertificate& c : authorities) {
        if (c.isNull() || FILE_LOCAL::added().contains(c)) continue;
        FILE_LOCAL::added().append(c);
        if (!cas.contains(c)) cas.append(c);
    }
    config.setCaCertificates(cas);
    QSslConfiguration::setDefaultConfiguration(config);
}

QList<QSslCertificate> WebTrust::authorities() {
    std::lock_guard lock(FILE_LOCAL::mutex());
    return FILE_LOCAL::added();
}

bool WebTrust::trusts(const QList<QSslCertificate>& chain, const QString& host) {
    const QList<QSslCertificate> own = authorities();
    if (own.isEmpty() || chain.isEmpty() || host.isEmpty()) return false;
    // Only chains that end at one of our authorities: the system's own are the engine's business.
    const QSslCertificate& last = chain.last();
    bool ours = false;
    for (const QSslCertificate& ca : own)
        if (last == ca || last.issuerInfo(QSslCertificate::CommonName) == ca.subjectInfo(QSslCertificate::CommonName))
            ours = true;
    if (!ours) return false;
    QList<QSslCertificate> toVerify = chain;
    while (toVerify.size() > 1 && own.contains(toVerify.last())) toVerify.removeLast();
    // verify() checks signatures, dates and the host name against the default configuration's authorities.
    return QSslCertificate::verify(toVerify, host).isEmpty();
}

bool WebTrust::addServerCertificatesFromFile(const QString& pemFile) {
    QList<QSslCertificate> list = QSslCertificate::fromPath(pemFile, QSsl::Pem);
    list.removeIf([](const QSslCertificate& c) { return c.isNull() || c.publicKey().isNull() || FILE_LOCAL::isAuthority(c); });
    if (list.isEmpty()) {
        MLOG_ERROR("No hay certificados de servidor en %@", pemFile.toStdString());
        return false;
    }
    std::lock_guard lock(FILE_LOCAL::mutex());
    for (const QSslCertificate& c : list)
        if (!FILE_LOCAL::servers().contains(c)) FILE_LOCAL::servers().append(c);
    return true;
}

QStringList WebTrust::serverKeyPins() {
    std::lock_guard lock(FILE_LOCAL::mutex());
    QStringList pins;
    // The DER of a public key is its subject public key info.
    for (const QSslCertificate& c : FILE_LOCAL::servers())
        pins << QString::fromLatin1(QCryptographicHash::hash(c.publicKey().toDer(), QCryptographicHash::Sha256).toBase64());
    return pins;
}
