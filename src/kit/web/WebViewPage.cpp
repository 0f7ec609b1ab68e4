#include "kit/web/WebViewPage.h"

#include "kit/web/WebView.h"

namespace kit {

WebViewPage::WebViewPage(QWebEngineProfile* profile, WebView* owner) : QWebEnginePage(profile, owner), owner_(owner) {}

bool WebViewPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (!owner_) return false;
    return owner_->acceptNavigation(url, static_cast<int>(type), isMainFrame);
}

}  // namespace kit
