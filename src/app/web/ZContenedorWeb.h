#pragma once
// The screen in which the back end's web pages open: a web view with a loading bar and a "Salir" button.
// The opener gives the page address and the application type; the container builds the request for that
// type (a sign-in form, or a UI5 page behind HTTP basic authentication), reports load failures and closes
// on "Salir". While it holds the directory credential (UI5 pages) it stays on the configured server's host.
#include "app/common/AlertTitles.h"
#include "app/common/ButtonTexts.h"
#include "app/web/CuadroDeMandoDelegate.h"
#include "app/web/WebPageRequest.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/ViewController.h"
#include "kit/controls/ActivityIndicatorView.h"
#include "kit/controls/Button.h"
#include "kit/controls/Label.h"
#include "kit/web/CredentialStore.h"
#include "kit/web/WebView.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class ZContenedorWeb : public kit::ViewController, public kit::WebViewDelegate {
    Q_OBJECT
public:
    static inline const QString kTextoCargando = QStringLiteral("Cargando ...");
    static inline const QString kTextoSalir = QStringLiteral("Salir");
    static inline const QString& kErrorTitulo = AlertTitles::kError;
    static inline const QString kErrorMensaje = QStringLiteral("Se ha producido un error al obtener el recurso: Error: %@");
    static inline const QString& kBotonAceptar = ButtonTexts::kAceptar;
    static inline const QString kCredencialesTitulo = QStringLiteral("Error Message");
    static inline const QString kCredencialesMensaje = QStringLiteral("Invalid credentails");
    static inline const QString kCredencialesBoton = QStringLiteral("OK");
    static inline const QString kDireccionNoSegura = QStringLiteral("La dirección de la página no es segura (HTTPS)");
    // Below a 20-point band, down to the bottom edge of the 748-point screen a presented container has.
    static inline const QRect kFramePorDefecto{0, 20, 1024, 728};

    // The initializers: (address, type); (address, action, customer code, sales organization, type);
    // (address, type, key, reason); (address, type, key, reason, customer code, sales organization).
    static std::unique_ptr<ZContenedorWeb> initConURL(const QString& url, std::int64_t tipo);
    static std::unique_ptr<ZContenedorWeb> initConURL(const QString& url, const std::optional<QString>& accion,
                                                      const std::optional<QString>& codigo,
                                                      const std::optional<QString>& orgventa, std::int64_t tipo);
    static std::unique_ptr<ZContenedorWeb> initConURL(const QString& url, std::int64_t tipo, const std::optional<QString>& pdv,
                                                      const std::optional<QString>& motivo);
    static std::unique_ptr<ZContenedorWeb> initConURL(const QString& url, std::int64_t tipo, const std::optional<QString>& pdv,
                                                      const std::optional<QString>& motivo,
                                                      const std::optional<QString>& codCliente,
                                                      const std::optional<QString>& orgVenta);
    ~ZContenedorWeb() override;

    // The address loaded last (for types 6 and 7 with its query); the address given at creation before.
    QString url() const { return url_; }
    std::int64_t tipoAplicacion() const { return page_.tipo; }
    std::optional<QString> pdv() const { return page_.pdv; }
    std::optional<QString> motivo() const { return page_.motivo; }
    std::optional<QString> accion() const { return page_.accion; }
    std::optional<QString> codigos() const { return page_.codigos; }
    std::optional<QString> orgventa() const { return page_.orgventa; }
    bool cargandoVista() const { return cargandoVista_; }
    bool aCM() const { return aCM_; }
    void setACM(bool v) { aCM_ = v; }
    CuadroDeMandoDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(CuadroDeMandoDelegate* d) { delegate_ = d; }
    CuadroDeMandoDISTDelegate* delegateDist() const { return delegateDist_.get(); }
    void setDelegateDist(CuadroDeMandoDISTDelegate* d) { delegateDist_ = d; }
    QRect bFrame() const { return bFrame_; }
    void setBFrame(const QRect& frame) { bFrame_ = frame; }
    // Kept for the opener that sets it; no request reads it.
    bool addTimestamp() const { return addTimestamp_; }
    void setAddTimestamp(bool v) { addTimestamp_ = v; }

    // The request for the current type, with the values of the settings now; none for type 2, other types,
    // or an address that is not HTTPS.
    std::optional<WebPageRequest::Built> cargarPeticion(WebPageRequest::Refusal* refusal = nullptr);
    // The directory password, and any text, encoded as a form value.
    static QString codificarPassword();
    static QString codificar(const QString& text);
    void cerrarPantalla();

    // Views, for the opener and tests.
    kit::WebView* contenedor() const { return contenedor_; }
    QWidget* blackBar() const { return blackBar_; }
    bool barraCargandoVisible() const;
    kit::Button* botonSalir() const { return botonSalir_; }

    void viewDidLoad() override;
    // A page of the web front end lays itself out at any width: held upright it fills the upright window, its
    // "Salir" at the window's right edge, instead of being shown at its landscape size to be panned across.
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation) const override { return true; }
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Web view delegate.
    bool shouldStartLoadWithRequest(kit::WebView* webView, const kit::URLRequest& request, kit::NavigationType type) override;
    void webViewDidStartLoad(kit::WebView* webView) override;
    void webViewDidFinishLoad(kit::WebView* webView) override;
    void didFailLoadWithError(kit::WebView* webView, const kit::WebError& error) override;

private:
    explicit ZContenedorWeb(WebPageRequest::Page page);
    void mostrarBarraCargando();
    void quitarBarraCargando();
    void mostrarError(const QString& message);
    void credencialRechazada();
    void watchEngine();

    WebPageRequest::Page page_;
    QString url_;
    QPointer<kit::WebView> contenedor_;
    QPointer<kit::Label> textCargando_;
    QPointer<kit::ActivityIndicatorView> indicador_;
    QPointer<QWidget> blackBar_;
    QPointer<kit::Button> botonSalir_;
    bool cargandoVista_ = false;
    bool aCM_ = false;
    kit::Weak<CuadroDeMandoDelegate> delegate_;
    kit::Weak<CuadroDeMandoDISTDelegate> delegateDist_;
    QRect bFrame_ = kFramePorDefecto;
    bool addTimestamp_ = false;
    // The credential of the UI5 pages lives only here and only while the page is on screen.
    kit::CredentialStore credenciales_;
    QString hostCredencial_;
    int puertoCredencial_ = -1;
};
