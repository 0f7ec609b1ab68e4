#pragma once
// A back-end page protected by the web single sign-on: a web view under a bar with "Cerrar". While the
// screen exists ZQURLProtocol is registered, so a challenge for one of the page's requests starts the
// sign-on; once it succeeds the start request is loaded again. A load that does not finish within 45
// seconds of the last navigation start, and the sign-on's failures, are shown in Spanish; closing such an
// alert closes the screen.
#include "foundation/ObserverToken.h"
#include "foundation/Timer.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/ViewController.h"
#include "kit/controls/Button.h"
#include "kit/controls/Label.h"
#include "kit/web/WebView.h"

#include <QPointer>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class ZQWebViewViewController : public kit::ViewController, public kit::WebViewDelegate {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kTimeout{45};
    static inline const QString kTextoIniciandoSesion = QStringLiteral("Iniciando sesión, por favor espere...");
    static inline const QString kTiempoAgotado = QStringLiteral("Tiempo de espera agotado");
    static inline const QString kErrorSSOServidor = QStringLiteral(
        "No es posible acceder a los servidores de SSO. Por favor, compruebe su conexión. Puede que los datos no estén "
        "disponibles y/o actualizados");
    static inline const QString kErrorSSOUsuario =
        QStringLiteral("Su usuario de Single Sign-On (Windows) es incorrecto. Cámbielo en los ajustes del sistema.");
    static inline const QString kErrorSSO = QStringLiteral("Error en SSO");
    static inline const QString kErrorCargar = QStringLiteral("Error al cargar");

    static std::unique_ptr<ZQWebViewViewController> initWithURL(const QUrl& url);
    ~ZQWebViewViewController() override;

    QUrl url() const { return url_; }
    const std::optional<kit::URLRequest>& requestToRetry() const { return requestToRetry_; }
    kit::WebView* webview() const { return webview_; }
    kit::Label* lbLoginInProgress() const { return lbLoginInProgress_; }
    bool timeoutArmed() const;

    void cancelWebLoad();
    void doBack();
    void showError(const QString& message);
    void onStopRequested();
    void onLoginStart();
    void onLoginSuccess();
    void onLoginError(int code);

    void viewDidLoad() override;
    bool shouldStartLoadWithRequest(kit::WebView*, const kit::URLRequest& request, kit::NavigationType type) override;
    void webViewDidFinishLoad(kit::WebView*) override;
    void didFailLoadWithError(kit::WebView*, const kit::WebError& error) override;

protected:
    void loadView() override;

private:
    explicit ZQWebViewViewController(const QUrl& url) : url_(url) {}
    void armTimeout();
    void cancelTimeout();
    // An answer to one of the page's requests: logged, and a 401 or 407 to a request the protocol takes
    // starts the sign-on. `challenge`: reported by the engine's challenge rather than by the load's end.
    void answered(int status, const QUrl& address, bool challenge);

    // Closes the screen when the alert is answered.
    struct CloseOnAnswer : kit::AlertViewDelegate {
        QPointer<ZQWebViewViewController> owner;
        void clickedButtonAtIndex(kit::AlertView&, int) override {
            if (owner) owner->doBack();
        }
    };

    QUrl url_;
    QPointer<kit::WebView> webview_;
    QPointer<kit::Label> lbLoginInProgress_;
    QPointer<kit::Button> backButton_;
    std::optional<kit::URLRequest> requestToRetry_;
    std::unique_ptr<foundation::Timer> timerTimeout_;
    CloseOnAnswer closeOnAnswer_;
    foundation::ObserverToken startToken_, successToken_, failedToken_;
    bool registered_ = false;
    QUrl challenged_;  // the address whose challenge started a sign-on in the current load
};
