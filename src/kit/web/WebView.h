#pragma once
// An embedded web page: loads requests (GET or POST with headers and body) and HTML, asks its delegate
// before each navigation of the main frame, reports start, finish and failure, answers HTTP
// authentication challenges from a credential store (a missing or refused credential cancels the
// challenge, so a load never hangs on one), and runs JavaScript with the result delivered asynchronously.
#include "kit/controller/WeakAnchor.h"
#include "kit/web/URLRequest.h"

#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>

class QAuthenticator;
class QWebEngineLoadingInfo;
class QWebEngineProfile;
class QWebEngineView;

namespace kit {

class CredentialStore;
class WebView;
class WebViewPage;

class WebViewDelegate : public WeakAnchor {
public:
    virtual bool shouldStartLoadWithRequest(WebView*, const URLRequest&, NavigationType) { return true; }
    virtual void webViewDidStartLoad(WebView*) {}
    virtual void webViewDidFinishLoad(WebView*) {}
    virtual void didFailLoadWithError(WebView*, const WebError&) {}
};

class WebView : public QWidget {
    Q_OBJECT
public:
    // Without a profile the view uses an off-the-record profile of its own (no cookies or cache on disk).
    explicit WebView(QWidget* parent = nullptr, QWebEngineProfile* profile = nullptr);
    ~WebView() override;

    // Prepares the process for the web engine; call before the application object exists. As root the
    // engine's sandbox cannot run, so it is switched off there (and only there), with software rendering.
    static void configureProcessEnvironment();
    // Servers whose certificate carries one of these public keys (base64 SHA-256 of the subject public key info)
    // are taken by the engine without a certificate error; every other certificate is checked as usual. Only a
    // server's own key may be given here, never an authority's: a chain is matched on any certificate it holds.
    // Takes effect when called before the first web view of the process.
    static void trustServerKeys(const QStringList& spkiSha256);

    void setDelegate(WebViewDelegate* delegate) { delegate_ = delegate; }
    WebViewDelegate* delegate() const { return delegate_.get(); }
    // The store challenges are answered from (the shared one by default).
    void setCredentialStore(CredentialStore* store) { store_ = store; }

    // Headers the engine computes (Content-Length, Host, ...) are left to it.
    void loadRequest(const URLRequest& request);
    void loadHTMLString(const QString& html, const QUrl& baseURL = QUrl());
    void stopLoading();
    void reload();
    void goBack();
    void goForward();
    bool canGoBack() const;
    bool canGoForward() const;
    bool isLoading() const { return loading_; }
    // The last request loaded (or the address navigated to).
    URLRequest request() const { return request_; }
    QUrl url() const;

    // Runs `script` in the page; `callback` gets the result later, never after the view is gone.
    void evaluateJavaScript(const QString& script, std::function<void(const QVariant&)> callback = {});

    QWebEngineView* engineView() const { return view_; }

private:
    friend class WebViewPage;
    bool acceptNavigation(const QUrl& url, int type, bool isMainFrame);
    void loadingChanged(const QWebEngineLoadingInfo& info);
    void authenticate(const QUrl& url, QAuthenticator* authenticator);

    QWebEngineView* view_;
    WebViewPage* page_;
    QWebEngineProfile* ownProfile_ = nullptr;
    Weak<WebViewDelegate> delegate_;
    CredentialStore* store_;
    URLRequest request_;
    bool pendingOwnRequest_ = false;
    bool loading_ = false;
    QSet<QString> triedSpaces_;
};

}  // namespace kit
