/*
 * Drives a two-section table in which one front and one classification are picked, then handed to
 * a delegate. The constructor seeds the picks from the current codes and starts the read;
 * viewDidLoad builds the table and the button. Read and view may be ready in either order, so
 * whichever comes second leads to dibujar, which reloads, puts the picks back on their rows and
 * sets the button. Taps pass through the willSelect and willDeselect methods, which write the
 * shared codes, and didSelect, which releases the section's earlier row. cambiarFrente looks the
 * codes up again before handing them over.
 */
#include "app/segmentation/ZCambioFrenteNC.h"

#include "app/common/AlertTitles.h"
#include "app/common/RowOrder.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "app/segmentation/ZCambioFrenteVistas.h"
#include "app/segmentation/ZFrenteSegmentationNCRules.h"
#include "foundation/OwnerGuard.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <array>

namespace {
namespace FILE_LOCAL {

// The fronts of the kind above the classifications; one row of each is chosen.
enum class Seccion { Frentes, Clasificaciones };
// This order is the order of the sections; row counts, headers and choices are all looked up
// through it.
constexpr std::array kSecciones{Seccion::Frentes, Seccion::Clasificaciones};
constexpr int kFrentes = rows::indexOf(kSecciones, Seccion::Frentes);
constexpr int kClasificaciones = rows::indexOf(kSecciones, Seccion::Clasificaciones);

}  // namespace FILE_LOCAL
}  // namespace

ZCambioFrenteNC::ZCambioFrenteNC(int tipo, const std::optional<QString>& codFrente, const std::optional<QString>& codOPB,
                                 QObject* parent)
    : kit::ViewController(parent), tipoFrente_(tipo) {
    // An O/P/B code that comes without a front is ignored: nothing starts chosen and isNew_ stays
    // true. With a front but an empty O/P/B, isNew_ is false and just the front starts chosen, so
    // a classification must still be picked before cambiarFrente hands anything over.
    if (codFrente && !codFrente->isEmpty()) {
        isNew_ = false;
        codigoFrente_ = *codFrente;
        codigoOPB_ = codOPB.value_or(QString());
        frenteElegido_ = codigoFrente_;
        if (!codigoOPB_.isEmpty()) opbElegido_ = codigoOPB_;
    }
    // Handlers and starting choices are in place before load, because the first read shown checks
    // those choices against the lists.
    opciones_.onShown([this](const OpcionesFrenteNC&) { opcionesLeidas(); });
    opciones_.onFailed([] { kit::AlertView(AlertTitles::kError, QString(), nullptr, QStringLiteral("OK")).show(); });
    opciones_.followSynchronizations({"JOQ00"});
    // tipo is captured by value, so the read, which runs off the main thread, touches no member of
    // the screen.
    opciones_.load([tipo] { return OpcionesFrenteNC::leer(tipo); });
}

ZCambioFrenteNC::~ZCambioFrenteNC() = default;

QString ZCambioFrenteNC::titulo(int tipo) {
    switch (tipo) {
        case ZFrenteSegmentationNCRules::kVino:
            return QStringLiteral("Cambio de Frente NC: VINO");
        case ZFrenteSegmentationNCRules::kCafe:
            return QStringLiteral("Cambio de Frente NC: CAFE");
        // Any value other than kVino and kCafe ends here, not just the indirect kind.
        default:
            return QStringLiteral("Cambio de Frente NC: INDIRECTO");
    }
}

void ZCambioFrenteNC::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    kit::BarButtonItem* cerrar = nullptr;
    cabecera_ = ZCambioFrenteVistas::barraTitulo(view(), titulo(tipoFrente_),
                                                 foundation::guard(this, &ZCambioFrenteNC::cerrarVista), &cerrar);
    cerrar_ = cerrar;
    // The table ends above "Confirmar" and scrolls: at its full 675 points it ran out of the 620-point sheet, and
    // the rows under the button or past the sheet's edge could not be reached.
    auto* table = new kit::TableView(QRect(10, 55, 520, 512), kit::TableViewStyle::Plain, view());
    table->setBackgroundColor(Qt::transparent);
    table->setSeparatorColor(Qt::transparent);
    table->setScrollEnabled(true);
    // The table stays in editing mode, so the next setting is the one that counts: two rows, one a
    // section, have to be selected at once. didSelectRowAtIndexPath keeps a section to a single
    // row.
    table->setAllowsMultipleSelection(false);
    table->setAllowsMultipleSelectionDuringEditing(true);
    table->setEditing(true);
    table->setDataSource(this);
    table->setDelegate(this);
    table->show();
    contenedor_ = table;

    confirmar_ = ZColorSelector::createFlatButton(view());
    confirmar_->setTitle(ZCambioFrenteVistas::kConfirmar);
    // The table spans 55 to 567, so the button starts 5 points below it and ends at 612, inside
    // the sheet.
    confirmar_->setGeometry(150, 572, 250, 40);
    confirmar_->addTarget(this, &ZCambioFrenteNC::cambiarFrente, kit::ControlEvent::TouchUpInside);
    confirmar_->show();
    confirmar_->setEnabled(false);
    // A read shown before the table existed could only set leidas_; its lists are drawn now, and
    // count as the opening.
    if (leidas_) dibujar(true);
    ZCambioFrenteVistas::fondo(view());
}

void ZCambioFrenteNC::opcionesLeidas() {
    // Taken before the flag changes; otherwise no read would count as the first, and the opening
    // scroll and button rule would be skipped.
    const bool primera = !leidas_;
    leidas_ = true;
    if (contenedor_) dibujar(primera);
}

// The order matters: reloadData comes first so that rows are selected in the new lists, then
// marcarElegidos, which may drop a choice, and the button last, from the choices that survived.
void ZCambioFrenteNC::dibujar(bool alAbrir) {
    contenedor_->reloadData();
    // The current rows are brought into sight as the screen opens; a later read leaves the user's place.
    marcarElegidos(alAbrir ? kit::TableViewScrollPosition::Middle : kit::TableViewScrollPosition::None);
    if (!confirmar_) return;
    // On opening the rule also weighs the current front code; on later reads two present choices
    // are enough.
    confirmar_->setEnabled(
        alAbrir ? ZFrenteSegmentationNCRules::confirmarAlAbrir(codigoFrente_, frenteSeleccionado(), opbSeleccionado())
                : frenteSeleccionado() && opbSeleccionado());
}

// Each choice on its code's row as the lists now are; a code the lists no longer have is no longer chosen.
void ZCambioFrenteNC::marcarElegidos(kit::TableViewScrollPosition posicion) {
    const OpcionesFrenteNC& o = opciones_.model();
    const auto marcar = [this, posicion](std::optional<QString>& elegido, int section, int row) {
        if (!elegido) return;
        // A negative row means the code is not in the list. A front chosen at row 2 that a re-read
        // puts at row 5 is selected at 5; if it is gone, the choice is cleared and, on such a
        // later read, the button goes off.
        if (row < 0) {
            elegido.reset();
            return;
        }
        contenedor_->selectRowAtIndexPath({section, row}, true, posicion);
    };
    // The -1 for an empty choice is not acted on, as marcar returns first; the test is there so
    // that an empty optional is not dereferenced.
    marcar(frenteElegido_, FILE_LOCAL::kFrentes, frenteElegido_ ? o.filaDeFrente(*frenteElegido_) : -1);
    marcar(opbElegido_, FILE_LOCAL::kClasificaciones, opbElegido_ ? o.filaDeClasificacion(*opbElegido_) : -1);
}

void ZCambioFrenteNC::actualizarBoton() {
    if (confirmar_) confirmar_->setEnabled(frenteSeleccionado() && opbSeleccionado());
}

// Returns the member itself, so callers can assign or reset the choice in place.
std::optional<QString>& ZCambioFrenteNC::elegidoDe(int section) {
    return rows::at(FILE_LOCAL::kSecciones, section) == FILE_LOCAL::Seccion::Frentes ? frenteElegido_ : opbElegido_;
}

QString ZCambioFrenteNC::codigoDe(const kit::IndexPath& ip) const {
    const OpcionesFrenteNC& o = opciones_.model();
    // A row outside the list gives an empty string instead of an index past the end;
    // keyForRowAtIndexPath relies on this.
    const auto at = [&ip](const auto& filas) {
        return ip.row >= 0 && ip.row < static_cast<int>(filas.size()) ? filas[static_cast<std::size_t>(ip.row)].codigo
                                                                      : QString();
    };
    return rows::at(FILE_LOCAL::kSecciones, ip.section) == FILE_LOCAL::Seccion::Frentes ? at(o.frentes) : at(o.clasificaciones);
}

void ZCambioFrenteNC::cambiarFrente() {
    // Both sections must have a chosen row: a current code without its row leaves nothing to hand over.
    if (!frenteElegido_ || !opbElegido_) return;
    const OpcionesFrenteNC& o = opciones_.model();
    // Choices are codes, so their rows are looked up against the lists as they now are. If either
    // is missing, the call ends with the screen still open.
    const int f = o.filaDeFrente(*frenteElegido_);
    if (f < 0 || o.filaDeClasificacion(*opbElegido_) < 0) return;
    // The owner is held weakly: if it is gone, nothing is handed over but the screen still closes.
    // The front refers into the model's list, so an owner that keeps it needs its own copy.
    if (auto* d = delegado_.get()) d->cambiarFrente(o.frentes[static_cast<std::size_t>(f)], *opbElegido_, isNew_);
    cerrarVista();
}

void ZCambioFrenteNC::cerrarVista() { dismissViewController(true); }

int ZCambioFrenteNC::numberOfSections(kit::TableView*) { return rows::count(FILE_LOCAL::kSecciones); }

int ZCambioFrenteNC::numberOfRowsInSection(kit::TableView*, int section) {
    const auto shown = rows::at(FILE_LOCAL::kSecciones, section);
    if (shown == FILE_LOCAL::Seccion::Frentes) return static_cast<int>(opciones_.model().frentes.size());
    if (shown == FILE_LOCAL::Seccion::Clasificaciones) return static_cast<int>(opciones_.model().clasificaciones.size());
    return 0;
}

kit::TableViewCell* ZCambioFrenteNC::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Celda"));
    ZCambioFrenteVistas::estiloCelda(cell);
    const OpcionesFrenteNC& o = opciones_.model();
    const auto at = [&ip](const auto& filas) {
        return ip.row >= 0 && ip.row < static_cast<int>(filas.size()) ? filas[static_cast<std::size_t>(ip.row)].descripcion
                                                                      : QString();
    };
    const bool frentes = rows::at(FILE_LOCAL::kSecciones, ip.section) == FILE_LOCAL::Seccion::Frentes;
    cell->textLabel()->setText(frentes ? at(o.frentes) : at(o.clasificaciones));
    cell->textLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return cell;
}

kit::RowKey ZCambioFrenteNC::keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    const QString codigo = codigoDe(ip);
    if (codigo.isEmpty()) return {};
    const OpcionesFrenteNC& o = opciones_.model();
    // A non-empty code proves that ip.row lies within its list, so the indexing below needs no
    // check of its own.
    const auto row = static_cast<std::size_t>(ip.row);
    const bool frentes = rows::at(FILE_LOCAL::kSecciones, ip.section) == FILE_LOCAL::Seccion::Frentes;
    // The section prefix keeps a front and a classification with the same code apart: code 7 gives
    // 0:7 and 1:7.
    return {QStringLiteral("%1:%2").arg(ip.section).arg(codigo), frentes ? o.frentes[row].stored : o.clasificaciones[row].stored};
}

int ZCambioFrenteNC::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return 50; }

// These heights match the slot heights passed in viewForHeaderInSection; change both together.
int ZCambioFrenteNC::heightForHeaderInSection(kit::TableView*, int section) {
    const auto shown = rows::at(FILE_LOCAL::kSecciones, section);
    if (shown == FILE_LOCAL::Seccion::Frentes) return 40;
    if (shown == FILE_LOCAL::Seccion::Clasificaciones) return 70;
    return 0;
}

QWidget* ZCambioFrenteNC::viewForHeaderInSection(kit::TableView*, int section) {
    const auto shown = rows::at(FILE_LOCAL::kSecciones, section);
    if (shown == FILE_LOCAL::Seccion::Frentes) return ZCambioFrenteVistas::cabeceraSeccion(kFrente, 40, 5);
    if (shown == FILE_LOCAL::Seccion::Clasificaciones) return ZCambioFrenteVistas::cabeceraSeccion(kOPB, 70, 30);
    return nullptr;
}

std::optional<kit::IndexPath> ZCambioFrenteNC::willSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    // The new code replaces the section's old one here, before didSelectRowAtIndexPath releases
    // the old row.
    elegidoDe(ip.section) = codigoDe(ip);
    actualizarBoton();
    return ip;
}

void ZCambioFrenteNC::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    // One row per section: the earlier choice is released; a release by the screen changes no choice.
    for (const kit::IndexPath& other : table->indexPathsForSelectedRows())
        if (other.section == ip.section && other.row != ip.row) table->deselectRowAtIndexPath(other, true);
}

// Releasing the chosen row leaves its section without a choice, which turns the button off until
// another is picked.
std::optional<kit::IndexPath> ZCambioFrenteNC::willDeselectRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    elegidoDe(ip.section).reset();
    actualizarBoton();
    return ip;
}

kit::TableViewCellEditingStyle ZCambioFrenteNC::editingStyleForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) {
    return kit::TableViewCellEditingStyle::InsertAndDelete;
}
