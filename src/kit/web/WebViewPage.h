#pragma once
// The web view's page: hands every navigation decision to the view.
#include <QPointer>
#include <QWebEnginePage>

namespace kit {

class WebView;

class WebViewPage : public QWebEnginePage {
    Q_OBJECT
public:
    WebViewPage(QWebEngineProfile* profile, WebView* owner);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    QPointer<WebView> owner_;
};

}  // namespace kit
