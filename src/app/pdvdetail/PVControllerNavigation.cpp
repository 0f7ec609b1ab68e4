// The point-of-sale menu's navigation: each entry of the menu opens its screen as the menu's entries declare it.
#include "app/pdvdetail/PVController.h"

#include "app/common/PdVItemSeleccionado.h"
#include "app/config/Edition.h"
#include "app/pdvdetail/PVHeaderController.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/AppServices.h"
#include "app/shell/ShellNavigation.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellViews.h"
#include "app/shell/ZNavViewController.h"
#include "app/shell/ZPDVGeneric.h"
#include "app/web/WebAddresses.h"
#include "app/web/WebPageRequest.h"
#include "kit/Window.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/SplitViewController.h"
#include "kit/table/TableView.h"
#include "mobile/log/Logger.h"

namespace {
namespace FILE_LOCAL {

using Entry = PVMenuEntries::Entry;

bool heldUpright() { return kit::isPortrait(kit::Window::statusBarOrientation()); }

bool qeltEdition() { return PVMenuRules::isQELT(QString::fromUtf8(kAppType.data(), static_cast<int>(kAppType.size()))); }

bool production() { return kSyncType == "PROD"; }

kit::ViewController* build(const PVMenuEntries::Screen& made, const PointOfSaleScreenRequest& request) {
    const ShellScreens& screens = ShellScreens::shared();
    kit::ViewController* screen = nullptr;
    if (made.factory && screens.*made.factory)
        screen = (screens.*made.factory)(request);
    else if (made.keyFactory && screens.*made.keyFactory)
        screen = (screens.*made.keyFactory)(request.pdvKey);
    if (!screen) {
        MLOG_INFO("Pantalla del modulo %@ no disponible", made.name);
        return nullptr;
    }
    // Whichever area made it, a panel opened by a menu answers its "Menú" with that menu: one left without would show
    // nothing there held upright.
    if (auto* panel = qobject_cast<ZPDVGeneric*>(screen); panel && !panel->delegate())
        panel->setDelegate(dynamic_cast<ZPDVGenericDelegate*>(request.menu));
    return screen;
}

// Once the activities are open, the menu's own entry in the history goes: the activities stand for it.
void dropMenuEntry() {
    const auto history = ZSettingController::navViewControllers();
    if (!history.isEmpty() && ScreenKindRegistry::shared().isKindOf(history.last().kind, ScreenKindRegistry::kPVController))
        ZSettingController::removeLastController();
}

}  // namespace FILE_LOCAL
}  // namespace

using FILE_LOCAL::build;
using FILE_LOCAL::dropMenuEntry;
using FILE_LOCAL::Entry;
using FILE_LOCAL::heldUpright;
using FILE_LOCAL::production;
using FILE_LOCAL::qeltEdition;

PVController* PVController::answering() const { return origin_ ? origin_.data() : const_cast<PVController*>(this); }

PointOfSaleScreenRequest PVController::request() const {
    PointOfSaleScreenRequest r;
    r.pdvKey = pdvKey();
    r.menu = answering();
    r.owner = answering();
    r.frontDelegate = header_.data();
    return r;
}

void PVController::proxyNavigation(const kit::IndexPath& indexPath) {
    if (qeltEdition())
        selectRowForQELT(indexPath);
    else
        selectRowForJOQ(indexPath);
}

void PVController::configurarNavegacion() {
    isPushed_ = true;
    pushing_ = true;
    if (heldUpright()) pushInPortrait_ = true;
}

void PVController::selectRowForJOQ(const kit::IndexPath& indexPath) {
    configurarNavegacion();
    open(PVMenuRules::handlerForJOQ(indexPath.section, indexPath.row), indexPath);
}

void PVController::selectRowForQELT(const kit::IndexPath& indexPath) { selectRowForQELT(indexPath, production()); }

void PVController::selectRowForQELT(const kit::IndexPath& indexPath, bool production) {
    configurarNavegacion();
    // The screens read and highlight the grouped menu's row, not the rule's own section.
    const auto row = PVMenuRules::menuRowForQELT(indexPath);
    if (!row) return;
    open(PVMenuRules::handlerForMenuRow(*row, true, production), *row);
}

void PVController::open(PVMenuRules::Handler handler) {
    if (const Entry* entry = PVMenuEntries::first(handler)) open(handler, entry->indexPath());
}

void PVController::open(PVMenuRules::Handler handler, const kit::IndexPath& indexPath) {
    const Entry* entry = PVMenuEntries::first(handler);
    if (!entry) return;
    if (!selectedPath_ && !entry->fromSummary) return;
    if (const auto* panel = entry->as<PVMenuEntries::Panel>()) {
        openPanel(*panel, indexPath);
    } else if (const auto* dashboard = entry->as<PVMenuEntries::Dashboard>()) {
        presentDashboard(ShellScreens::shared().*dashboard->factory, dashboard->name, dashboard->catchNavigation,
                         dashboard->ownerIsMenu);
    } else if (const auto* page = entry->as<PVMenuEntries::WebPage>()) {
        openWebPage(pageOf(*page), true);
    }
}

void PVController::openPanel(const PVMenuEntries::Panel& entry, const kit::IndexPath& indexPath) {
    using Recorded = PVMenuEntries::Recorded;
    using Marking = PVMenuEntries::Marking;
    const bool summary = !selectedPath_;
    auto r = request();
    if (entry.role) r.role = QString::fromUtf8(entry.role);
    if (summary && entry.listRootFromSummary)
        if (auto* d = delegate()) r.rootViewController = d->listNavigationController();
    if (!summary && entry.withoutMenu) r.menu = nullptr;
    // The general information shows a copy of this menu in its "Menú" popover, held upright.
    PVController* copy = nullptr;
    if (entry.menuCopy) {
        copy = summary ? new PVController(true, pdvKey_, extended_) : new PVController(true, pdvKey_);
        copy->setExtended(extended_);
        copy->setSelectedPath(selectedPath_);
        copy->setDetailNavigationController(detailNavigationController_);
        r.popShowController = copy;
    }
    kit::ViewController* panel = build(entry.screen, r);
    if (!panel) {
        delete copy;
        return;
    }
    if (copy && !copy->parent()) copy->setParent(panel);
    if (entry.replacesMenuEntry) dropMenuEntry();
    if (summary) {
        pushFromSummary(panel, indexPath, entry.recorded != Recorded::Never);
        return;
    }
    if (entry.marking != Marking::None) {
        if (entry.marking == Marking::MarksAndHolds) detailController_ = panel;
        selectAndReload(indexPath);
    }
    if (entry.mando) ZSettingController::changeStatusNav(kMando);
    if (entry.recorded == Recorded::Always) ShellNavigation::record(panel, pdvKey());
    switch (entry.push) {
        case PVMenuEntries::Push::OverMenu:
            pushOverMenu(detailNavigationController_, panel);
            break;
        case PVMenuEntries::Push::Fade:
            ShellViews::fadePush(detailNavigationController_, panel);
            break;
        case PVMenuEntries::Push::OverGeneralInformation:
            setLastController(detailNavigationController_, panel);
            break;
    }
}

void PVController::openFromDashboard(PVMenuRules::Handler handler) { openFromDashboard(handler, qeltEdition(), production()); }

void PVController::openFromDashboard(PVMenuRules::Handler handler, bool qelt, bool production) {
    cuadroMando_ = false;
    // The button names its screen: the menu's position of that screen differs between the editions.
    const auto entry = PVMenuRules::entryFor(handler, qelt, production);
    configurarNavegacion();
    open(handler, entry.value_or(kit::IndexPath{static_cast<int>(PVMenuEntries::Group::InformacionGeneral), 0}));
}

void PVController::pushFromSummary(kit::ViewController* panel, const kit::IndexPath& indexPath, bool record) {
    auto* d = delegate();
    if (d && d->getRoot()) d->willNavigateWithDetailController(panel, indexPath, pdvKey());
    ++popCounter_;
    if (record) ShellNavigation::record(panel, pdvKey());
    ShellViews::fadePush(navigationController(), panel);
}

void PVController::selectAndReload(const kit::IndexPath& indexPath) {
    selectedPath_ = indexPath;
    tableView()->reloadData();
    // The menu that stays marks the entry too: the next popover's copy and the column, shown again, start from it.
    if (origin_) origin_->selectAndReload(indexPath);
}

void PVController::present(kit::ViewController* screen, bool catchNavigation) {
    // A copy goes with its popover, and a popover presents nothing over the split view: the menu that stays does.
    if (origin_) return origin_->present(screen, catchNavigation);
    ZSettingController::changeStatusNav(ZSettingController::kNavModal);
    // The menu's own flag, up while what it presents covers it: cleared when that screen goes, whatever the
    // screen tells its owner on leaving (a web page opened without an owner tells nobody). A dashboard that hands
    // over to another of the menu's dashboards raises it again in its leaving notice, which comes after.
    cuadroMando_ = true;
    QObject::connect(screen, &kit::ViewController::dismissing, this, [this] { cuadroMando_ = false; });
    auto* d = delegate();
    if (catchNavigation && d && d->needToCatchNav()) {
        if (auto* nav = AppServices::shared().navViewController()) nav->setDelegate(this);
    }
    // The shell is not rebuilt under a screen presented over the split view.
    AppServices::shared().setActivities(true);
    kit::ViewController* presenter =
        splitViewController() ? static_cast<kit::ViewController*>(splitViewController()) : rootAncestor();
    screen->setModalPresentationStyle(kit::ModalPresentationStyle::FullScreen);
    presenter->presentViewController(screen, true);
}

void PVController::openWebPage(const WebPageScreenRequest& request, bool catchNavigation) {
    const auto& factory = ShellScreens::shared().webPageWithRequest;
    kit::ViewController* page = factory ? factory(request) : nullptr;
    if (!page) {
        MLOG_INFO("Pantalla del modulo %@ no disponible", "ZContenedorWeb");
        return;
    }
    present(page, catchNavigation);
}

void PVController::presentDashboard(const std::function<kit::ViewController*(const PointOfSaleScreenRequest&)>& factory,
                                    const char* name, bool catchNavigation, bool ownerIsMenu) {
    auto r = request();
    if (!ownerIsMenu) r.owner = answering();  // the volume potential answers its master, the menu, all the same
    kit::ViewController* screen = factory ? factory(r) : nullptr;
    if (!screen) {
        MLOG_INFO("Pantalla del modulo %@ no disponible", name);
        return;
    }
    present(screen, catchNavigation);
    // The history records a fresh instance: the one shown leaves with its own state.
    auto history = r;
    history.pdvKey = QString();
    if (kit::ViewController* recorded = factory(history)) {
        ShellNavigation::record(recorded);
        delete recorded;
    }
}

WebPageScreenRequest PVController::pageOf(const PVMenuEntries::WebPage& entry) const {
    WebPageScreenRequest r;
    if (!entry.reportAction) {
        r.url = WebAddresses::ldapServlet();
        r.tipo = WebPageRequest::kAcciones;
        r.pdv = pdvKey_;
        return r;
    }
    const auto& context = PdVItemSeleccionado::getInstance();
    r.url = WebAddresses::salesReportServlet();
    r.tipo = WebPageRequest::kServlet;
    r.accion = QString::fromUtf8(entry.reportAction);
    r.codigo = context.codCLIENTE();
    // Without a client record the sales organisation goes empty.
    r.orgventa = context.organizacionVentas();
    if (entry.pageOwner) r.owner = answering();
    return r;
}

// --- Dashboards -------------------------------------------------------------------------------------------------------

void PVController::metodoDelegadoInfGeneral() { openFromDashboard(PVMenuRules::Handler::PVGenInf); }
void PVController::metodoDelegadoInformacionVentasPorCliente() { openFromDashboard(PVMenuRules::Handler::VentasPorCliente); }
void PVController::metodoDelegadoActividades() { openFromDashboard(PVMenuRules::Handler::Actividades); }
void PVController::metodoDelegadoCommTermsMain() {
    // The QELT rule's agreements section: the commercial terms' home outside production.
    cuadroMando_ = false;
    const kit::IndexPath agreements{static_cast<int>(PVMenuEntries::Group::Acuerdos), 0};
    if (const auto path = PVMenuRules::qeltPathForMenuRow(agreements)) proxyNavigation(*path);
}
void PVController::metodoDelegadoAAEE() { openFromDashboard(PVMenuRules::Handler::AAEE); }
void PVController::metodoDelegadoInstalacionesBarril() { openFromDashboard(PVMenuRules::Handler::IB); }
void PVController::metodoDelegadoCondiciones() { openFromDashboard(PVMenuRules::Handler::IB); }
void PVController::metodoDelegadoInstalaciones() { openFromDashboard(PVMenuRules::Handler::IB); }
void PVController::metodoDelegadoInformacionVentas() { openFromDashboard(PVMenuRules::Handler::VentasMensual); }
void PVController::metodoDelegadoInformacionSalidas() { openFromDashboard(PVMenuRules::Handler::VentasDiario); }
void PVController::metodoDelegadoCuentasResultado() { openFromDashboard(PVMenuRules::Handler::CuentaResultado); }
void PVController::metodoDelegadoDistribuidor() { cuadroMando_ = false; }
void PVController::metodoDelegadoDistribuidorMarca() {}
void PVController::metodoDelegadoCommTerms() {
    cuadroMando_ = false;
    presentDashboard(ShellScreens::shared().pointOfSaleCommTerms, "ZCommTerms", true, true);
}
