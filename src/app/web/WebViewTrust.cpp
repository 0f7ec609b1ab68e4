#include "app/web/WebViewTrust.h"

#include "app/web/WebTrust.h"
#include "kit/web/WebView.h"
#include "mobile/log/Logger.h"

#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>

void WebViewTrust::install(kit::WebView& view) {
    QObject::connect(
        view.engineView()->page(), &QWebEnginePage::certificateError, &view, [](const QWebEngineCertificateError& error) {
            QWebEngineCertificateError answer = error;
            if (WebTrust::trusts(error.certificateChain(), error.url().host())) {
                answer.acceptCertificate();
                return;
            }
            MLOG_ERROR("Certificado no válido para %@: %@", error.url().host().toStdString(), error.description().toStdString());
            answer.rejectCertificate();
        });
}

void WebViewTrust::pinServers() { kit::WebView::trustServerKeys(WebTrust::serverKeyPins()); }
