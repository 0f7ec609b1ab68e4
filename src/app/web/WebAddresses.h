#pragma once
// Addresses of the back end's web pages and services, built from the configured server name (lower-cased)
// and never from a built-in host, except that the development server's pages live on the test hosts.
// Every address that receives the directory credentials is HTTPS. An empty text means no address can be
// built (no valid server configured).
#include <QString>

class WebAddresses {
public:
    static inline const QString kLdapServletPath = QStringLiteral("/rozeduzura/ldap/Ldap_servlet");
    static inline const QString kReportServletPath = QStringLiteral("/rozeduzura/joq/ActionServlet");
    static inline const QString kWorkflowPath = QStringLiteral("/sap/bc/ui5_ui5/sap/zgw_movacconl/index.html");
    static inline const QString kSegmentationPath = QStringLiteral("/sap/bc/ui5_ui5/sap/zcrm_segment/index.html");
    static inline const QString kDeduplicationPath = QStringLiteral("/rozeduzura/proxy/ActionServletPdv?action=deduplicar");
    // Setting with the base address of the sales-report servlet; the configured server when unset.
    static inline const QString kUrlInformeKey = QStringLiteral("URL_INFORME");

    // The configured server lower-cased, empty when it is not a valid host[:port].
    static QString server();
    static QString server(const QString& configured);
    static bool isProduction(const QString& server);
    static bool isDevelopment(const QString& server);

    // The directory sign-in servlet (pages of types 1, 3, 4 and 5, and the installed-base forms).
    static QString ldapServlet() { return ldapServlet(server()); }
    static QString ldapServlet(const QString& server);
    // The on-line creation of a point of sale (type 0).
    static QString newPdv() { return newPdv(server()); }
    static QString newPdv(const QString& server);
    static QString workflowPage() { return workflowPage(server()); }
    static QString workflowPage(const QString& server);
    static QString segmentationPage() { return segmentationPage(server()); }
    static QString segmentationPage(const QString& server);
    // The sales-report servlet under the "URL_INFORME" base.
    static QString salesReportServlet();
    static QString salesReportServlet(const QString& base);
    static QString deduplication() { return deduplication(server()); }
    static QString deduplication(const QString& server);
};
