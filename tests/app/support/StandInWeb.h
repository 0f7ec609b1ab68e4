#pragma once
// The stand-in server with its web front end, over TLS on 127.0.0.1 (ephemeral port, own data folder), with
// one directory user. By default it serves with the process's one TLS identity, which the process trusts as the
// application is configured to (its authority for Qt Network and the web pages, its certificate for the web
// engine); another identity of its own is one the process was never given.
#include "app/web/WebTrust.h"
#include "backend/Backend.h"
#include "backend/HttpService.h"
#include "backend/TlsIdentity.h"
#include "backend/web/WebEndpoints.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include <sodium.h>
#include <QString>

#include <memory>
#include <stdexcept>
#include <string>

namespace webtest {

inline const std::string kUser = "usr1";
// Characters a form must encode ("&", "=", "+", "%", "/", "?", "#", a blank, a non-ASCII letter).
inline const std::string kPassword = "p&s=w +%/?#\xc3\xb1";

// The TLS identity the stand-ins of this process serve with: the web engine takes the server keys it trusts once,
// as it starts, so the servers of one test process share one.
inline const backend::TlsFiles& processTls() {
    static testsupport::TempDir dir;
    static const backend::TlsFiles files = backend::ensureTlsIdentity(dir.path() / "tls", {"127.0.0.1"});
    return files;
}

// The process trusts that identity as the application trusts the stand-in it was configured with.
inline void trustProcessTls() {
    static const bool done = [] {
        WebTrust::addAuthoritiesFromFile(QString::fromStdString(processTls().caCert.string()));
        WebTrust::addServerCertificatesFromFile(QString::fromStdString(processTls().serverCert.string()));
        return true;
    }();
    (void)done;
}

class StandInWeb {
public:
    enum class Identity { Process, Own };

    // `extra`: routes of a test's own, beside the stand-in's web endpoints.
    explicit StandInWeb(Identity identity = Identity::Process, std::function<void(httplib::Server&)> extra = {}) {
        backend::BackendConfig config = testsupport::testBackendConfig(tmp_.path() / "server");
        backend = std::make_unique<backend::Backend>(config);
        backend->addUser(kUser, kPassword, "code");
        backend::ServiceOptions options;
        options.tls = true;
        if (identity == Identity::Process) {
            trustProcessTls();
            options.tlsDir = processTls().caCert.parent_path();
        }
        web = std::make_unique<backend::WebEndpoints>(*backend);
        service = std::make_unique<backend::HttpService>(*backend, options);
        service->addRoutes([this, extra](httplib::Server& s) {
            web->install(s);
            if (extra) extra(s);
        });
        service->start();
    }
    ~StandInWeb() { service->stop(); }

    // The server name as the device settings hold it.
    QString serverName() const { return QStringLiteral("127.0.0.1:%1").arg(service->port()); }
    QString https(const QString& path) const { return QStringLiteral("https://") + serverName() + path; }

    std::unique_ptr<backend::Backend> backend;
    std::unique_ptr<backend::WebEndpoints> web;
    std::unique_ptr<backend::HttpService> service;

private:
    testsupport::TempDir tmp_;
};

}  // namespace webtest
