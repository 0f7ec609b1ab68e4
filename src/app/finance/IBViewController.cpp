/*
 * Reads one point of sale's installed-base data and shows it on the page, then offers jumps to
 * other areas and an order form. viewDidAppear starts the read through load_; its shown callback
 * sets the title, adjusts the order button and hands the rows to IBView. The order button opens
 * the reason list, which asks this controller for the data just read and reports the chosen reason
 * back. formShown_ links that choice to viewWillDisappear, which must tell a covering form from a
 * real leave.
 */
#include "app/finance/IBViewController.h"

#include "app/common/DashboardJumps.h"
#include "app/common/OptionalText.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/Utils.h"
#include "app/common/ZImages.h"
#include "app/config/Edition.h"
#include "app/dashboardbase/DashboardTabs.h"
#include "app/dashboardbase/InformacionDeVentasViewController.h"
#include "app/dashboardbase/SalesMenuWays.h"
#include "app/finance/FinanceData.h"
#include "app/finance/FinanceRules.h"
#include "app/finance/IBView.h"
#include "app/finance/ZIBLinks.h"
#include "app/shell/ShellScreens.h"
#include "app/web/WebAddresses.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Button.h"
#include "mobile/log/Logger.h"

#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_MIRVOPDV_ACTIVOS_DW.h"
#include "SUP_MIRVOPDV_IB_DW.h"
#include "SUP_MIRVOPDV_VISITAS_DW.h"

namespace {
namespace FILE_LOCAL {

// Trims blanks at both ends, so padded column values line up in the tables.
QString text(const std::optional<std::string>& v) { return textOf(v).trimmed(); }

// Works from the key alone and touches no controller member, so the load needs nothing from the
// controller while it runs.
IBView::Loaded read(const std::string& key) {
    IBView::Loaded out;
    out.orden = FinanceData::datosOrden(key);
    const auto name = FinanceData::nombrePdv(key);
    // A point of sale without a name gets the plain title, with no colon left hanging.
    out.title = name ? QStringLiteral("Información IdB: ") + QString::fromStdString(*name) : IBViewController::kTitulo;
    // Cells are matched to columns by position alone, so the order of the texts in each push_back
    // is the order shown on the page.
    for (const auto& r : SUP_MIRVOPDV_IB_DW::findByID_PDV(key))
        out.rows[IBView::kIB].push_back({text(r->COD_BI()), text(r->ENFRIADOR()), text(r->COL_ACC()), text(r->MARCA()),
                                         FinanceRules::cantidad(r->NUM_COLUMNAS())});
    for (const auto& r : SUP_MIRVOPDV_ACTIVOS_DW::findByID_PDV(key))
        out.rows[IBView::kOA].push_back({text(r->ACTIVO()), FinanceRules::cantidad(r->CANTIDAD())});
    // Visits are fetched by type, PREV into kHVP and AVLI into kHVA; a visit stored under another
    // type is not asked for and so does not appear.
    for (const auto& r : SUP_MIRVOPDV_VISITAS_DW::findByID_PDV_TIPO(key, "PREV"))
        out.rows[IBView::kHVP].push_back(
            {FinanceRules::fecha(r->FECHA()), text(r->EQUIPO()), text(r->MARCA()), text(r->RESULTADO())});
    // A breakdown visit's brand is not shown.
    for (const auto& r : SUP_MIRVOPDV_VISITAS_DW::findByID_PDV_TIPO(key, "AVLI"))
        out.rows[IBView::kHVA].push_back({FinanceRules::fecha(r->FECHA()), text(r->EQUIPO()), text(r->RESULTADO())});
    return out;
}

}  // namespace FILE_LOCAL
}  // namespace

// The second parameter is accepted but not used. The callback is set here, before a view exists,
// which is why it checks vistaCuadro_.
IBViewController::IBViewController(const QString& pdvKey, const QString&, QObject* parent)
    : CuadroMandoViewController(parent), pdvKey_(pdvKey), load_(this, "de la base instalada", ReadFailure::toldByScreen()) {
    load_.onShown([this](const IBView::Loaded& loaded) {
        setNavigationBarTitle(loaded.title);
        ponerBotonOrden(loaded.orden);
        // Counted before the check for the page, so a read that finishes without a page still
        // counts as done.
        ++loadsDone_;
        if (!vistaCuadro_) return;
        // The rows go in before the reason list is refreshed, because tieneBaseInstalada answers
        // from the view's kIB rows and would otherwise describe the previous read.
        for (int s = 0; s < 4; ++s)
            vistaCuadro_->setRows(static_cast<IBView::Section>(s), loaded.rows[static_cast<std::size_t>(s)]);
        vistaCuadro_->reloadTables();
        // An open reason list follows what was read, installed base included.
        if (auto* list = links()) list->actualizar();
    });
    load_.followSynchronizations({"MIRVO"});
}

IBViewController::~IBViewController() = default;

// The base call comes first, since the container is made as a child of view(). viewDidLoad later
// places the page inside this container.
void IBViewController::loadView() {
    CuadroMandoViewController::loadView();
    vistaView_ = new QWidget(view());
    vistaView_->setGeometry(10, 54, 1004, 620);
}

// Null until the reason list has been opened once, as mostrarLinks builds the popover on demand.
ZIBLinks* IBViewController::links() const { return pop_ ? qobject_cast<ZIBLinks*>(pop_->contentViewController()) : nullptr; }

kit::Button* IBViewController::jumpButton(int tag) const { return DashboardJumps::withTag(jumps_, tag); }

void IBViewController::viewDidLoad() {
    CuadroMandoViewController::viewDidLoad();
    setNavigationBarTitle(kTitulo);

    // This controller owns the IBView as its QObject parent, while the page widget is moved into
    // vistaView_. Changing a widget's parent hides it, so show() has to follow.
    vistaCuadro_ = new IBView(this);
    vistaCuadro_->setDelegate(this);
    QWidget* page = vistaCuadro_->view();
    page->setParent(vistaView_);
    page->setGeometry(vistaView_->rect());
    page->show();

    // 705 is the four button widths, 202 + 143 + 160 + 160 = 665, plus a gap of 10 after each. A
    // button added or resized below changes this figure and the offsets after it.
    const int x0 = FinanceRules::origenBotones(1024, 705);
    jumps_ = DashboardJumps::place(
        view(), x0,
        {
            {DashboardTabs::InfGeneral, 0, 202, 50, "B_Informacion_General",
             [this](kit::Button*) { metodoDelegadoInfGeneral(); }},
            {DashboardTabs::Actividades, 212, 143, 51, "B_Actividades", [this](kit::Button*) { metodoDelegadoActividades(); }},
            {DashboardTabs::AAEE, 365, 160, 51, "B_Acuerdos_Especiales", [this](kit::Button*) { metodoDelegadoAAEE(); }},
            {DashboardTabs::Ventas, 535, 160, 51, "B_Informacion_Venta_Mensual",
             [this](kit::Button* b) { metodoDelegadoCondiciones(b); }},
        },
        &ZImages::named, this);
}

// Brings the button in line with each read: Ausente removes it, Habilitado enables it, and any
// other state leaves it visible but disabled.
void IBViewController::ponerBotonOrden(const FinanceRules::DatosOrden& orden) {
    const PdVItemSeleccionado& selected = PdVItemSeleccionado::getInstance();
    const auto state = FinanceRules::botonOrden(std::string(kAppGes), !orden.motivos.empty(), !orden.frentes.empty(),
                                                selected.tipologia(), selected.soy(Utils::kRolJefeEquipo));
    if (state == FinanceRules::BotonOrden::Ausente) {
        if (!boton_) return;
        // The popover hangs from the button, so it closes before the button leaves the bar.
        if (pop_ && pop_->isPopoverVisible()) pop_->dismissPopover(false);
        navBar()->topItem()->setRightBarButtonItem(nullptr);
        boton_->deleteLater();
        // deleteLater destroys the button only when control returns to the event loop, and the
        // QPointer would stay set until then. Clearing it now lets the next call build a new
        // button.
        boton_ = nullptr;
        return;
    }
    // Later reads reuse the same button and change only its enabled state.
    if (!boton_) {
        boton_ = new kit::BarButtonItem(
            kCrearOrden, kit::BarButtonItem::Style::Bordered, [this] { mostrarLinks(); }, this);
        navBar()->topItem()->setRightBarButtonItem(boton_);
    }
    boton_->setEnabled(state == FinanceRules::BotonOrden::Habilitado);
    // A list left open under a disabled button would still let a reason be chosen.
    if (!boton_->isEnabled() && pop_ && pop_->isPopoverVisible()) pop_->dismissPopover(false);
}

// Runs again when the order form closes, so the flag is cleared here and the next disappearance
// counts as a real leave. Each appearance reads afresh unless the dashboard is already leaving.
void IBViewController::viewDidAppear(bool animated) {
    CuadroMandoViewController::viewDidAppear(animated);
    formShown_ = false;
    if (leaving()) return;
    getIBdata();
}

void IBViewController::getIBdata() {
    const std::string key = pdvKey_.toStdString();
    loadBehindOverlay(load_, [key] { return FILE_LOCAL::read(key); });
}

void IBViewController::viewWillDisappear(bool animated) {
    // The order form covers the dashboard: it has not gone, so its leaving steps wait for the real leave.
    if (formShown_) {
        // The qualified call skips CuadroMandoViewController's own step on purpose and runs just
        // the kit's.
        kit::ViewController::viewWillDisappear(animated);
        return;
    }
    if (pop_ && pop_->isPopoverVisible()) pop_->dismissPopover(true);
    CuadroMandoViewController::viewWillDisappear(animated);
}

// The step holds the delegate weakly and does not capture this controller. If the delegate has
// gone by the time the step runs, nothing is called.
void IBViewController::leave(bool chain, void (CuadroDeMandoDelegate::*next)()) {
    kit::Weak<CuadroDeMandoDelegate> owner(delegate());
    leaveFor(false, chain, [owner, next] {
        if (auto* o = owner.get()) (o->*next)();
    });
}

void IBViewController::metodoDelegadoInfGeneral() { leave(true, &CuadroDeMandoDelegate::metodoDelegadoInfGeneral); }
void IBViewController::metodoDelegadoActividades() { leave(true, &CuadroDeMandoDelegate::metodoDelegadoActividades); }
void IBViewController::metodoDelegadoAAEE() { leave(true, &CuadroDeMandoDelegate::metodoDelegadoAAEE); }
void IBViewController::metodoDelegadoInstalaciones() { leave(true, &CuadroDeMandoDelegate::metodoDelegadoInstalaciones); }

void IBViewController::metodoDelegadoCondiciones(kit::Button* sender) {
    InformacionDeVentasViewController::mostrarEnPopover(this, this, sender, popoverControl_);
}

// The menu closes first, whatever was chosen. An option without a way leaves the dashboard where
// it is.
void IBViewController::selectedOption(int option) {
    InformacionDeVentasViewController::cerrarPopover(option, popoverControl_);
    if (const auto way = SalesMenuWays::way<CuadroDeMandoDelegate>(option)) leave(true, *way);
}

// Hands out a reference into load_, not a copy, so it must not outlive this controller.
const FinanceRules::DatosOrden& IBViewController::datosOrden() { return load_.model().orden; }

// Answers from the rows on the page, without a query; false while there is no page or no row has
// been set.
bool IBViewController::tieneBaseInstalada() { return vistaCuadro_ && !vistaCuadro_->arrayIB().empty(); }

// The first call builds the list and its popover; later calls refresh the same list, as a read may
// have changed the reasons meanwhile.
void IBViewController::mostrarLinks() {
    if (!boton_ || !boton_->isEnabled()) return;
    if (!pop_) {
        auto* list = new ZIBLinks;
        list->setDelegado(this);
        pop_ = new kit::PopoverController(list, this);
    } else if (auto* list = links()) {
        list->actualizar();
    }
    if (!pop_->isPopoverVisible())
        pop_->presentPopoverFromBarButtonItem(boton_, kit::PopoverController::ArrowDirection::Up, true);
}

QString IBViewController::obtenerURLPeticion() { return WebAddresses::ldapServlet(); }

void IBViewController::mostrarFormularioConMotivo(const QString& categoria) {
    const auto& factory = ShellScreens::shared().webPageWithRequest;
    const QString url = obtenerURLPeticion();
    // Returning here leaves the reason list open and formShown_ false, so the dashboard goes on as
    // before.
    if (!factory || url.isEmpty()) {
        MLOG_INFO("Formulario de orden de IdB no disponible");
        return;
    }
    WebPageScreenRequest request;
    request.url = url;
    request.tipo = 1;
    request.pdv = pdvKey_;
    request.motivo = categoria;
    const PdVItemSeleccionado& selected = PdVItemSeleccionado::getInstance();
    // Without an active client the form opens with codigo and orgventa unset; the point of sale
    // and the reason are passed either way.
    if (selected.tieneClienteActivo()) {
        request.codigo = selected.codCLIENTE();
        if (const auto& cliente = selected.datosCliente()) request.orgventa = QString::fromStdString(cliente->VKORG());
    }
    kit::ViewController* page = factory(request);
    if (!page) return;
    // The reason list goes with its choice: left up under the form, it would take the first tap after the form as a
    // tap outside it, and that tap would do nothing else.
    if (pop_ && pop_->isPopoverVisible()) pop_->dismissPopover(false);
    // Set before presenting, so viewWillDisappear finds it however early it is called, and only
    // once a page exists. Set without a page, it would make the next real leave skip its steps.
    formShown_ = true;
    presentViewController(page, true);
}
