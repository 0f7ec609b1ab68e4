#pragma once
// The certificate authorities the application trusts besides the system's: the stand-in server signs its
// certificate with an authority of its own, which the device is given as a PEM file. Added authorities
// serve every Qt Network request of the process (the default TLS configuration) and the web pages, whose
// engine keeps its own trust store: a page's certificate error is accepted only when the chain the server
// presented verifies against these authorities and names the page's host. Nothing else is ever accepted.
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

class WebTrust {
public:
    // Adds the authorities of a PEM file; false (and nothing added) when it holds none.
    static bool addAuthoritiesFromFile(const QString& pemFile);
    static void addAuthorities(const QList<QSslCertificate>& authorities);
    static QList<QSslCertificate> authorities();

    // A chain (leaf first) that one of the added authorities signed, valid now and for the host.
    static bool trusts(const QList<QSslCertificate>& chain, const QString& host);
};
