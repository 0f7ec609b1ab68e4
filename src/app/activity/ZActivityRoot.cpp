/*
 * Builds the column's buttons from the activity detail currently on top of the other navigation
 * stack, and carries each tap out on that detail. Rows, titles and actions look it up again
 * through detail(), so a null detail is an ordinary case. When the column disappears,
 * viewWillDisappear also pops the detail, unless navigatePDV_ or detailFromVerUltimaActividad_
 * holds it back. Closing runs from finalizeActivityBAction through the answer of leerCierre to
 * either the evaluation or finalizarYCerrar, which leaves once the detail reports back.
 */
#include "app/activity/ZActivityRoot.h"

#include "app/activity/ZActivityDetail.h"
#include "app/common/AlertTitles.h"
#include "app/common/ButtonTexts.h"
#include "app/common/RowOrder.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/RootViewController.h"
#include "foundation/NotificationCenter.h"
#include "foundation/OwnerGuard.h"
#include "kit/Window.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/NavigationController.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

namespace {
namespace FILE_LOCAL {

// The partner's role of the activity shown; empty without one.
std::string partnerRole(ZActivityDetail* d) { return d ? d->campos().partnerRole.value_or("") : std::string(); }

void alert(const QString& message, const QString& button) {
    kit::AlertView(AlertTitles::kError, message, nullptr, button).show();
}

}  // namespace FILE_LOCAL
}  // namespace

ZActivityRoot::ZActivityRoot(kit::TableViewStyle style, QObject* parent) : kit::TableViewController(style, parent) {}

void ZActivityRoot::setDelegate(RootViewController* d) { delegate_ = d; }
void ZActivityRoot::setDetailView(kit::NavigationController* nav) { detailView_ = nav; }
kit::NavigationController* ZActivityRoot::detailView() const { return detailView_; }

// Null without a detail column, and also when a screen of another class is on top of it, so
// callers have to test the result each time.
ZActivityDetail* ZActivityRoot::detail() const {
    return detailView_ ? qobject_cast<ZActivityDetail*>(detailView_->topViewController()) : nullptr;
}

void ZActivityRoot::viewDidLoad() {
    tableView()->setBackgroundColor(Qt::transparent);
    tableView()->setSeparatorColor(Qt::transparent);
    // The empty header pushes the first button down. Scrolling is off, so the full menu needs its
    // whole height in view: 85 for the header, four rows of 50 and the space of 400 make 685.
    auto* spacer = new QWidget;
    spacer->resize(tableView()->width(), 85);
    tableView()->setTableHeaderView(spacer);
    tableView()->setScrollEnabled(false);
    tableView()->setDataSource(this);
    tableView()->setDelegate(this);
}

void ZActivityRoot::viewWillAppear(bool animated) {
    kit::TableViewController::viewWillAppear(animated);
    // Observed only between appearing and disappearing. The notification does no more than raise
    // the flag that spares the detail at the next disappearance.
    verUltima_ = foundation::NotificationCenter::defaultCenter().addObserver(
        ZActivityDetail::kNotificationVerUltima, nullptr, this,
        foundation::guard(this, [this](const auto&) { doNotPopDetailViewController(); }));
    tableView()->reloadData();
}

void ZActivityRoot::viewDidAppear(bool animated) {
    kit::TableViewController::viewDidAppear(animated);
    resetearMenu();
}

void ZActivityRoot::viewWillDisappear(bool animated) {
    kit::TableViewController::viewWillDisappear(animated);
    verUltima_.reset();
    doActionForUIInterfaceOrientation();
}

// Does nothing unless the bottom screen of this column's own stack is a RootViewController. The
// empty test has to come before front(), which needs at least one element.
void ZActivityRoot::resetearMenu() {
    kit::NavigationController* nav = navigationController();
    if (!nav || nav->viewControllers().isEmpty()) return;
    if (auto* menu = qobject_cast<RootViewController*>(nav->viewControllers().front())) menu->resetearDesdeActividades();
}

void ZActivityRoot::detalleLeido() {
    if (isViewLoaded()) tableView()->reloadData();
}

// Decides whether the detail leaves together with the column. navigatePDV_ keeps it and stays set;
// the other flag keeps it once and is cleared here, so the next disappearance pops again. With
// both set, the first return leaves the second flag waiting.
void ZActivityRoot::doActionForUIInterfaceOrientation() {
    if (navigatePDV_) return;
    if (detailFromVerUltimaActividad_) {
        detailFromVerUltimaActividad_ = false;
        return;
    }
    // Asking for detail() as well means that a stack with some other screen on top is left alone.
    if (detailView_ && detail()) detailView_->popViewController(true);
}

void ZActivityRoot::navigateBack() {
    if (kit::NavigationController* nav = navigationController()) nav->popViewController(true);
}

// --- rows ---

int ZActivityRoot::numberOfRowsInSection(kit::TableView*, int) {
    ZActivityDetail* d = detail();
    if (!d) return 0;
    // The places up to the last one the activity allows.
    Fila last = Fila::Finalizar;
    switch (d->menu()) {
        case ZActivityDetail::Menu::Salida:
            last = Fila::Navegar;
            break;
        case ZActivityDetail::Menu::Partner:
            last = Fila::Salir;
            break;
        case ZActivityDetail::Menu::Completo:
            break;
    }
    // A position becomes a count by adding one: Salida stops at Navegar, index 0, and gives one
    // row; Partner stops at Salir and gives two; Completo keeps Finalizar, index 4, and gives
    // five.
    return rows::indexOf(kFilas, last) + 1;
}

std::optional<ZActivityRoot::Fila> ZActivityRoot::filaEn(const kit::IndexPath& ip) { return rows::at(kFilas, ip.row); }

int ZActivityRoot::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    // The space keeps "Finalizar" at the foot of the column.
    return filaEn(ip) == Fila::Espacio ? 400 : 50;
}

// The test on the partner's role has to match the one in actionNavigate, which treats the first
// place as leaving when the role is empty. If they differed, the label and the action would
// disagree.
QString ZActivityRoot::tituloFila(Fila fila) const {
    // Without a partner the first place leaves: it is the only way out.
    const bool sinPartner = FILE_LOCAL::partnerRole(detail()).empty();
    switch (fila) {
        case Fila::Navegar:
            return sinPartner ? kSalir : kDetallePdv;
        case Fila::Salir:
            // Blank without a partner, because the first place already reads kSalir and the menu
            // would otherwise show it twice.
            return sinPartner ? QString() : kSalir;
        case Fila::Finalizar:
            return kFinalizar;
        case Fila::Hueco:
        case Fila::Espacio:
            break;
    }
    return {};
}

void ZActivityRoot::accionFila(Fila fila) {
    switch (fila) {
        case Fila::Navegar:
            actionNavigate();
            break;
        case Fila::Salir:
            actionSalir();
            break;
        case Fila::Finalizar:
            finalizeActivityBAction();
            break;
        case Fila::Hueco:
        case Fila::Espacio:
            break;
    }
}

kit::TableViewCell* ZActivityRoot::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const auto fila = filaEn(ip);
    const QString title = fila ? tituloFila(*fila) : QString();
    // A place without a title still yields a cell, since the table expects one for each row
    // counted; it just stays empty at its height.
    if (title.isEmpty()) return cell;
    auto* button = ZColorSelector::createFlatButton(cell->contentView());
    button->setGeometry(20, 5, 290, 40);
    button->setTitle(title);
    // The button keeps the place itself, not the row number, and the detail is looked up at the
    // tap rather than when the cell was drawn.
    button->addTarget(foundation::guard(this, [this, fila = *fila](kit::Control*) { accionFila(fila); }),
                      kit::ControlEvent::TouchUpInside);
    button->show();
    return cell;
}

// --- actions ---

void ZActivityRoot::actionSalir() {
    ZSettingController::removeLastController();
    if (delegate_) delegate_->exit();
    // Held before going back, because navigateBack can make the column disappear and
    // doActionForUIInterfaceOrientation may then pop the detail already. That is why detail() is
    // asked once more before popping here.
    QPointer<kit::NavigationController> details = detailView_;
    navigateBack();
    if (details && detail()) details->popViewController(true);
}

void ZActivityRoot::actionNavigate() {
    ZActivityDetail* d = detail();
    if (!d) return;
    if (FILE_LOCAL::partnerRole(d).empty()) {
        actionSalir();
        return;
    }
    if (d->partnerHeadGone()) {
        FILE_LOCAL::alert(kPdvNoDisponible, QStringLiteral("OK"));
        return;
    }
    // Raised before the navigation starts: popping to the root makes this column disappear, and
    // viewWillDisappear would otherwise pop the detail. It is lowered only when navigateToPDV
    // fails, so that a later exit takes the detail along again.
    navigatePDV_ = true;
    if (d->navigateToPDV()) {
        if (kit::NavigationController* nav = navigationController()) nav->popToRootViewController(false);
    } else {
        navigatePDV_ = false;
    }
}

void ZActivityRoot::finalizeActivityBAction() {
    ZActivityDetail* d = detail();
    if (!d || !d->actividadAbierta()) return;
    // The answer may come after the detail has been destroyed; the weak pointer then turns null
    // and the closing is dropped.
    QPointer<ZActivityDetail> shown(d);
    d->leerCierre(foundation::guard(this, [this, shown](const ZActivityDetail::Cierre& cierre) {
        if (!shown) return;
        // Tested before ok, so a pending creation gets its own message and not the text in
        // cierre.error.
        if (cierre.pendingCreated) {
            FILE_LOCAL::alert(ActivityClosing::kPendienteCreacionServidor, ButtonTexts::kAceptar);
            return;
        }
        if (!cierre.ok) {
            FILE_LOCAL::alert(cierre.error, ButtonTexts::kAceptar);
            return;
        }
        // The evaluation when one is due (the type, the point of sale's typology and the user's role, then the
        // survey and whether it was answered, in that order); otherwise the activity closes at once.
        if (const auto survey = shown->encuestaAntesDeCerrar())
            shown->mostrarEvaluacion(this, *survey, shown->campos().id, false);
        else
            finalizarYCerrar();
    }));
}

void ZActivityRoot::finalizarYCerrar() {
    // Both are remembered now because leave may run much later, when either may be gone or another
    // activity may be on top.
    QPointer<ZActivityDetail> d = detail();
    QPointer<kit::NavigationController> details = detailView_;
    // The column is left once the closing has been written.
    const auto leave = foundation::guard(this, [this, d, details] {
        resetearMenu();
        navigateBack();
        // navigateBack may already have popped the detail through viewWillDisappear. Comparing the
        // top screen with d keeps a second pop from removing the screen beneath it.
        if (details && d && details->topViewController() == d) details->popViewController(true);
    });
    // Without a detail there is nothing to write, so the column is left straight away.
    if (d)
        d->finalizeActivityInBackGround(leave);
    else
        leave();
}
