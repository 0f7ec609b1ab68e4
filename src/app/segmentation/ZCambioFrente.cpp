/*
 * Lets the user pick a new front and hands the choice to the delegate. Fronts are read in the
 * background, and frentesPosibles_ is rebuilt from them with the targets allowed for the current
 * front. The choice is held as a code in elegido_, and pSeleccionado turns it into a row whenever
 * one is needed. A target that needs a workflow swaps the choice table for a second one with a
 * summary and a comment field. This object is data source and delegate of both tables and tells
 * them apart by pointer.
 */
#include "app/segmentation/ZCambioFrente.h"

#include "SUP_MIRVOPDV_HEAD.h"
#include "app/common/AlertTitles.h"
#include "app/common/ColumnRules.h"
#include "app/common/RowOrder.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "app/config/Edition.h"
#include "app/segmentation/ZCambioFrenteRules.h"
#include "app/segmentation/ZCambioFrenteVistas.h"
#include "foundation/OwnerGuard.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationItem.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>

#include <array>

namespace {
namespace FILE_LOCAL {

// The choice: the front in force above the fronts it may change to (the only rows that can be chosen).
enum class Seccion { Actual, Destinos };
// The position in the array is the section number, so reordering it moves the sections on screen.
// The table methods go through rows::at and rows::indexOf instead of using bare numbers.
constexpr std::array kSecciones{Seccion::Actual, Seccion::Destinos};
// The request that needs approval: the chosen front above the comment that goes with it.
enum class SeccionPeticion { Destino, Comentario };
constexpr std::array kSeccionesPeticion{SeccionPeticion::Destino, SeccionPeticion::Comentario};

}  // namespace FILE_LOCAL
}  // namespace

// The handlers are set before load starts, so no result can arrive without one. The read starts
// here, not in viewDidLoad, which is why frentesLeidos has to cope with tables that do not exist
// yet.
ZCambioFrente::ZCambioFrente(QObject* parent)
    : kit::ViewController(parent), frentes_(this, "de los frentes de venta", ReadFailure::toldByScreen()) {
    frentes_.onShown([this](const FrentesCerveza&) { frentesLeidos(); });
    frentes_.onFailed([] { kit::AlertView(AlertTitles::kError, QString(), nullptr, QStringLiteral("OK")).show(); });
    frentes_.followSynchronizations({"MIRVO"});
    frentes_.load([] { return FrentesCerveza::leer(); });
}

ZCambioFrente::~ZCambioFrente() = default;

// No delegate and a delegate without a current front look the same to callers: both give an empty
// optional.
std::optional<QString> ZCambioFrente::actual() const {
    auto* d = delegado_.get();
    return d ? d->obtenerFrenteActual() : std::nullopt;
}

// --- Fronts ----------------------------------------------------------------------------------------------------

void ZCambioFrente::obtenerFrentesPosibles() {
    // Rebuilt from nothing, so row numbers taken before this call may no longer fit. The entries
    // are copies of the model's rows.
    frentesPosibles_.clear();
    for (const QString& codigo : ZCambioFrenteRules::destinos(actual(), kAppType, kAppGes)) {
        // A target without its value-list row has nothing to show: it is left out.
        if (const FrenteCerveza* row = obtenerFrenteConCodigo(codigo)) frentesPosibles_.push_back(*row);
    }
}

const FrenteCerveza* ZCambioFrente::obtenerFrenteConCodigo(const QString& codigo) const {
    return frentes_.model().conCodigo(codigo);
}

QString ZCambioFrente::frenteSeleccionado() const {
    const auto codigo = actual();
    const FrenteCerveza* row = codigo ? obtenerFrenteConCodigo(*codigo) : nullptr;
    return row ? row->descripcion : QString();
}

// The current description stays unset both when there is no current front and when its code has no
// row, while the code is passed on in either case. A null destino gives an empty target text.
QString ZCambioFrente::obtenerDescripcionFrente(const FrenteCerveza* destino) const {
    const auto codigo = actual();
    std::optional<QString> descripcionActual;
    if (codigo)
        if (const FrenteCerveza* row = obtenerFrenteConCodigo(*codigo)) descripcionActual = row->descripcion;
    return ZCambioFrenteRules::resumen(codigo, descripcionActual, destino ? destino->descripcion : QString());
}

bool ZCambioFrente::necesitaWorkflow(int index) const {
    // An index outside the list counts as needing no workflow, so the access below stays in range.
    if (index < 0 || index >= static_cast<int>(frentesPosibles_.size())) return false;
    return ZCambioFrenteRules::necesitaWorkflow(actual(), frentesPosibles_[static_cast<std::size_t>(index)].codigo);
}

// Looking the code up each time lets the choice survive a rebuilt list. If the chosen front was in
// row 2 and a new read drops the one in row 0, it is found again in row 1. The result is empty
// when nothing is chosen or the code is no longer a target.
std::optional<kit::IndexPath> ZCambioFrente::pSeleccionado() const {
    if (!elegido_) return std::nullopt;
    for (std::size_t i = 0; i < frentesPosibles_.size(); ++i)
        if (frentesPosibles_[i].codigo == *elegido_)
            return kit::IndexPath{rows::indexOf(FILE_LOCAL::kSecciones, FILE_LOCAL::Seccion::Destinos), static_cast<int>(i)};
    return std::nullopt;
}

// Runs after each successful read, possibly while the user is already choosing. The list is
// rebuilt first, then the table, and the chosen row is looked up last, against the new list. In
// the request table only the summary row is reloaded, which leaves the comment field and its
// cursor alone.
void ZCambioFrente::frentesLeidos() {
    leido_ = true;
    obtenerFrentesPosibles();
    // The read may finish before the view is loaded; viewDidLoad then fills the list and the table
    // itself.
    if (!contenedor_) return;
    contenedor_->reloadData();
    const auto fila = pSeleccionado();
    if (elegido_ && !fila) {
        // The chosen front went with the run: back to the choice; a comment typed stays for the next target.
        volverAtras();
        return;
    }
    if (fila) contenedor_->selectRowAtIndexPath(*fila, false, kit::TableViewScrollPosition::None);
    // The request names the fronts as they are stored now.
    if (contenedorComentario_)
        contenedorComentario_->reloadRowsAtIndexPaths(
            {{rows::indexOf(FILE_LOCAL::kSeccionesPeticion, FILE_LOCAL::SeccionPeticion::Destino), 0}},
            kit::TableViewRowAnimation::None);
}

// --- Screen ----------------------------------------------------------------------------------------------------

void ZCambioFrente::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    // Uses what the model holds by now. If the read is still running, frentesLeidos fills the
    // table later.
    obtenerFrentesPosibles();
    kit::BarButtonItem* cerrar = nullptr;
    cabecera_ = ZCambioFrenteVistas::barraTitulo(view(), kTitulo, foundation::guard(this, &ZCambioFrente::cerrarVista), &cerrar);
    cerrar_ = cerrar;
    contenedor_ = crearTabla();
    // Reloaded after contenedor_ is assigned, because the edit callbacks compare the table with
    // that member.
    contenedor_->reloadData();
    ZCambioFrenteVistas::fondo(view());
}

// Both tables get the same frame, so the request appears exactly where the choice was and the two
// are switched by fading.
kit::TableView* ZCambioFrente::crearTabla() {
    auto* table = new kit::TableView(QRect(10, 60, 520, 600), kit::TableViewStyle::Plain, view());
    table->setBackgroundColor(Qt::transparent);
    table->setSeparatorColor(Qt::transparent);
    table->setScrollEnabled(false);
    table->setAllowsMultipleSelection(false);
    // Editing stays on so that the targets show their check marks. Several rows could be marked in
    // this mode, so didSelectRowAtIndexPath keeps the choice single by deselecting the previous
    // row.
    table->setAllowsMultipleSelectionDuringEditing(true);
    table->setEditing(true);
    table->setDataSource(this);
    table->setDelegate(this);
    table->show();
    return table;
}

void ZCambioFrente::mostrarBotonConfirmar() {
    if (!confirmar_) {
        confirmar_ = ZColorSelector::createFlatButton(view());
        confirmar_->setTitle(ZCambioFrenteVistas::kConfirmar);
        confirmar_->addTarget(this, &ZCambioFrente::cambiarFrente, kit::ControlEvent::TouchUpInside);
        confirmar_->setGeometry(view()->width() / 2 - 120, view()->height() - 60, 250, 40);
        // Starts transparent so that the first fade has something to fade from.
        kit::ViewAnimation::setAlpha(confirmar_, 0);
    }
    // The request table may have been created after the button and would then lie above it, so the
    // button is brought to the front each time.
    confirmar_->raise();
    ZCambioFrenteVistas::fundir(confirmar_, 1);
}

void ZCambioFrente::ocultarBotonConfirmar() { ZCambioFrenteVistas::fundir(confirmar_, 0); }

void ZCambioFrente::mostrarContenedor() {
    // The callback runs when the fade is over, and the button may be gone by then. QPointer turns
    // null in that case, where a plain pointer would dangle.
    QPointer<ZUIButton> button = confirmar_;
    ZCambioFrenteVistas::fundir(contenedor_, 1, [button] {
        if (button) kit::ViewAnimation::setAlpha(button, 0);
    });
    if (confirmar_) confirmar_->hide();
}

void ZCambioFrente::ocultarContenedor() { ZCambioFrenteVistas::fundir(contenedor_, 0); }

void ZCambioFrente::mostrarContenedorComentario() {
    if (!contenedorComentario_) {
        // Created when the first target with a workflow is chosen, then reused. Until this
        // assignment is done the callbacks take the new table for the choice, so the reload has to
        // follow it.
        contenedorComentario_ = crearTabla();
        kit::ViewAnimation::setAlpha(contenedorComentario_, 0);
    }
    // The summary names the target just chosen.
    contenedorComentario_->reloadData();
    ZCambioFrenteVistas::fundir(contenedorComentario_, 1);
}

void ZCambioFrente::ocultarContenedorComentario() { ZCambioFrenteVistas::fundir(contenedorComentario_, 0); }

// Without a valid choice nothing happens and the screen stays open. With a workflow the delegate
// gets true and a text, which is empty if the hint was never touched; without one it gets false
// and no text at all. The screen closes even when there is no delegate.
void ZCambioFrente::cambiarFrente() {
    const auto fila = pSeleccionado();
    if (!fila) return;
    const int index = fila->row;
    const QString codigo = frentesPosibles_[static_cast<std::size_t>(index)].codigo;
    if (auto* d = delegado_.get()) {
        if (necesitaWorkflow(index))
            // A hint never replaced by the user is no comment.
            d->cambiarFrente(codigo, true, pista_ ? QString() : textoComentario_);
        else
            d->cambiarFrente(codigo, false, std::nullopt);
    }
    cerrarVista();
}

// Brings the screen back to its first state: row marks, chosen code, button and request table all
// go, and the choice table returns. textoComentario_ and pista_ are not reset, so a typed comment
// shows again with the next target that needs one.
void ZCambioFrente::volverAtras() {
    if (contenedor_)
        for (const kit::IndexPath& ip : contenedor_->indexPathsForSelectedRows()) contenedor_->deselectRowAtIndexPath(ip, true);
    elegido_.reset();
    ocultarBotonConfirmar();
    ocultarContenedorComentario();
    mostrarContenedor();
    estado_ = Estado::Eligiendo;
}

void ZCambioFrente::cerrarVista() { dismissViewController(true); }

// --- Tables ----------------------------------------------------------------------------------------------------

int ZCambioFrente::numberOfSections(kit::TableView* table) {
    // Any table other than contenedorComentario_ is taken for the choice, which also holds while
    // that member is still null.
    return table == contenedorComentario_ ? rows::count(FILE_LOCAL::kSeccionesPeticion) : rows::count(FILE_LOCAL::kSecciones);
}

int ZCambioFrente::numberOfRowsInSection(kit::TableView* table, int section) {
    // rows::at yields nothing for a section outside the array, so an unknown section has no rows.
    if (table == contenedorComentario_) return rows::at(FILE_LOCAL::kSeccionesPeticion, section) ? 1 : 0;
    const auto shown = rows::at(FILE_LOCAL::kSecciones, section);
    if (shown == FILE_LOCAL::Seccion::Actual) return 1;
    if (shown == FILE_LOCAL::Seccion::Destinos) return static_cast<int>(frentesPosibles_.size());
    return 0;
}

kit::TableViewCell* ZCambioFrente::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    return table == contenedorComentario_ ? celdaParaContenedorComentario(ip) : celdaParaContenedor(ip);
}

kit::TableViewCell* ZCambioFrente::celdaParaContenedor(const kit::IndexPath& ip) {
    if (rows::at(FILE_LOCAL::kSecciones, ip.section) == FILE_LOCAL::Seccion::Actual) {
        auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Celda"));
        ZCambioFrenteVistas::estiloCelda(cell);
        cell->textLabel()->setText(frenteSeleccionado());
        cell->textLabel()->setAlignment(Qt::AlignCenter);
        return cell;
    }
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Celda"));
    ZCambioFrenteVistas::estiloCelda(cell);
    // A row outside the list still gets a styled cell, just without text.
    if (ip.row >= 0 && ip.row < static_cast<int>(frentesPosibles_.size())) {
        const FrenteCerveza& row = frentesPosibles_[static_cast<std::size_t>(ip.row)];
        cell->textLabel()->setText(row.descripcion);
        cell->textLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The note follows requiereAprobacion, while the way through the screen follows
        // necesitaWorkflow. A change to one rule should be checked against the other.
        if (ZCambioFrenteRules::requiereAprobacion(actual(), row.codigo)) cell->detailTextLabel()->setText(kRequiereAprobacion);
    }
    return cell;
}

kit::TableViewCell* ZCambioFrente::celdaParaContenedorComentario(const kit::IndexPath& ip) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Celda"));
    ZCambioFrenteVistas::estiloCelda(cell);
    if (rows::at(FILE_LOCAL::kSeccionesPeticion, ip.section) == FILE_LOCAL::SeccionPeticion::Destino) {
        // The row can be empty if the table asks for cells while nothing is chosen; the summary is
        // then built without a target.
        const auto fila = pSeleccionado();
        cell->textLabel()->setText(
            obtenerDescripcionFrente(fila ? &frentesPosibles_[static_cast<std::size_t>(fila->row)] : nullptr));
        cell->textLabel()->setAlignment(Qt::AlignCenter);
        return cell;
    }
    // The field is made anew each time this row is built, so what was typed has to live in
    // textoComentario_ and pista_, from which the new field is filled.
    auto* field = new kit::TextView(cell->contentView());
    field->setGeometry(5, 5, 510, 190);
    field->setBackgroundColor(Qt::transparent);
    field->setFont(ZColorSelector::fontForTextWithSize(18));
    field->setScrollEnabled(true);
    field->setKeyboardType(kit::TextField::KeyboardType::ASCIICapable);
    field->setText(pista_ ? kPista : textoComentario_);
    ColumnRules::bindParameter(*field, SUP_MIRVOPDV_HEAD::metaData(), "PDV_HEAD_CHANGE_FRENTE_WF", "IM_COMMENT");
    field->setTextColor(pista_ ? QColor(Qt::lightGray) : QColor(Qt::black));
    field->setDelegate(this);
    // Connected after the first setText, so filling the field is not taken for typing. The pista_
    // test keeps the hint out of the comment.
    connect(field, &kit::TextView::textChanged, this, [this](const QString& text) {
        if (!pista_) textoComentario_ = text;
    });
    field->show();
    comentario_ = field;
    return cell;
}

bool ZCambioFrente::textViewShouldBeginEditing(kit::TextView* textView) {
    // The first edit removes the hint for good: pista_ goes false before the text is cleared, so
    // from then on the textChanged handler stores what the field holds. Leaving the field empty
    // does not bring the hint back.
    if (pista_) {
        pista_ = false;
        textoComentario_.clear();
        textView->setText(QString());
        textView->setTextColor(Qt::black);
    }
    return true;
}

kit::RowKey ZCambioFrente::keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    // The request's rows are its named sections; the choice's are the current front and the targets by code.
    if (table == contenedorComentario_) return QStringLiteral("peticion:%1").arg(ip.section);
    const auto shown = rows::at(FILE_LOCAL::kSecciones, ip.section);
    if (shown == FILE_LOCAL::Seccion::Actual) return QStringLiteral("actual");
    // Keying targets by code, not by row number, keeps a row's identity when a new read shifts the
    // list.
    if (shown == FILE_LOCAL::Seccion::Destinos && ip.row >= 0 && ip.row < static_cast<int>(frentesPosibles_.size()))
        return {frentesPosibles_[static_cast<std::size_t>(ip.row)].codigo,
                frentesPosibles_[static_cast<std::size_t>(ip.row)].stored};
    return {};
}

int ZCambioFrente::heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    const bool comentario = table == contenedorComentario_ &&
                            rows::at(FILE_LOCAL::kSeccionesPeticion, ip.section) == FILE_LOCAL::SeccionPeticion::Comentario;
    // 200 leaves room for the comment field, which ends at 195 (5 from the top plus 190 high).
    return comentario ? 200 : 60;
}

// Both tables head their first section with a bar and their second with a title further down.
bool ZCambioFrente::primeraSeccion(kit::TableView* table, int section) const {
    if (table == contenedorComentario_)
        return rows::at(FILE_LOCAL::kSeccionesPeticion, section) == FILE_LOCAL::SeccionPeticion::Destino;
    return rows::at(FILE_LOCAL::kSecciones, section) == FILE_LOCAL::Seccion::Actual;
}

// 40 for the first section, 70 for the second and 0 beyond them. The same 40 and 70 are passed to
// cabeceraSeccion in viewForHeaderInSection, so they must be changed together.
int ZCambioFrente::heightForHeaderInSection(kit::TableView* table, int section) {
    if (primeraSeccion(table, section)) return 40;
    const int secciones =
        table == contenedorComentario_ ? rows::count(FILE_LOCAL::kSeccionesPeticion) : rows::count(FILE_LOCAL::kSecciones);
    return section >= 0 && section < secciones ? 70 : 0;
}

QWidget* ZCambioFrente::viewForHeaderInSection(kit::TableView* table, int section) {
    const bool comentario = table == contenedorComentario_;
    if (primeraSeccion(table, section)) {
        kit::NavigationItem* item = nullptr;
        QWidget* header = ZCambioFrenteVistas::cabeceraSeccion(comentario ? kPeticion : kFrenteActual, 40, 5, &item);
        // Only the request's first header gets the button back to the choice; the choice table
        // uses the same bar without it.
        if (comentario && item) {
            auto* back = new kit::BarButtonItem(kModificarPeticion, kit::BarButtonItem::Style::Plain,
                                                foundation::guard(this, &ZCambioFrente::volverAtras), item);
            item->setLeftBarButtonItem(back);
            modificarPeticion_ = back;
        }
        return header;
    }
    const bool segunda = comentario ? rows::at(FILE_LOCAL::kSeccionesPeticion, section) == FILE_LOCAL::SeccionPeticion::Comentario
                                    : rows::at(FILE_LOCAL::kSecciones, section) == FILE_LOCAL::Seccion::Destinos;
    if (segunda) return ZCambioFrenteVistas::cabeceraSeccion(comentario ? kComentario : kNuevoFrente, 70, 30);
    return nullptr;
}

std::optional<kit::IndexPath> ZCambioFrente::willSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    // Only the targets can be chosen: the current front and the request's rows stay as they are.
    if (table == contenedorComentario_ || rows::at(FILE_LOCAL::kSecciones, ip.section) != FILE_LOCAL::Seccion::Destinos)
        return std::nullopt;
    return ip;
}

void ZCambioFrente::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    // Must come before elegido_ is overwritten, since pSeleccionado still has to find the old row.
    // Choosing the same row again skips the deselection.
    if (const auto antes = pSeleccionado(); antes && *antes != ip) table->deselectRowAtIndexPath(*antes, false);
    if (ip.row < 0 || ip.row >= static_cast<int>(frentesPosibles_.size())) return;
    elegido_ = frentesPosibles_[static_cast<std::size_t>(ip.row)].codigo;
    if (necesitaWorkflow(ip.row)) {
        ocultarContenedor();
        mostrarContenedorComentario();
        estado_ = Estado::Comentario;
    } else {
        estado_ = Estado::Elegido;
    }
    // Comes after the request table is shown, so that raising the button puts it above that table
    // too. Both kinds of target need it.
    mostrarBotonConfirmar();
}

// An empty result refuses the deselection in the request table. In the choice table, taking the
// mark off a target clears the choice and hides the button, so nothing can be confirmed without a
// marked row.
std::optional<kit::IndexPath> ZCambioFrente::willDeselectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    if (table == contenedorComentario_) return std::nullopt;
    ocultarBotonConfirmar();
    elegido_.reset();
    estado_ = Estado::Eligiendo;
    return ip;
}

bool ZCambioFrente::canEditRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    // Only the targets carry the check mark.
    return table == contenedor_ && rows::at(FILE_LOCAL::kSecciones, ip.section) == FILE_LOCAL::Seccion::Destinos;
}

// Has to agree with canEditRowAtIndexPath: the same rows are editable there and get the combined
// insert-and-delete style here, and all others get None.
kit::TableViewCellEditingStyle ZCambioFrente::editingStyleForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    if (table == contenedor_ && rows::at(FILE_LOCAL::kSecciones, ip.section) == FILE_LOCAL::Seccion::Destinos)
        return kit::TableViewCellEditingStyle::InsertAndDelete;
    return kit::TableViewCellEditingStyle::None;
}
