#include "app/web/ZContenedorWeb.h"

#include "app/common/ZColorSelector.h"
#include "app/config/Edition.h"
#include "app/settings/ZSettingController.h"
#include "app/web/WebAddresses.h"
#include "app/web/WebViewTrust.h"
#include "kit/controller/Autoresizing.h"
#include "kit/controls/ActivityIndicatorView.h"
#include "kit/controls/Button.h"
#include "kit/controls/Label.h"
#include "kit/drawing/LayerStyle.h"
#include "mobile/core/Format.h"
#include "mobile/log/Logger.h"

#include <QAuthenticator>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
namespace FILE_LOCAL {

QString edition(std::string_view v) { return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size())); }

std::string text(const std::optional<QString>& v) { return v ? v->toStdString() : std::string("(null)"); }

// Chromium's "aborted": a navigation that was refused or replaced, not a failure of the page.
constexpr int kAborted = -3;

}  // namespace FILE_LOCAL
}  // namespace

ZContenedorWeb::ZContenedorWeb(WebPageRequest::Page page) : page_(std::move(page)), url_(page_.url) {}

ZContenedorWeb::~ZContenedorWeb() { credenciales_.clear(); }

std::unique_ptr<ZContenedorWeb> ZContenedorWeb::initConURL(const QString& url, std::int64_t tipo) {
    MLOG_INFO("ZContenedorWeb inicializarConURL %@", url.toStdString());
    WebPageRequest::Page page;
    page.url = url;
    page.tipo = tipo;
    return std::unique_ptr<ZContenedorWeb>(new ZContenedorWeb(std::move(page)));
}

std::unique_ptr<ZContenedorWeb> ZContenedorWeb::initConURL(const QString& url, const std::optional<QString>& accion,
                                                           const std::optional<QString>& codigo,
                                                           const std::optional<QString>& orgventa, std::int64_t tipo) {
    WebPageRequest::Page page;
    page.url = url;
    page.tipo = tipo;
    page.accion = accion;
    page.codigos = codigo;
    page.orgventa = orgventa;
    return std::unique_ptr<ZContenedorWeb>(new ZContenedorWeb(std::move(page)));
}

std::unique_ptr<ZContenedorWeb> ZContenedorWeb::initConURL(const QString& url, std::int64_t tipo,
                                                           const std::optional<QString>& pdv,
                                                           const std::optional<QString>& motivo) {
    return initConURL(url, tipo, pdv, motivo, std::nullopt, std::nullopt);
}

std::unique_ptr<ZContenedorWeb> ZContenedorWeb::initConURL(const QString& url, std::int64_t tipo,
                                                           const std::optional<QString>& pdv,
                                                           const std::optional<QString>& motivo,
                                                           const std::optional<QString>& codCliente,
                                                           const std::optional<QString>& orgVenta) {
    MLOG_INFO("ZContenedorWeb inicializarConURL %@ yPdv=%@ yMotivo=%@", url.toStdString(), FILE_LOCAL::text(pdv),
              FILE_LOCAL::text(motivo));
    WebPageRequest::Page page;
    page.url = url;
    page.tipo = tipo;
    page.pdv = pdv;
    page.motivo = motivo;
    page.codigos = codCliente;
    page.orgventa = orgVenta;
    return std::unique_ptr<ZContenedorWeb>(new ZContenedorWeb(std::move(page)));
}

QString ZContenedorWeb::codificarPassword() { return codificar(ZSettingController::syncPass()); }

QString ZContenedorWeb::codificar(const QString& text) { return WebPageRequest::formEncode(text); }

std::optional<WebPageRequest::Built> ZContenedorWeb::cargarPeticion(WebPageRequest::Refusal* refusal) {
    WebPageRequest::Identity id;
    id.loginUser = ZSettingController::upperCaseLoginUser();
    id.password = ZSettingController::syncPass();
    id.syncUser = ZSettingController::upperCaseSyncUser();
    id.appType = FILE_LOCAL::edition(kAppType);
    id.appGes = FILE_LOCAL::edition(kAppGes);
    id.production = WebAddresses::isProduction(WebAddresses::server());
    if (!id.password.isEmpty()) mobile::Logger::shared().registerSecret(id.password.toStdString());
    auto built = WebPageRequest::build(page_, id, refusal);
    if (built) {
        url_ = built->url;
        MLOG_INFO("URL %@", url_.toStdString());
    }
    return built;
}

void ZContenedorWeb::cerrarPantalla() { dismissViewController(true); }

bool ZContenedorWeb::barraCargandoVisible() const { return blackBar_ && blackBar_->parentWidget() && !blackBar_->isHidden(); }

void ZContenedorWeb::viewDidLoad() {
    QWidget* v = view();
    kit::LayerStyle::of(v)->setBackgroundColor(Qt::white);

    contenedor_ = new kit::WebView(v);
    contenedor_->setGeometry(bFrame_);
    contenedor_->setDelegate(this);
    contenedor_->setCredentialStore(&credenciales_);
    contenedor_->engineView()->page()->setBackgroundColor(Qt::transparent);
    contenedor_->show();
    watchEngine();
    cargandoVista_ = true;

    botonSalir_ = new kit::Button(kit::Button::Type::Custom, v);
    botonSalir_->setGeometry(870, 25, 150, 30);
    botonSalir_->setTintColor(Qt::red);
    botonSalir_->setBackgroundColor(ZColorSelector::exitRed());
    kit::LayerStyle::of(botonSalir_)->setCornerRadius(5);
    kit::LayerStyle::of(botonSalir_)->setBorder(1, QColor(0, 0, 0, 128));
    botonSalir_->setTitleFont(ZColorSelector::fontForTextWithSize(16));
    botonSalir_->setTitleColor(Qt::white);
    botonSalir_->setTitle(kTextoSalir);
    botonSalir_->addTarget(this, &ZContenedorWeb::cerrarPantalla, kit::ControlEvent::TouchUpInside);
    botonSalir_->raise();
    botonSalir_->show();
    // Shown over the window, the page follows the window's size; a page placed in a popover keeps its frame, and
    // its "Salir" the place it has outside it.
    if (bFrame_ == kFramePorDefecto) {
        kit::Autoresizing::setMask(contenedor_, kit::Autoresizing::kFlexibleSize);
        kit::Autoresizing::setMask(botonSalir_, kit::AutoresizingFlag::FlexibleLeftMargin);
    }
}

void ZContenedorWeb::watchEngine() {
    QWebEnginePage* page = contenedor_->engineView()->page();
    // The web view has answered the challenge by the time this runs: an emptied answer is a refusal.
    connect(page, &QWebEnginePage::authenticationRequired, this, [this](const QUrl&, QAuthenticator* authenticator) {
        if (authenticator->isNull()) credencialRechazada();
    });
    WebViewTrust::install(*contenedor_);
}

void ZContenedorWeb::viewDidAppear(bool animated) {
    kit::ViewController::viewDidAppear(animated);
    WebPageRequest::Refusal why = WebPageRequest::Refusal::None;
    auto built = cargarPeticion(&why);
    if (!built) {
        cargandoVista_ = false;
        if (why == WebPageRequest::Refusal::NotSecure) {
            // Every page receives the directory credentials: they never travel in clear.
            MLOG_ERROR("ZContenedorWeb: dirección no segura, no se carga: %@", page_.url.toStdString());
            mostrarError(kDireccionNoSegura);
        }
        return;
    }
    credenciales_.clear();
    hostCredencial_.clear();
    if (built->basicAuthentication) {
        const QUrl address = built->request.url;
        hostCredencial_ = address.host().toLower();
        puertoCredencial_ = address.port(443);
        credenciales_.setCredential(address.host(), address.port(), QString(),
                                    {ZSettingController::upperCaseLoginUser(), ZSettingController::syncPass()});
    }
    cargandoVista_ = true;
    contenedor_->loadRequest(built->request);
}

void ZContenedorWeb::viewWillDisappear(bool animated) {
    kit::ViewController::viewWillDisappear(animated);
    cargandoVista_ = false;
    if (contenedor_) contenedor_->stopLoading();
    credenciales_.clear();
    if (!aCM_) sendCancelarCuadroMando(delegate_.get());
}

bool ZContenedorWeb::shouldStartLoadWithRequest(kit::WebView*, const kit::URLRequest& request, kit::NavigationType) {
    if (hostCredencial_.isEmpty()) return true;
    const QUrl& u = request.url;
    const bool sameServer =
        u.scheme() == QLatin1String("https") && u.host().toLower() == hostCredencial_ && u.port(443) == puertoCredencial_;
    if (!sameServer) {
        MLOG_WARN("ZContenedorWeb: navegación fuera del servidor bloqueada: %@://%@", u.scheme().toStdString(),
                  u.host().toStdString());
        return false;
    }
    return true;
}

void ZContenedorWeb::webViewDidStartLoad(kit::WebView*) {
    cargandoVista_ = true;
    mostrarBarraCargando();
}

void ZContenedorWeb::webViewDidFinishLoad(kit::WebView*) {
    cargandoVista_ = false;
    quitarBarraCargando();
}

void ZContenedorWeb::didFailLoadWithError(kit::WebView*, const kit::WebError& error) {
    const bool report = cargandoVista_ && error.code != kit::WebError::kCancelled && error.code != FILE_LOCAL::kAborted;
    cargandoVista_ = false;
    quitarBarraCargando();
    if (report) mostrarError(error.description);
}

void ZContenedorWeb::mostrarBarraCargando() {
    QWidget* v = view();
    if (!blackBar_) {
        blackBar_ = new QWidget(v);
        // (0, 720, 1024, 60) in the landscape window: the same place against the view held upright.
        blackBar_->setGeometry(0, v->height() - 28, v->width(), 60);
        kit::Autoresizing::setMask(
            blackBar_, kit::AutoresizingMask(kit::AutoresizingFlag::FlexibleWidth) | kit::AutoresizingFlag::FlexibleTopMargin);
        kit::LayerStyle::of(blackBar_)->setBackgroundColor(Qt::black);
        textCargando_ = new kit::Label(blackBar_);
        textCargando_->setGeometry(80, 5, 600, 40);
        textCargando_->setFont(ZColorSelector::fontForTextWithSize(24));
        textCargando_->setTextColor(Qt::white);
        textCargando_->setText(kTextoCargando);
        indicador_ = new kit::ActivityIndicatorView(kit::ActivityIndicatorView::Style::WhiteLarge, blackBar_);
        indicador_->setGeometry(30, 5, 40, 40);
    }
    if (blackBar_->parentWidget() != v) blackBar_->setParent(v);
    indicador_->startAnimating();
    blackBar_->show();
    blackBar_->raise();
    if (botonSalir_) botonSalir_->raise();
}

void ZContenedorWeb::quitarBarraCargando() {
    if (!blackBar_) return;
    if (indicador_) indicador_->stopAnimating();
    blackBar_->hide();
}

void ZContenedorWeb::mostrarError(const QString& message) {
    kit::AlertView alert(kErrorTitulo, QString::fromStdString(mobile::format(kErrorMensaje.toStdString(), message.toStdString())),
                         nullptr, kBotonAceptar);
    alert.show();
}

void ZContenedorWeb::credencialRechazada() {
    MLOG_ERROR("ZContenedorWeb: credenciales rechazadas por %@", hostCredencial_.toStdString());
    quitarBarraCargando();
    kit::AlertView alert(kCredencialesTitulo, kCredencialesMensaje, nullptr, kCredencialesBoton);
    alert.show();
}
