/*
 * Turns the configured server name into the addresses of backend pages and servlets. The name
 * first goes through server(), which normalizes it or gives an empty string; the builders then
 * append their path, swapping in a test address for the development server. An empty name yields
 * an empty address.
 */
#include "app/web/WebAddresses.h"

#include "app/settings/ZSettingController.h"
#include "app/web/WebServers.h"
#include "foundation/UserDefaults.h"

namespace {
namespace FILE_LOCAL {

QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Nothing is put between host and path, so the path must bring its own leading slash.
QString https(const QString& host, const QString& path) {
    if (host.isEmpty()) return {};
    return QStringLiteral("https://") + host + path;
}

}  // namespace FILE_LOCAL
}  // namespace

QString WebAddresses::server() { return server(ZSettingController::upperCaseServerName()); }

QString WebAddresses::server(const QString& configured) {
    // Lower-cased because the comparisons below are exact: " HOST1 " becomes "host1".
    const QString name = configured.trimmed().toLower();
    return ZSettingController::validServerName(name) ? name : QString();
}

bool WebAddresses::isProduction(const QString& server) { return !server.isEmpty() && server == FILE_LOCAL::text(kSERVERPROD); }

bool WebAddresses::isDevelopment(const QString& server) { return !server.isEmpty() && server == FILE_LOCAL::text(kSERVERDES); }

QString WebAddresses::ldapServlet(const QString& server) {
    // No scheme is added here, so this constant must already carry one.
    if (isDevelopment(server)) return FILE_LOCAL::text(kURLTESTBACKEND) + kLdapServletPath;
    return FILE_LOCAL::https(server, kLdapServletPath);
}

QString WebAddresses::newPdv(const QString& server) {
    if (isDevelopment(server) || (!server.isEmpty() && server == FILE_LOCAL::text(kSERVERDES2)))
        return FILE_LOCAL::https(FILE_LOCAL::text(kSERVERTEST), kLdapServletPath);
    return FILE_LOCAL::https(server, kLdapServletPath);
}

QString WebAddresses::workflowPage(const QString& server) {
    return FILE_LOCAL::https(isDevelopment(server) ? FILE_LOCAL::text(kSERVERTEST) : server, kWorkflowPath);
}

QString WebAddresses::segmentationPage(const QString& server) {
    return FILE_LOCAL::https(isDevelopment(server) ? FILE_LOCAL::text(kSERVERTEST) : server, kSegmentationPath);
}

QString WebAddresses::salesReportServlet() {
    std::optional<QString> base = foundation::UserDefaults::standard().stringForKey(kUrlInformeKey);
    // A blank setting counts as unset and falls back to the configured server.
    if (!base || base->trimmed().isEmpty()) {
        const QString host = server();
        if (host.isEmpty()) return {};
        base = QStringLiteral("https://") + host;
    }
    return salesReportServlet(*base);
}

QString WebAddresses::salesReportServlet(const QString& base) {
    QString b = base.trimmed();
    while (b.endsWith(u'/')) b.chop(1);
    // Trailing slashes are gone by now, so "host//" gives "host" plus the path, and "//" alone
    // gives an empty address.
    return b.isEmpty() ? QString() : b + kReportServletPath;
}

QString WebAddresses::deduplication(const QString& server) {
    if (isDevelopment(server)) return FILE_LOCAL::text(kURLTESTBACKEND) + kDeduplicationPath;
    return FILE_LOCAL::https(server, kDeduplicationPath);
}
