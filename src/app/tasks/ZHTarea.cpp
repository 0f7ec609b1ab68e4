/*
 * Draws a task as a fixed list of title and value rows under a header with its category. A row's
 * position picks an entry of kFilas, and that entry picks both the title and the value, so the two
 * stay paired. The constructor takes the task in hand; mostrar later swaps in what was read and
 * reloads the table if there is one.
 */
#include "app/tasks/ZHTarea.h"

#include "app/common/CustomFlatHeader.h"
#include "app/common/RowOrder.h"
#include "app/tasks/TareaCeldas.h"
#include "app/tasks/TareaReglas.h"
#include "app/tasks/TareaTextos.h"
#include "kit/controls/Label.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>

namespace {
namespace FILE_LOCAL {

// Shared by the header and the rows. Scrolling is off, so a header and six rows need 50 + 6 × 50 =
// 350 of height to be seen whole.
constexpr int kAlto = 50;

}  // namespace FILE_LOCAL
}  // namespace

// Until mostrar brings a read, the header shows the category that the rules give for no value, and
// the responsible's row is blank.
ZHTarea::ZHTarea(kit::TableViewStyle style, const std::shared_ptr<SUP_MIRVOTASK>& task, QObject* parent)
    : kit::TableViewController(style, parent), tarea_(task), categoria_(TareaReglas::categoria(std::nullopt)) {}

void ZHTarea::mostrar(const TareaContenido& contenido) {
    // Leaving before the first assignment keeps task, category and responsible from the same read.
    if (!contenido.tarea) return;
    tarea_ = contenido.tarea;
    categoria_ = contenido.categoria;
    gestor_ = contenido.gestor;
    // Before the view loads it is enough to keep the values: the table asks for them when it first
    // draws.
    if (isViewLoaded()) tableView()->reloadData();
}

ZHTarea::~ZHTarea() { tarea_.reset(); }

void ZHTarea::viewDidLoad() {
    tableView()->setBackgroundView(new QWidget);
    tableView()->setBackgroundColor(Qt::transparent);
    tableView()->setScrollEnabled(false);
}

int ZHTarea::numberOfRowsInSection(kit::TableView*, int) { return rows::count(kFilas); }

int ZHTarea::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return FILE_LOCAL::kAlto; }

int ZHTarea::heightForHeaderInSection(kit::TableView*, int) { return FILE_LOCAL::kAlto; }

QWidget* ZHTarea::viewForHeaderInSection(kit::TableView*, int) {
    auto* header = new CustomFlatHeader(QRect(0, 0, 500, FILE_LOCAL::kAlto));
    header->titleLabel()->setText(categoria_);
    return header;
}

// Turns a row number into its field by its place in kFilas: row 0 is Importancia, row 4 is Gestor.
// A new field needs an entry there and a case in both switches below.
std::optional<ZHTarea::Fila> ZHTarea::filaEn(const kit::IndexPath& indexPath) { return rows::at(kFilas, indexPath.row); }

QString ZHTarea::tituloFila(Fila fila) {
    using T = TareaTextos;
    switch (fila) {
        case Fila::Importancia:
            return T::kImportancia;
        case Fila::Titulo:
            return T::kTituloTarea;
        case Fila::FechaCreacion:
            return T::kFechaCreacion;
        case Fila::FechaVencimiento:
            return T::kFechaVencimiento;
        case Fila::Gestor:
            return T::kGestor;
        case Fila::Estado:
            return T::kEstado;
    }
    return {};
}

QString ZHTarea::detalleFila(Fila fila) const {
    // Without a task the whole value column is blank, the responsible included, though that text
    // is kept apart from the task.
    if (!tarea_) return {};
    switch (fila) {
        case Fila::Importancia:
            return TareaReglas::importancia(tarea_->PRIORITY());
        case Fila::Titulo:
            // The description may be absent, and then the row keeps its title with an empty value.
            return tarea_->TASK_DESC() ? QString::fromStdString(*tarea_->TASK_DESC()) : QString();
        case Fila::FechaCreacion:
            return TareaReglas::fecha(tarea_->INIT_DATE());
        case Fila::FechaVencimiento:
            return TareaReglas::fecha(tarea_->EXPIRY_DATE());
        case Fila::Gestor:
            return gestor_;
        case Fila::Estado:
            return TareaReglas::estado(tarea_->STATUS());
    }
    return {};
}

kit::TableViewCell* ZHTarea::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    kit::TableViewCell* cell = TareaCeldas::tituloYValor(table, QStringLiteral("Cell"));
    // Filled every time: a cell handed back for reuse may have drawn another row, or the task as read before.
    const auto fila = filaEn(indexPath);
    cell->textLabel()->setText(fila ? tituloFila(*fila) : QString());
    cell->detailTextLabel()->setText(fila ? detalleFila(*fila) : QString());
    return cell;
}
