#pragma once
// The certificate authorities the application trusts besides the system's: the stand-in server signs its
// certificate with an authority of its own, which the device is given as a PEM file. Added authorities
// serve every Qt Network request of the process (the default TLS configuration) and the web pages, whose
// engine keeps its own trust store: a page's certificate error is accepted only when the chain the server
// presented verifies against these authorities and names the page's host. Nothing else is ever accepted.
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QUrl>

class WebTrust {
public:
    // Adds the authorities of a PEM file; false (and nothing added) when it holds none.
    static bool addAuthoritiesFromFile(const QString& pemFile);
    static void addAuthorities(const QList<QSslCertificate>& authorities);
    static QList<QSslCertificate> authorities();

    // A chain (leaf first) that one of the added authorities signed, valid now and for the host.
    static bool trusts(const QList<QSslCertificate>& chain, const QString& host);

    // The server's own certificates, as the device was given them: the web pages take a server presenting one of
    // their keys from the start, without the engine reporting a certificate error first. False (and nothing
    // added) when the file holds none; an authority's certificate is refused, since it would vouch for any chain
    // that merely carries it.
    static bool addServerCertificatesFromFile(const QString& pemFile);
    // Base64 SHA-256 of the public key of each server certificate added.
    static QStringList serverKeyPins();
};
