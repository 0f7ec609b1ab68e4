#pragma once
// The stand-in server with its web front end, over TLS on 127.0.0.1 (ephemeral port, own data folder), with
// one directory user; its authority is trusted by the process (Qt Network and the web pages).
#include "support/TestBackend.h"
#include "app/web/WebTrust.h"
#include "backend/Backend.h"
#include "backend/HttpService.h"
#include "backend/web/WebEndpoints.h"
#include "support/TempDir.h"

#include <QString>
#include <sodium.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace webtest {

inline const std::string kUser = "usr1";
// Characters a form must encode ("&", "=", "+", "%", "/", "?", "#", a blank, a non-ASCII letter).
inline const std::string kPassword = "p&s=w +%/?#\xc3\xb1";

class StandInWeb {
public:
    StandInWeb() {
        backend::BackendConfig config = testsupport::testBackendConfig(tmp_.path() / "server");
        backend = std::make_unique<backend::Backend>(config);
        backend->addUser(kUser, kPassword, "code");
        backend::ServiceOptions options;
        options.tls = true;
        web = std::make_unique<backend::WebEndpoints>(*backend);
        service = std::make_unique<backend::HttpService>(*backend, options);
        service->addRoutes([this](httplib::Server& s) { web->install(s); });
        service->start();
        WebTrust::addAuthoritiesFromFile(QString::fromStdString(service->caFile().string()));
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
