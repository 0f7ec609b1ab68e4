/*
 * Shows the support sheet: a menu table, and over it a restart page or a pending-operations page
 * built when its row is tapped. Two jobs started in viewDidLoad count the pending operations and
 * the data set aside; their results land in members, and the open pages are reloaded from them.
 * This object is data source and delegate of all three tables, so the table callbacks compare
 * pointers to know which one is asking. Both pages lead to the same confirmation, and accepting it
 * tells the delegate to restart and closes the sheet.
 */
#include "app/support/ZSoporte.h"

#include "app/common/CustomCellBackground.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/RowOrder.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "app/config/Edition.h"
#include "app/operations/ClientServices.h"
#include "app/support/ZSoporteTextos.h"
#include "foundation/DateFormatter.h"
#include "kit/drawing/Images.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableViewCell.h"
#include "mobile/core/Paths.h"
#include "mobile/log/Logger.h"
#include "mobile/vault/SetAsideCopies.h"

#include <QDateTime>
#include <QLabel>

#include <algorithm>
#include <array>

namespace {
namespace FILE_LOCAL {

// Inside the 540 x 620 sheet: the tables and the note end 10 points above its bottom edge.
const QRect kMarco{10, 60, 520, 550};

// A negative count means "not known yet": -1 gives the waiting text, while 0 is a real result and
// is shown as "0".
QString textoOperaciones(std::int64_t n, const QString& calculando) { return n < 0 ? calculando : QString::number(n); }

// The menu's pages; a build without support tools offers only the first (ZSoporteTextos::filasMenu).
enum class Menu { Reinicio, Operaciones };
constexpr std::array kMenu{Menu::Reinicio, Menu::Operaciones};

enum class Reinicio { Explicacion, Pendientes, Apartados, Boton };
// The order here is the order on screen: row 2 is Apartados. Heights, cells and row counts all
// read this array, so moving an entry moves them together.
constexpr std::array kReinicio{Reinicio::Explicacion, Reinicio::Pendientes, Reinicio::Apartados, Reinicio::Boton};

// The operations page: the counts first, then one section a step, its text above its button.
enum class Seccion { Recuento, Copiar, Reiniciar, Recuperar };
constexpr std::array kSecciones{Seccion::Recuento, Seccion::Copiar, Seccion::Reiniciar, Seccion::Recuperar};
enum class Recuento { Extraidas, Pendientes, Nota };
constexpr std::array kRecuento{Recuento::Extraidas, Recuento::Pendientes, Recuento::Nota};
// Every section but Recuento has these two rows: 0 is the text and 1 the button.
enum class Paso { Texto, Boton };
constexpr std::array kPaso{Paso::Texto, Paso::Boton};

// A row outside the array arrives as an empty optional and gets the button's 70. The page adds up
// to 150 + 40 + 40 + 70 = 300 points, well within the 550 of kMarco.
int alturaReinicio(std::optional<Reinicio> fila) {
    if (fila == Reinicio::Explicacion) return 150;
    if (fila == Reinicio::Pendientes || fila == Reinicio::Apartados) return 40;
    return 70;
}

// The rows fill kMarco exactly: 40 + 40 + 100 for the counts, 70 + 45 to copy, 95 + 45 to restart
// and 70 + 45 to recover make 550. The table does not scroll, so making one row taller means
// taking the points from another.
int alturaOperaciones(const kit::IndexPath& ip) {
    const auto seccion = rows::at(kSecciones, ip.section);
    if (seccion == Seccion::Recuento) return rows::at(kRecuento, ip.row) == Recuento::Nota ? 100 : 40;
    if (rows::at(kPaso, ip.row) != Paso::Texto) return 45;
    return seccion == Seccion::Reiniciar ? 95 : 70;
}

}  // namespace FILE_LOCAL
}  // namespace

void ZSoporte::viewDidLoad() {
    // Both figures are set to "not known yet" before anything is drawn; the jobs started at the
    // end of this method replace them.
    operacionesPendientes_ = -1;
    datosApartados_ = ZSoporteTextos::detalleApartados(-1, 0, {});
    crearContenedor();
    crearBarraNavegacionConTitulo(ZSoporteTextos::kTitulo);
    const QString fondo = kAppType == "QELT" ? QStringLiteral("expandList.png") : QStringLiteral("Fondo_land_JOQ.png");
    kit::LayerStyle::of(view())->setBackground(QBrush(kit::Images::named(fondo)));
    obtenerOperacionesPendientes();
    obtenerDatosApartados();
}

// Makes a table as a child of the sheet's view. The caller must store the result in its member,
// since the callbacks recognize a table by that pointer.
kit::TableView* ZSoporte::nuevaTabla() {
    auto* table = new kit::TableView(FILE_LOCAL::kMarco, kit::TableViewStyle::Plain, view());
    // An empty background widget and a transparent colour let the sheet's picture show through.
    table->setBackgroundView(new QWidget());
    table->setBackgroundColor(Qt::transparent);
    table->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    // Without scrolling, rows beyond the frame could not be reached, so the heights must fit in
    // it.
    table->setScrollEnabled(false);
    table->setDataSource(this);
    table->setDelegate(this);
    return table;
}

void ZSoporte::crearContenedor() {
    const QString telefono = ZSoporteTextos::telefono(ClientServices::shared().applicationSetting(ZSoporteTextos::kTelefonoKey));
    // The note lies at y 480 to 610, inside the area of the menu table made after it. It stays
    // visible because that table is transparent and its rows are few: two of 70 points end at y
    // 200.
    labelCIS_ = new ZLabel(QRect(10, 480, 520, 130), view());
    labelCIS_->setTextAlignment(Qt::AlignCenter);
    labelCIS_->setNumberOfLines(0);
    labelCIS_->setText(ZSoporteTextos::notaCIS(telefono));
    contenedor_ = nuevaTabla();
    contenedor_->show();
}

// Builds the whole header anew for each title, so it can be called again whenever the page
// changes.
void ZSoporte::crearBarraNavegacionConTitulo(const QString& titulo) {
    // The bar does not own its item: the old bar goes first, then its item.
    if (cabecera_) {
        cabecera_->hide();
        // The bar is a child of this widget and goes with it, which leaves item_ free to be
        // deleted next.
        delete cabecera_;
    }
    // On the first call there is no item yet, and deleting a null pointer does nothing.
    delete item_;
    cabecera_ = new QWidget(view());
    cabecera_->setGeometry(5, 5, 530, 50);
    barra_ = new kit::NavigationBar(cabecera_);
    barra_->setGeometry(0, 0, 530, 50);
    kit::LayerStyle::of(barra_)->setBorder(1, Qt::black);
    kit::LayerStyle::of(barra_)->setCornerRadius(1);
    item_ = new kit::NavigationItem(titulo, this);
    kit::NavigationItem* item = item_;
    auto* cerrar = new kit::BarButtonItem(kCerrar, kit::BarButtonItem::Style::Done, [this] { cerrarVista(); });
    cerrar->setStyle(kit::BarButtonItem::Style::Bordered);
    item->setRightBarButtonItem(cerrar);
    barra_->pushNavigationItem(item, false);
    barra_->setTintColor(ZColor::greenTervalon());
    cabecera_->show();
    cabecera_->raise();
}

// Empty until the header exists or while the bar has no item. The cast is needed because topItem()
// is called on a non-const bar.
QString ZSoporte::tituloCabecera() const {
    if (!barra_) return {};
    auto* item = const_cast<kit::NavigationBar*>(barra_.data())->topItem();
    return item ? item->title() : QString();
}

void ZSoporte::crearSoporteReinicioAplicacion() {
    // deleteLater keeps the old page alive until control is back in the event loop, so an event
    // still being handled in it can finish.
    if (reinicio_) reinicio_->deleteLater();
    reinicio_ = nuevaTabla();
    // Stays hidden until mostrarPagina brings it up.
    reinicio_->hide();
}

void ZSoporte::crearSoporteOperacionesPendientes() {
    if (operaciones_) operaciones_->deleteLater();
    operaciones_ = nuevaTabla();
    operaciones_->hide();
}

void ZSoporte::obtenerOperacionesPendientes() {
    // The work is in two steps: this lambda only counts, and the function it returns changes the
    // members and the tables. The captured shared pointer keeps the services alive during the
    // count.
    PackageDataWorker::run(this, "de las operaciones pendientes", [this, services = ClientServices::sharedPtr()] {
        // The count of the status panel, by kinds: the sheet shows the number the panel behind it shows. It also
        // drops the changes that change nothing.
        const std::optional<std::int64_t> kinds = services->obtenerOperacionesPendientes();
        // The restart deletes the local data: a change the kinds leave out (a distributor's comment) is lost too,
        // and the confirmation says so. Rows, not operations: never shown as a number.
        const std::optional<std::int64_t> unsent = kinds ? services->contarCambiosSinEnviar() : std::nullopt;
        // No counter: the pages keep saying they are counting, and no restart is offered.
        if (!kinds || !unsent) return std::function<void()>();
        // The numbers are captured by value because the optionals are gone when this runs. With 0
        // operations but 2 unsent changes it stores 0 and true, so the confirmation can still warn
        // of a loss.
        return std::function<void()>([this, n = *kinds, sinEnviar = *unsent > 0] {
            operacionesPendientes_ = n;
            cambiosSinEnviar_ = sinEnviar;
            recargarPaginas();
        });
    });
}

void ZSoporte::obtenerDatosApartados() {
    PackageDataWorker::run(this, "de los datos apartados", [this] {
        // The copies must come oldest first, because the date below is worked out from front().
        // One set aside on day 3 with a keeping time of 10 days would give day 13.
        const auto copias = mobile::SetAsideCopies::find(mobile::Paths::dataFolder());
        std::uintmax_t bytes = 0;
        for (const auto& c : copias) bytes += c.bytes;
        // The oldest goes first: until then every one of them is there.
        const QString hasta =
            copias.empty() ? QString()
                           : foundation::DateFormatter(QStringLiteral("dd/MM/yyyy"))
                                 .stringFromDate(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(
                                     mobile::secondsSinceEpoch(copias.front().setAside + mobile::SetAsideCopies::kKeptFor))));
        // No copies gives a count of 0 with an empty date, which stays distinct from the -1 used
        // while counting.
        return std::function<void()>([this, n = static_cast<std::int64_t>(copias.size()), bytes, hasta] {
            datosApartados_ = ZSoporteTextos::detalleApartados(n, bytes, hasta);
            recargarPaginas();
        });
    });
}

// A page not opened yet needs no reload: it reads the members when it is built. The menu shows no
// counts and is left out.
void ZSoporte::recargarPaginas() {
    if (reinicio_) reinicio_->reloadData();
    if (operaciones_) operaciones_->reloadData();
}

// The page must have been created just before, as it is used without a null check. The header ends
// at y 55 and the page starts at 60, so raising the page does not cover the close button.
void ZSoporte::mostrarPagina(kit::TableView* pagina, const QString& titulo) {
    crearBarraNavegacionConTitulo(titulo);
    contenedor_->hide();
    labelCIS_->hide();
    pagina->show();
    pagina->raise();
}

// The pages are only hidden here; the next tap on the menu replaces them with new ones.
void ZSoporte::accionAtras() {
    contenedor_->show();
    labelCIS_->show();
    if (reinicio_) reinicio_->hide();
    if (operaciones_) operaciones_->hide();
}

void ZSoporte::mostrarConfirmacion() {
    const auto confirmacion = ZSoporteTextos::confirmacionReinicio(operacionesPendientes_, cambiosSinEnviar_);
    // No confirmation text means the restart cannot be offered yet. This alert has no delegate and
    // is not stored, so its button cannot start a restart.
    if (!confirmacion) {
        kit::AlertView(ZSoporteTextos::kEsperaCalculoTitulo, ZSoporteTextos::kEsperaCalculo, nullptr, ZSoporteTextos::kAceptar)
            .show();
        return;
    }
    // Kept in a member so that clickedButtonAtIndex can tell this alert from another one.
    confirmacion_ =
        kit::AlertView(confirmacion->titulo, confirmacion->mensaje, this, confirmacion->cancelar, {confirmacion->aceptar});
    confirmacion_.show();
}

void ZSoporte::clickedButtonAtIndex(kit::AlertView& alert, int index) {
    // Index 1 is the accept button, the first after cancel at 0. Cancelling, or an answer from
    // another alert, changes nothing.
    if (alert != confirmacion_ || index != 1) return;
    MLOG_INFO("Reinicio de la aplicación con %@ operaciones pendientes", operacionesPendientes_);
    // The delegate is told before the sheet closes; with no delegate the sheet simply closes.
    if (delegado_) delegado_->reiniciarAplicacion();
    cerrarVista();
}

void ZSoporte::cerrarVista() { dismissViewController(true); }

// --- Tables ------------------------------------------------------------------------------------------------------

int ZSoporte::numberOfSections(kit::TableView* table) {
    if (table == contenedor_ || table == reinicio_) return 1;
    if (table == operaciones_) return rows::count(FILE_LOCAL::kSecciones);
    // A table that is not yet stored in a member, or has been replaced, has no sections and so
    // asks for no rows.
    return 0;
}

int ZSoporte::numberOfRowsInSection(kit::TableView* table, int section) {
    if (table == contenedor_) return ZSoporteTextos::filasMenu();
    if (table == reinicio_) return rows::count(FILE_LOCAL::kReinicio);
    // Section 0 has the 3 rows of kRecuento and the others the 2 of kPaso.
    if (table == operaciones_)
        return rows::at(FILE_LOCAL::kSecciones, section) == FILE_LOCAL::Seccion::Recuento ? rows::count(FILE_LOCAL::kRecuento)
                                                                                          : rows::count(FILE_LOCAL::kPaso);
    return 0;
}

int ZSoporte::heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    if (table == reinicio_) return FILE_LOCAL::alturaReinicio(rows::at(FILE_LOCAL::kReinicio, ip.row));
    if (table == operaciones_) return FILE_LOCAL::alturaOperaciones(ip);
    return 70;
}

// Makes a new cell each time and never reuses one, so the buttons added to a cell later cannot
// pile up in it.
kit::TableViewCell* ZSoporte::nuevaCelda(bool disclosure) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Celda"));
    cell->setBackgroundView(CustomCellBackground::withBorderColor(ZColor::greenTervalon()));
    cell->textLabel()->setStyleSheet(
        QStringLiteral("background: transparent; color: %1;").arg(ZColorSelector::colorForText().name()));
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    cell->textLabel()->setWordWrap(true);
    cell->detailTextLabel()->setStyleSheet(QStringLiteral("background: transparent; color: black;"));
    cell->detailTextLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    cell->detailTextLabel()->setWordWrap(true);
    kit::LayerStyle::of(cell)->setBorder(1, Qt::lightGray);
    kit::LayerStyle::of(cell)->setCornerRadius(1);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    cell->setAccessoryType(disclosure ? kit::TableViewCellAccessoryType::DisclosureIndicator
                                      : kit::TableViewCellAccessoryType::None);
    return cell;
}

kit::TableViewCell* ZSoporte::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    // Only the menu's cells get the arrow, as they are the ones that open a page.
    kit::TableViewCell* cell = nuevaCelda(table == contenedor_);
    if (table == contenedor_)
        celdaParaContenedor(cell, ip);
    else if (table == reinicio_)
        celdaParaReinicio(cell, ip);
    else if (table == operaciones_)
        celdaParaOperaciones(cell, ip);
    return cell;
}

void ZSoporte::celdaParaContenedor(kit::TableViewCell* cell, const kit::IndexPath& ip) {
    // Only Reinicio is tested, so any other row takes the operations title.
    const auto pagina = rows::at(FILE_LOCAL::kMenu, ip.row);
    cell->textLabel()->setText(pagina == FILE_LOCAL::Menu::Reinicio ? ZSoporteTextos::kMenuReinicio
                                                                    : ZSoporteTextos::kMenuOperaciones);
}

void ZSoporte::celdaParaReinicio(kit::TableViewCell* cell, const kit::IndexPath& ip) {
    const auto fila = rows::at(FILE_LOCAL::kReinicio, ip.row);
    // A row outside the array leaves the cell styled but blank.
    if (!fila) return;
    switch (*fila) {
        case FILE_LOCAL::Reinicio::Explicacion:
            cell->textLabel()->setAlignment(Qt::AlignCenter);
            cell->textLabel()->setText(ZSoporteTextos::kReinicioExplicacion);
            break;
        case FILE_LOCAL::Reinicio::Pendientes:
            cell->textLabel()->setText(ZSoporteTextos::kPendientes);
            cell->detailTextLabel()->setText(ZSoporteTextos::detallePendientes(operacionesPendientes_));
            break;
        case FILE_LOCAL::Reinicio::Apartados:
            cell->textLabel()->setText(ZSoporteTextos::kApartados);
            // The text is prepared by obtenerDatosApartados, or is the waiting text set in
            // viewDidLoad, so nothing is worked out while drawing.
            cell->detailTextLabel()->setText(datosApartados_);
            break;
        case FILE_LOCAL::Reinicio::Boton: {
            ZUIButton* boton = ZColorSelector::createFlatButton(cell->contentView());
            // 10 points above and 50 of height leave 10 below in the row's 70. The row and its
            // button share that figure with alturaReinicio.
            boton->setGeometry(150, 10, 230, 50);
            boton->setTitle(QStringLiteral("Reinicio"));
            boton->addTarget(this, &ZSoporte::mostrarConfirmacion, kit::ControlEvent::TouchUpInside);
            break;
        }
    }
}

void ZSoporte::celdaParaOperaciones(kit::TableViewCell* cell, const kit::IndexPath& ip) {
    // The action is moved into the handler because the handler outlives this call. At y 5 with a
    // height of 35, the button leaves 5 points below it in a 45-point row.
    auto boton = [&](const QString& titulo, std::function<void()> accion) {
        ZUIButton* b = ZColorSelector::createFlatButton(cell->contentView());
        b->setGeometry(120, 5, 300, 35);
        b->setTitle(titulo);
        b->addTarget([accion = std::move(accion)](kit::Control*) { accion(); }, kit::ControlEvent::TouchUpInside, this);
    };
    auto noDisponible = [&] {
        // The row does nothing when tapped, so it does not light up either.
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        cell->detailTextLabel()->setAlignment(Qt::AlignCenter);
        cell->detailTextLabel()->setText(kNoDisponible);
    };
    // Replaces the size 18 set by nuevaCelda, and does so before the counts branch so that those
    // rows get the smaller font too.
    QFont quince = ZColorSelector::fontForTextWithSize(15);
    cell->textLabel()->setFont(quince);
    cell->detailTextLabel()->setFont(quince);
    const auto seccion = rows::at(FILE_LOCAL::kSecciones, ip.section);
    if (!seccion) return;
    if (*seccion == FILE_LOCAL::Seccion::Recuento) {
        celdaParaRecuento(cell, ip);
        return;
    }
    // Rows can be read as Paso from here on because the counts section, which has rows of its own,
    // has already returned.
    const bool texto = rows::at(FILE_LOCAL::kPaso, ip.row) == FILE_LOCAL::Paso::Texto;
    switch (*seccion) {
        // Handled before the switch; listed so that the switch names every section.
        case FILE_LOCAL::Seccion::Recuento:
            break;
        case FILE_LOCAL::Seccion::Copiar:
            if (texto)
                cell->textLabel()->setText(
                    QStringLiteral("1) Copiar operaciones pendientes. (Hace una copia de seguridad en tu propia tablet)."));
            else
                noDisponible();
            break;
        case FILE_LOCAL::Seccion::Reiniciar:
            if (texto)
                cell->textLabel()->setText(QStringLiteral(
                    "2) Reiniciar la aplicación. (Forzamos la sincronización con el servidor. Una vez se cierre la "
                    "aplicación, volvemos a entrar y si sincroniza vamos al paso 3º."));
            else
                boton(QStringLiteral("Reiniciar Aplicación"), [this] { mostrarConfirmacion(); });
            break;
        case FILE_LOCAL::Seccion::Recuperar:
            if (texto) {
                cell->textLabel()->setText(
                    QStringLiteral("3) Recuperar operaciones pendientes. (Espere hasta el mensaje de confirmación)."));
            } else {
                noDisponible();
            }
            break;
    }
}

// Fills the three rows of the counts section, whose fonts the caller has already set.
void ZSoporte::celdaParaRecuento(kit::TableViewCell* cell, const kit::IndexPath& ip) {
    const auto fila = rows::at(FILE_LOCAL::kRecuento, ip.row);
    if (!fila) return;
    switch (*fila) {
        case FILE_LOCAL::Recuento::Extraidas:
            cell->textLabel()->setText(QStringLiteral("Operaciones extraídas a la copia de seguridad:"));
            cell->detailTextLabel()->setText(kNoDisponible);
            break;
        case FILE_LOCAL::Recuento::Pendientes:
            cell->textLabel()->setText(ZSoporteTextos::kPendientes);
            // Reads the member at drawing time: reloading the page after the count arrives is
            // enough to replace the waiting text.
            cell->detailTextLabel()->setText(
                FILE_LOCAL::textoOperaciones(operacionesPendientes_, QStringLiteral(" Calculando operaciones pendientes")));
            break;
        case FILE_LOCAL::Recuento::Nota:
            cell->textLabel()->setAlignment(Qt::AlignCenter);
            cell->textLabel()->setText(
                QStringLiteral("Para solucionar el hecho de que las operaciones pendientes no disminuyan vamos a:."));
            break;
    }
}

// A tap on the restart button's row, beside the button itself, also asks for confirmation. Row 1
// of the counts section passes the Boton test as well, since only the row number is compared, and
// the section test then stops it.
void ZSoporte::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    table->deselectRowAtIndexPath(ip, true);
    if (table == contenedor_) {
        const auto pagina = rows::at(FILE_LOCAL::kMenu, ip.row);
        if (pagina == FILE_LOCAL::Menu::Reinicio) {
            // The page is rebuilt on each tap, so it opens with the latest counts.
            crearSoporteReinicioAplicacion();
            mostrarPagina(reinicio_, ZSoporteTextos::kTituloReinicio);
        } else if (pagina == FILE_LOCAL::Menu::Operaciones) {
            crearSoporteOperacionesPendientes();
            mostrarPagina(operaciones_, ZSoporteTextos::kTituloOperaciones);
        }
    } else if (table == operaciones_ && rows::at(FILE_LOCAL::kPaso, ip.row) == FILE_LOCAL::Paso::Boton) {
        // The copy and the recovery are not available: their rows do nothing.
        if (rows::at(FILE_LOCAL::kSecciones, ip.section) == FILE_LOCAL::Seccion::Reiniciar) mostrarConfirmacion();
    }
}
