/*
 * Draws the connection and synchronization panel, one row per entry of `kFilas`, and passes the
 * user's actions on to the delegate. The pending operations are counted by a worker whose result
 * comes back as a function that updates the row and any open list. `counting_` keeps counts from
 * overlapping, -1 in `operacionesPendientes_` stands for "not known yet", and `countUnknown_`
 * stops a redraw from repeating a count that gave no result. Notifications of start, end and
 * connection adjust the button and texts already on screen.
 */
#include "app/shell/ZStatusControlView.h"

#include "app/common/ButtonTexts.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/Utils.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "app/config/Edition.h"
#include "app/network/ZNetworkUtils.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/AppServices.h"
#include "app/shell/ShellConstants.h"
#include "app/support/ResincronizacionPaquetes.h"
#include "app/sync/SyncPromptRules.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "foundation/OwnerGuard.h"
#include "foundation/UserDefaults.h"
#include "kit/controller/PopoverController.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/core/Clock.h"
#include "mobile/log/Logger.h"

#include <algorithm>

namespace {
namespace FILE_LOCAL {

const QString kLastAsk = QStringLiteral("kLastAsk");
const QString kCustom2 = QStringLiteral("custom2");

// Seconds since the epoch, the unit in which the stored times are compared.
double now() { return mobile::secondsSinceEpoch(mobile::Clock::current().now()); }

// A time that was never stored reads as 0, the epoch itself, so the time elapsed since then comes
// out as decades.
double storedOrZero(const QString& key) {
    foundation::UserDefaults& defaults = foundation::UserDefaults::standard();
    defaults.synchronize();
    return SyncPromptRules::storedTime(defaults, key).value_or(0);
}

void styleLabel(QLabel* label, const QColor& color) {
    label->setFont(ZColorSelector::fontForTextWithSize(15));
    kit::setTextColor(label, color);
}

}  // namespace FILE_LOCAL
}  // namespace

ZStatusControlView::ZStatusControlView(QObject* parent) : kit::ViewController(parent) {
    // Set before the count starts, so that a row drawn meanwhile shows `kObteniendo` and not a
    // number.
    operacionesPendientes_ = -1;
    startCount();
}

ZStatusControlView::~ZStatusControlView() = default;

// --- Interval rules ------------------------------------------------------------------------------------------

double ZStatusControlView::planificacionEntreSincronizaciones() {
    return SyncPromptRules::planificacionEntreSincronizaciones(AppServices::shared().applicationSetting(FILE_LOCAL::kCustom2));
}

// Despite the name, the interval is not fixed at three hours: it is what
// `planificacionEntreSincronizaciones` derives from the application setting. The time compared is
// that of the last full synchronization.
bool ZStatusControlView::puedeSincronizarCadaTresHoras() {
    const double last = FILE_LOCAL::storedOrZero(ZSettingController::kLastAllSync);
    const double interval = planificacionEntreSincronizaciones();
    MLOG_CONSOLE("%@", QString::number(interval, 'f', 6).toStdString());
    return SyncPromptRules::puedeSincronizarCadaTresHoras(FILE_LOCAL::now(), last, interval);
}

// Uses the same interval as the synchronization rule but measures from the stored time of the last
// question, so asking and synchronizing are limited separately.
bool ZStatusControlView::puedePreguntarCadaTresHoras() {
    const double last = FILE_LOCAL::storedOrZero(FILE_LOCAL::kLastAsk);
    return SyncPromptRules::puedePreguntarCadaTresHoras(FILE_LOCAL::now(), last, planificacionEntreSincronizaciones());
}

// Answers the seconds elapsed since the last full synchronization, not the seconds left: with the
// clock at 1000 and a stored time of 400 it gives 600. With nothing stored it gives the whole time
// since the epoch.
double ZStatusControlView::tiempoHastaProximaSincronizacion() const {
    return FILE_LOCAL::now() - FILE_LOCAL::storedOrZero(ZSettingController::kLastAllSync);
}

// --- Counting ------------------------------------------------------------------------------------------------

void ZStatusControlView::getPendingObjects() {
    // Raised before the worker starts, so that a `startCount` arriving meanwhile turns back. The
    // lambdas hold their own reference to the flag, which lets the failure handler lower it
    // without touching the controller.
    counting_->store(true);
    auto counting = counting_;
    // The services are taken here: the worker keeps them even if others are installed meanwhile.
    PackageDataWorker::run(
        this, "de las operaciones pendientes",
        [this, counting, services = AppServices::sharedPtr()]() -> std::function<void()> {
            // One count gives both the row and the list under it, so the two always agree.
            const auto kinds = services->obtenerOperacionesPendientesPorTipo();
            // Published without waiting: the main thread never waits for this worker, and a controller that went
            // away meanwhile is simply not updated.
            return [this, counting, kinds] {
                // Lowered before the redraw at the end, so the flag already tells the truth when
                // the row is built again.
                counting->store(false);
                if (kinds) {
                    publicarPendientes(*kinds);
                } else {
                    // Has to be set before `actualizarTabla`: with the count still at -1, the
                    // redrawn row would start another count, which could fail in turn and repeat
                    // without end. The earlier number, if there was one, stays.
                    countUnknown_ = true;
                }
                actualizarTabla();
            };
        },
        // A count that failed lets the next one start.
        [counting] { counting->store(false); });
}

// Two kinds with counts 2 and 3 give a total of 5 and a list of two entries. An empty vector gives
// 0, which the row shows as a real result, unlike -1.
void ZStatusControlView::publicarPendientes(const std::vector<PendingKindCount>& kinds) {
    std::int64_t total = 0;
    ZPendingObjects objects;
    for (const auto& kind : kinds) {
        total += kind.count;
        objects.append({QString::fromStdString(kind.name), static_cast<qsizetype>(kind.count)});
    }
    operacionesPendientes_ = total;
    setPendingObjects(objects);
}

void ZStatusControlView::setPendingObjects(const ZPendingObjects& objects) {
    // An equal list, in names, counts and order, leaves an open popover undisturbed instead of
    // replacing its content.
    if (objects == pendingObjects_) return;
    pendingObjects_ = objects;
    // A list already shown takes the new count at once.
    if (popOver_ && popOver_->isPopoverVisible() && qobject_cast<ZStatusContainer*>(popOver_->contentViewController()))
        popOver_->setContentViewController(nuevaListaPendientes());
}

// A new list is built each time because `ZStatusContainer` copies the counts when it is
// constructed and has no way to take others later.
ZStatusContainer* ZStatusControlView::nuevaListaPendientes() const {
    auto* list = new ZStatusContainer(pendingObjects_);
    list->view()->setAutoFillBackground(false);
    return list;
}

void ZStatusControlView::startCount() {
    // A count already running will update the row when it ends, so no second one is queued. This
    // test and the store in `getPendingObjects` are two separate steps, which relies on counts
    // being started from one thread.
    if (counting_->load()) return;
    getPendingObjects();
}

// Takes a count from outside and replaces the "unknown" state. It neither redraws the row nor
// changes the list; `actualizarTabla` does the redraw.
void ZStatusControlView::setOperacionesPendientes(std::int64_t count) {
    operacionesPendientes_ = count;
    countUnknown_ = false;
}

void ZStatusControlView::actualizarTabla() {
    // The row can be reloaded only once the table has its section. `kPendingRow` must stay the
    // position of `Fila::Pendientes` in `kFilas`, or another row is redrawn.
    if (table_ && table_->numberOfSections() > 0)
        table_->reloadRowsAtIndexPaths({kit::IndexPath::forRow(kPendingRow, 0)}, kit::TableViewRowAnimation::Automatic);
}

void ZStatusControlView::setTable(kit::TableView* table) { table_ = table; }

// --- Table ---------------------------------------------------------------------------------------------------

int ZStatusControlView::numberOfSections(kit::TableView*) { return 1; }

int ZStatusControlView::numberOfRowsInSection(kit::TableView*, int) { return kRows; }

int ZStatusControlView::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // The buttons start at 10 and are 30 high, so 50 leaves the same margin below them. A row
    // outside `kFilas` gives no value, compares unequal and gets 40.
    return rows::at(kFilas, indexPath.row) == Fila::Botones ? 50 : 40;
}

int ZStatusControlView::heightForHeaderInSection(kit::TableView*, int) { return 50; }

ZStatusControlView::ConnectionRow ZStatusControlView::connectionRow(const QString& network, int status) {
    // A missing network outranks the reported status: even with `kStatusConnected` the row says
    // "Sin conexión". States without a code, such as connecting or disconnecting, change the text
    // but report nothing to the delegate.
    if (network == ZNetworkUtils::kSinConexion) return {QStringLiteral("Sin conexión"), kStSC};
    switch (status) {
        case AppServices::kStatusError:
            return {QStringLiteral("Se ha producido un error en la conexión"), std::nullopt};
        case AppServices::kStatusConnecting:
            return {QStringLiteral("Conectando ..."), std::nullopt};
        case AppServices::kStatusConnected:
            return {QStringLiteral("Conectado"), kStS};
        case AppServices::kStatusDisconnecting:
            return {QStringLiteral("Desconectando ..."), std::nullopt};
        case AppServices::kStatusDisconnected:
            return {QStringLiteral("Desconectado"), kStN};
        case AppServices::kStatusWaitingNotification:
            return {QStringLiteral("Esperando notificación"), std::nullopt};
        default:
            return {QStringLiteral("Esperando conexión"), kStW};
    }
}

kit::TableViewCell* ZStatusControlView::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    FILE_LOCAL::styleLabel(cell->textLabel(), ZColor::greenTervalon());
    FILE_LOCAL::styleLabel(cell->detailTextLabel(), Qt::black);
    const QString network = ZNetworkUtils::checkNetworkConfig();
    QLabel* title = cell->textLabel();
    QLabel* detail = cell->detailTextLabel();
    const auto fila = rows::at(kFilas, indexPath.row);
    // A row outside `kFilas` gets a styled cell without text.
    if (!fila) return cell;
    switch (*fila) {
        case Fila::Conexion:
            title->setText(QStringLiteral("Conexión activa"));
            detail->setText(network);
            break;
        case Fila::Estado: {
            title->setText(QStringLiteral("Estado de la conexión"));
            const ConnectionRow row = connectionRow(network, AppServices::shared().connectionStatus());
            detail->setText(row.text);
            // Drawing this row has a side effect: it hands the delegate the connection code.
            // Reloading it therefore does more than refresh the text, which is why
            // `mostrarConexion` writes into the existing cell.
            if (row.code)
                if (auto* d = delegate_.get()) d->updateConnectionStatus(*row.code);
            break;
        }
        case Fila::Pendientes:
            title->setText(QStringLiteral("Operaciones pendientes"));
            if (operacionesPendientes_ == -1) {
                detail->setText(kObteniendo);
                // While the number is unknown, drawing the row starts the count by itself, but not
                // after a count without result. Then a tap on the row, a completed synchronization
                // with the panel showing, or `accionGrabar` tries again.
                if (!countUnknown_) startCount();
            } else {
                detail->setText(QString::number(operacionesPendientes_));
            }
            break;
        case Fila::TipoAplicacion:
            title->setText(QStringLiteral("Tipo de aplicación"));
            // The length is passed explicitly, so the text does not depend on a terminating zero.
            detail->setText(QString::fromUtf8(kAppType.data(), static_cast<qsizetype>(kAppType.size())));
            break;
        case Fila::UltimaSincronizacion: {
            title->setText(QStringLiteral("Última sincronización"));
            // The last full synchronization, as the synchronization sheet says it under the same label.
            detail->setText(ResincronizacionPaquetes::fechaUltimaSincronizacion());
            break;
        }
        case Fila::Version:
            title->setText(QStringLiteral("Versión"));
            detail->setText(ZSettingController::obtenerSUPVersion());
            break;
        case Fila::Botones: {
            ZUIButton* soporte = ZColorSelector::createFlatButton(cell->contentView());
            // Spans 110 to 340; the synchronization button follows at 370, leaving a gap of 30.
            soporte->setGeometry(110, 10, 230, 30);
            soporte->setTitle(kSoporte);
            kit::LayerStyle::of(soporte)->setBorder(1, Qt::black);
            kit::LayerStyle::of(soporte)->setCornerRadius(4);
            soporte->addTarget(this, &ZStatusControlView::mostrarVentanaSoporte, kit::ControlEvent::TouchUpInside);
            crearBotonSincronizacion(cell);
            break;
        }
    }
    return cell;
}

void ZStatusControlView::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    if (rows::at(kFilas, indexPath.row) == Fila::Pendientes) {
        // A tap is a request to try again, so an earlier failure no longer holds the count back.
        // The list opens at once with the figures known now, and `setPendingObjects` replaces it
        // if the new count differs.
        countUnknown_ = false;
        startCount();
        // The row is the user's only way to the changes it counts, the refused ones among them.
        showPopOver(table->rectForRowAtIndexPath(indexPath, table), table);
    }
}

// --- Buttons -------------------------------------------------------------------------------------------------

void ZStatusControlView::crearBotonSincronizacion(kit::TableViewCell* cell) {
    ZUIButton* button = ZColorSelector::createFlatButton(cell->contentView());
    // Remembered so that later notifications can change it; each time the row is built, the newest
    // button takes the place of the previous one.
    botonSincronizacion_ = button;
    crearObservadores();
    kit::LayerStyle::of(button)->setCornerRadius(4);
    button->setTitle(kSincronizar);
    ZStatusControllerConnectionUpdater* d = delegate_.get();
    const bool synchronizing = d && d->estaSincronizando();
    // The starting state is asked of the delegate, because a synchronization may have begun before
    // this button existed and its notification is not repeated. Without a delegate the button
    // stays disabled.
    button->setEnabled(d && d->existeConexion() && !synchronizing);
    if (synchronizing) button->setTitle(kSincronizacionEnCurso);
    kit::LayerStyle::of(button)->setBorder(1, Qt::black);
    button->setGeometry(370, 10, 230, 30);
    button->addTarget(this, &ZStatusControlView::realizarSincronizacion, kit::ControlEvent::TouchUpInside);
}

void ZStatusControlView::realizarSincronizacion() {
    Utils::logStatusMBO();
    MLOG_CONSOLE("REALIZAR SINCRONIZACION");
    if (auto* d = delegate_.get()) d->realizarSincronizacion();
}

void ZStatusControlView::mostrarVentanaSoporte() {
    if (auto* d = delegate_.get()) d->mostrarVentanaSoporte();
}

void ZStatusControlView::crearObservadores() {
    auto& center = foundation::NotificationCenter::defaultCenter();
    // One registration each, however often the button row is built.
    if (!inicioToken_.isActive())
        inicioToken_ = center.addObserver(
            ShellNotification::kInicioSincronizacion, nullptr, this,
            foundation::guard(this, [this](const foundation::Notification&) { notificacionInicioSincronizacion(); }));
    if (!finToken_.isActive())
        finToken_ = center.addObserver(
            ShellNotification::kFinSincronizacion, nullptr, this,
            foundation::guard(this, [this](const foundation::Notification&) { notificacionFinSincronizacion(); }));
}

void ZStatusControlView::setButtonBusy(bool busy) {
    // Before the button row has been drawn there is nothing to change; the button reads its state
    // from the delegate when it is built.
    if (!botonSincronizacion_) return;
    botonSincronizacion_->setTitle(busy ? kSincronizacionEnCurso : kSincronizar);
    botonSincronizacion_->setEnabled(!busy);
}

void ZStatusControlView::notificacionInicioSincronizacion() { setButtonBusy(true); }

void ZStatusControlView::notificacionFinSincronizacion() {
    setButtonBusy(false);
    // Redraws the date of the last synchronization, which is read again as the cell is built.
    if (table_ && table_->numberOfSections() > 0)
        table_->reloadRowsAtIndexPaths({kit::IndexPath::forRow(kLastSyncRow, 0)}, kit::TableViewRowAnimation::None);
}

void ZStatusControlView::notificacionConectado() {
    // The title doubles as the state: with `kSincronizacionEnCurso` showing, a connection that
    // comes back must not enable the button in the middle of a synchronization. A change to how
    // the titles are set has to keep this comparison working.
    if (botonSincronizacion_ && botonSincronizacion_->titleForState(kit::ControlState::Normal) == kSincronizar)
        botonSincronizacion_->setEnabled(true);
    mostrarConexion();
}

void ZStatusControlView::notificacionNoConectado() {
    if (botonSincronizacion_) botonSincronizacion_->setEnabled(false);
    mostrarConexion();
}

void ZStatusControlView::mostrarConexion() {
    // The panel follows the connection as the strip does. Only the texts change: the strip already took this event
    // from its own observer, and a row drawn anew would hand it a code again.
    if (!table_) return;
    const QString network = ZNetworkUtils::checkNetworkConfig();
    // Asks the table for the cell it already has, not this class's `cellForRowAtIndexPath`, which
    // would build a new one. With no cell there is no text to change.
    if (kit::TableViewCell* cell = table_->cellForRowAtIndexPath(kit::IndexPath::forRow(kConnectionRow, 0)))
        cell->detailTextLabel()->setText(network);
    if (kit::TableViewCell* cell = table_->cellForRowAtIndexPath(kit::IndexPath::forRow(kStateRow, 0)))
        cell->detailTextLabel()->setText(connectionRow(network, AppServices::shared().connectionStatus()).text);
}

void ZStatusControlView::sincronizacionCompletada(bool error) {
    // After an error the button is freed here; after a success it is left to
    // `notificacionFinSincronizacion`.
    if (error) setButtonBusy(false);
    ZStatusControllerConnectionUpdater* d = delegate_.get();
    // A new count is started only while the delegate says the panel is showing; otherwise the
    // earlier number stays until something else asks for a count.
    if (d && d->estaMostrando()) {
        countUnknown_ = false;
        startCount();
    }
}

void ZStatusControlView::mostrarConfirmacion() {
    kit::AlertView alert(QStringLiteral("Importante"),
                         QStringLiteral("Este proceso reiniciara los datos de la aplicación, si tiene operaciones "
                                        "pendientes se perderán. \n¿Estás seguro de que quiere realizar esta "
                                        "operación?\n Al finalizar el proceso se cerrará la aplicación"),
                         this, ButtonTexts::kCancelar, {ButtonTexts::kAceptar});
    alert.show();
}

void ZStatusControlView::clickedButtonAtIndex(kit::AlertView&, int index) {
    // Index 1 is "Aceptar", the one button listed after cancel in `mostrarConfirmacion`. The alert
    // itself is not examined, so a second alert with this delegate would have to be told apart
    // first.
    if (index == 1)
        if (auto* d = delegate_.get()) d->mostrarPantallaReinicio();
}

void ZStatusControlView::accionSalvame() {
    if (auto* d = delegate_.get()) d->accionSalvame();
}

void ZStatusControlView::accionGrabar() {
    // Started before the reload: the redrawn row then finds a count running and does not start its
    // own. Unlike the row, this does not look at `countUnknown_`, so a count that gave no result
    // is tried again.
    if (operacionesPendientes_ == -1) startCount();
    if (table_) table_->reloadData();
    if (auto* d = delegate_.get()) d->accionGrabar();
}

void ZStatusControlView::showPopOver(const QRect& rect, QWidget* view) {
    ZStatusContainer* list = nuevaListaPendientes();
    // The popover controller is created on first use and kept; later calls replace its content, so
    // it opens with the latest counts.
    if (!popOver_)
        popOver_ = std::make_unique<kit::PopoverController>(list, this);
    else
        popOver_->setContentViewController(list);
    popOver_->presentPopoverFromRect(rect, view, kit::PopoverController::ArrowDirection::Any, false);
}
