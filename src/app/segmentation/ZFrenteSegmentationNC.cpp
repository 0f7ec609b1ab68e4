/*
 * Shows the coffee, wine and indirect fronts of the selected client and records a change of front.
 * The constructor asks for the fronts, frentes_ reads them and the table is drawn from that model.
 * "Modificar" opens the change screen for a kind, which answers through cambiarFrente;
 * guardarCambioFrenteNC then checks the client, registers for the outcome, queues the write and
 * reads again once it has landed. The outcome notifications trigger a further read. The panel and
 * its delegate may go while a write runs, so both are tested back on the main thread.
 */
#include "app/segmentation/ZFrenteSegmentationNC.h"

#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_JOQ00CLIE_SEGMENTACION.h"
#include "app/common/AppNotifications.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/PointOfSaleWrites.h"
#include "app/common/RowOrder.h"
#include "app/common/Utils.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "app/segmentation/ZCambioFrenteNC.h"
#include "app/shell/AppServices.h"
#include "app/shell/ZFrenteSegmentationNCDelegate.h"
#include "app/sync/CallBackNotifications.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include <QLabel>
#include <QPointer>

#include <exception>

namespace {

using Rules = ZFrenteSegmentationNCRules;

// Posted after a change has been stored; a listener must use this exact spelling, capitals
// included.
const QString kInitNotificacionNC = QStringLiteral("PDVCHangeFrenteNCInit");

// Empty when the point of sale has no client, which the header and the save both test for.
std::string clienteDelPdv() { return PdVItemSeleccionado::getInstance().codCLIENTE().value_or(QString()).toStdString(); }

}  // namespace

ZFrenteSegmentationNC::ZFrenteSegmentationNC(kit::TableViewStyle style, const QString&, QObject* parent)
    : ZPDVGeneric(style, parent) {
    // The read starts in the constructor and may answer before the view exists; the table then
    // takes its rows from the model when it is first drawn.
    frentes_.onShown([this](const FrentesNCMostrados&) {
        if (isViewLoaded()) tableView()->reloadData();
    });
    frentes_.onFailed([] { AppServices::shared().showAlertViewWithTitle(kErrorConexion, kErrorExcepcion); });
    // The codes are the client package's, their descriptions its value lists'.
    frentes_.followSynchronizations({"JOQ00"});
    // Asked last, with both handlers in place, so that an answer or a failure finds them.
    obtenerFrentes();
}

ZFrenteSegmentationNC::~ZFrenteSegmentationNC() = default;

void ZFrenteSegmentationNC::setDelegateFrente(ZFrenteSegmentationNCDelegate* delegate) { delegateFrente_ = delegate; }

ZFrenteSegmentationNCDelegate* ZFrenteSegmentationNC::delegateFrente() const { return delegateFrente_.get(); }

void ZFrenteSegmentationNC::viewDidLoad() {
    ZPDVGeneric::viewDidLoad();
    setTitle(kTitulo);
    // The table's background is a plain empty view; it scrolls.
    tableView()->setBackgroundView(new QWidget);
    tableView()->setScrollEnabled(true);
    salida_ = foundation::NotificationCenter::defaultCenter().addObserver(
        AppNotifications::kExitApp, nullptr, this, [this](const foundation::Notification&) { cerrandoAplicacion(); });
}

// Outcomes that arrive after the panel has left are not heard here; the queued write itself is not
// affected.
void ZFrenteSegmentationNC::viewWillDisappear(bool animated) {
    ZPDVGeneric::viewWillDisappear(animated);
    salida_.reset();
    removeObserverForCambioFrenteNC();
}

void ZFrenteSegmentationNC::cerrandoAplicacion() {
    salida_.reset();
    removeObserverForCambioFrenteNC();
}

// --- Loading ---------------------------------------------------------------------------------------------------

void ZFrenteSegmentationNC::obtenerFrentes() {
    // The client is copied here, before the read leaves the main thread, so a later change of the
    // selected point of sale does not alter a read already asked for.
    frentes_.load([cliente = QString::fromStdString(clienteDelPdv())] { return FrentesNCMostrados::leer(cliente); });
}

// The row picks front or O/P/B and the section picks the kind: section 1, row 0 is kVino with
// Campo::Frente, so "Frente de Vino". The range test must come first, because tipoDeSeccion
// answers kIndirecto for an unknown section and section 5 would otherwise be labelled as indirect.
QString ZFrenteSegmentationNC::obtenerCampoPara(const kit::IndexPath& ip) {
    const auto campo = rows::at(Rules::kCampos, ip.row);
    if (ip.section < 0 || ip.section >= Rules::kSecciones || !campo) return {};
    const bool frente = campo == Rules::Campo::Frente;
    switch (Rules::tipoDeSeccion(ip.section)) {
        case Rules::kCafe:
            return frente ? QStringLiteral("Frente de Café") : QStringLiteral("O/P/B Café");
        case Rules::kVino:
            return frente ? QStringLiteral("Frente de Vino") : QStringLiteral("O/P/B Vino");
        default:
            return frente ? QStringLiteral("Frente Indirecto") : QStringLiteral("O/P/B Indirecto");
    }
}

// Empty outside the sections, and also while a section's list is shorter than its rows, as before
// the first read.
QString ZFrenteSegmentationNC::obtenerCampoDetalle(const kit::IndexPath& ip) const {
    if (ip.section < 0 || ip.section >= Rules::kSecciones) return {};
    const auto& list = listaOC()[ip.section];
    return ip.row >= 0 && ip.row < list.size() ? list[ip.row] : QString();
}

// --- Table -----------------------------------------------------------------------------------------------------

int ZFrenteSegmentationNC::numberOfSections(kit::TableView*) { return Rules::kSecciones; }

int ZFrenteSegmentationNC::numberOfRowsInSection(kit::TableView*, int) { return rows::count(Rules::kCampos); }

kit::TableViewCell* ZFrenteSegmentationNC::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Celda"));
    cell->setAccessoryType(kit::TableViewCellAccessoryType::None);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    cell->textLabel()->setText(obtenerCampoPara(ip));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    cell->detailTextLabel()->setText(obtenerCampoDetalle(ip));
    kit::setTextColor(cell->detailTextLabel(), ZColorSelector::colorForGreyedText());
    cell->detailTextLabel()->setFont(ZColorSelector::fontForTextWithSize(17));
    return cell;
}

int ZFrenteSegmentationNC::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return 40; }

int ZFrenteSegmentationNC::heightForHeaderInSection(kit::TableView*, int section) {
    if (section < Rules::kSecciones) return puedeModificarCampos() ? 45 : 0;
    return 50;
}

int ZFrenteSegmentationNC::heightForFooterInSection(kit::TableView*, int section) {
    // A band between the sections, none under the last.
    return section < Rules::kSecciones - 1 && puedeModificarCampos() ? 45 : 0;
}

// Gathers the user's roles and whether each specialist exists, and leaves the decision to the
// rules. For a team leader on a point of sale whose wine specialist is somebody else, section 1
// gives false || (!true && true), so no button.
bool ZFrenteSegmentationNC::tieneBotonModificar(int section) const {
    const auto& c = PdVItemSeleccionado::getInstance();
    Rules::Roles r;
    r.jefeEquipo = c.soy(0);
    r.especialistaCafe = c.soy(1);
    r.especialistaVino = c.soy(2);
    r.hayEspecialistaCafe = c.tieneEspecialistaDeCafe();
    r.hayEspecialistaVino = c.tieneEspecialistaDeVino();
    r.hayJefeEquipo = c.tieneJefeDeEquipo();
    r.tipologia = c.tipologia();
    return Rules::botonModificar(section, r);
}

// Null when the section is out of range, its header has not been drawn with a button, or that
// button has since been destroyed with its header.
kit::Button* ZFrenteSegmentationNC::botonModificar(int section) const {
    return section >= 0 && section < Rules::kSecciones ? botones_[section].data() : nullptr;
}

QWidget* ZFrenteSegmentationNC::viewForHeaderInSection(kit::TableView*, int section) {
    if (clienteDelPdv().empty() || section < 0 || section >= Rules::kSecciones) return nullptr;
    auto* header = new QWidget;
    header->setGeometry(0, 0, 750, 40);
    if (tieneBotonModificar(section)) {
        auto* button = ZColorSelector::createFlatButton(header);
        button->setTitle(kModificar);
        // 150 points wide and ending 40 short of the right edge: in a view 750 wide it runs from
        // 560 to 710.
        button->setGeometry(view()->width() - 190, 0, 150, 40);
        button->addTarget([this, section](kit::Control*) { mostrarSegmentador(Rules::tipoDeSeccion(section)); },
                          kit::ControlEvent::TouchUpInside, this);
        // A redraw builds a new header, so the pointer is replaced by the button now on show.
        botones_[section] = button;
    }
    return header;
}

// --- Change ----------------------------------------------------------------------------------------------------

void ZFrenteSegmentationNC::mostrarSegmentadorC() { mostrarSegmentador(Rules::kCafe); }

void ZFrenteSegmentationNC::mostrarSegmentadorV() { mostrarSegmentador(Rules::kVino); }

void ZFrenteSegmentationNC::mostrarSegmentadorIndirecto() { mostrarSegmentador(Rules::kIndirecto); }

void ZFrenteSegmentationNC::mostrarSegmentador(int tipo) {
    // Before its fronts are first read the panel has no current codes to offer the change screen; a re-read keeps
    // the codes shown until it answers.
    if (!frentes_.model().leido) return;
    // Kind numbers and section numbers differ: kVino is 0 but sits in section 1, so the kind must
    // be translated before it can index the codes.
    const auto& actuales = codigos(Rules::seccionDeTipo(tipo));
    auto* screen = new ZCambioFrenteNC(tipo, actuales.frente, actuales.opb);
    screen->setDelegado(this);
    screen->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
    // A guarded pointer: it turns null by itself when the screen is deleted, so nothing here has
    // to clear it.
    cambio_ = screen;
    presentViewController(screen, true);
}

// An empty front code is ignored. The current front moves only when the save accepts the change,
// so a refusal for want of a client leaves it as it was.
void ZFrenteSegmentationNC::cambiarFrente(const FrenteNC& frente, const QString& codOPB, bool isNew) {
    if (frente.codigo.isEmpty()) return;
    if (guardarCambioFrenteNC(frente, codOPB, isNew)) frenteActual_ = frente.codigo;
}

void ZFrenteSegmentationNC::observarResultado() {
    // Once: every save used to add another pair, and each outcome then ran once per save.
    if (!resultado_.empty()) return;
    auto& center = foundation::NotificationCenter::defaultCenter();
    resultado_.push_back(center.addObserver(CallBackNotifications::kPDVChangeFrenteNCSuccess, nullptr, this,
                                            [this](const foundation::Notification&) { changeSuccessNC(); }));
    resultado_.push_back(center.addObserver(CallBackNotifications::kPDVChangeFrenteNCFailure, nullptr, this,
                                            [this](const foundation::Notification&) { changeFailureNC(); }));
}

// Works in three steps: the checks and copies on the main thread, the write on the lane, and the
// delegate, notification and new read back on the main thread. True means the change was queued,
// not that it is stored; a write that throws later is told by an alert.
bool ZFrenteSegmentationNC::guardarCambioFrenteNC(const FrenteNC& frente, const QString& codOPB, bool isNew) {
    const std::string codigo = frente.codigo.toStdString(), tipo = frente.tipo.toStdString();
    MLOG_INFO("Cambio de frente NC %@ (%@), nuevo: %@", codigo, tipo, isNew ? "SI" : "NO");
    const auto& c = PdVItemSeleccionado::getInstance();
    const std::string cliente = clienteDelPdv();
    const auto& activo = c.datosCliente();
    // The buttons show only for a point of sale with its active client; one that lost it since (a synchronization
    // re-read the point of sale) has no client to record the change on. The user is told and the panel drawn anew.
    if (cliente.empty() || !activo) {
        MLOG_INFO("Sin cliente activo: el cambio de frente NC no se registra");
        AppServices::shared().showAlertViewWithTitle(QStringLiteral("Mensaje"), kSinClienteActivo);
        recargar();
        return false;
    }
    // Registered before the write is queued, so that its outcome cannot come ahead of the
    // observers.
    AppServices::shared().addObserverForCambioFrenteNC();
    observarResultado();
    // Written off the main thread on the lane of the client's segmentation writes, with the values in hand; the
    // panel hears once it has landed.
    QPointer<ZFrenteSegmentationNC> self(this);
    // The panel is captured through a QPointer that is read only after returning to the main
    // thread. The remaining values are copies, so the write goes on unchanged if the panel closes
    // or the selection moves.
    PackageDataWorker::inOrder(
        PointOfSaleWrites::kLane, "del cambio de frente NC",
        [self, cliente, codigo, tipo, clasificacion = codOPB.toStdString(), vkorg = activo->VKORG(), spart = activo->SPART(),
         vtweg = activo->VTWEG()] {
            try {
                // A creation also for a kind that has a front: the back end keeps one row per client and kind, and
                // the creation replaces it.
                auto segmentacion = SUP_JOQ00CLIE_SEGMENTACION::getInstance();
                segmentacion->setCODCLIE(cliente);
                segmentacion->setFRENTE(codigo);
                segmentacion->setVKORG(vkorg);
                segmentacion->setCLASIFICACION(clasificacion);
                segmentacion->setTIPO_FRENTE(tipo);
                segmentacion->setSPART(spart);
                segmentacion->setVTWEG(vtweg);
                segmentacion->CLIE_SEGMENTACION_CREATE(cliente, codigo, vkorg, clasificacion, tipo, spart, vtweg);
            } catch (const std::exception& e) {
                MLOG_INFO("Exception %@", e.what());
                // A failed write ends here: neither initSave nor the notification runs, and the
                // fronts are not read again. The alert does not need the panel, so it appears even
                // after the panel has closed.
                foundation::mainAsync([] { AppServices::shared().showAlertViewWithTitle(kErrorConexion, kErrorExcepcion); });
                return;
            }
            foundation::mainAsync([self] {
                try {
                    // The panel or its delegate may have gone while the write ran; the
                    // notification is still posted for other listeners.
                    if (self)
                        if (auto* d = self->delegateFrente_.get()) d->initSave();
                    foundation::NotificationCenter::defaultCenter().post(kInitNotificacionNC);
                } catch (const std::exception& e) {
                    MLOG_INFO("ERROR %@", e.what());
                }
                // Outside the try, so the fronts are read again even when the delegate or a
                // listener throws.
                if (self) self->recargar();
            });
        });
    return true;
}

void ZFrenteSegmentationNC::recargar() { obtenerFrentes(); }

// The awaited outcome has come, so both observers are dropped; the next save registers them again
// through observarResultado.
void ZFrenteSegmentationNC::changeSuccessNC() {
    MLOG_INFO("Cambio de frente NC confirmado");
    recargar();
    removeObserverForCambioFrenteNC();
}

// Reads again so that the table shows the fronts as they now stand. The observers remain, and a
// later outcome is still heard.
void ZFrenteSegmentationNC::changeFailureNC() {
    MLOG_INFO("Cambio de frente NC rechazado");
    recargar();
}

// Emptying the list is also what lets observarResultado register again, since it does nothing
// while the list holds tokens.
void ZFrenteSegmentationNC::removeObserverForCambioFrenteNC() { resultado_.clear(); }
