#include "app/tasks/ZHTarea.h"

#include "app/common/CustomFlatHeader.h"
#include "app/common/ZColorSelector.h"
#include "app/tasks/TareaConsultas.h"
#include "app/tasks/TareaReglas.h"
#include "app/tasks/TareaTextos.h"
#include "kit/controls/Label.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>

namespace zhtarea_detail {

constexpr int kFilas = 6;
constexpr int kAlto = 50;

}  // namespace zhtarea_detail

ZHTarea::ZHTarea(kit::TableViewStyle style, const std::shared_ptr<SUP_MIRVOTASK>& task, QObject* parent)
    : kit::TableViewController(style, parent), tarea_(task ? TareaConsultas::copia(*task) : nullptr) {
    if (!tarea_) tarea_ = task;
    if (tarea_) {
        categoria_ = TareaReglas::categoria(TareaConsultas::categoria(tarea_->TASK_TYPE()));
        gestor_ = TareaReglas::gestor(TareaConsultas::responsables(*tarea_));
    } else {
        categoria_ = TareaReglas::categoria(std::nullopt);
    }
}

ZHTarea::~ZHTarea() { tarea_.reset(); }

void ZHTarea::viewDidLoad() {
    tableView()->setBackgroundView(new QWidget);
    tableView()->setBackgroundColor(Qt::transparent);
    tableView()->setScrollEnabled(false);
}

int ZHTarea::numberOfRowsInSection(kit::TableView*, int) { return zhtarea_detail::kFilas; }

int ZHTarea::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return zhtarea_detail::kAlto; }

int ZHTarea::heightForHeaderInSection(kit::TableView*, int) { return zhtarea_detail::kAlto; }

QWidget* ZHTarea::viewForHeaderInSection(kit::TableView*, int) {
    auto* header = new CustomFlatHeader(QRect(0, 0, 500, zhtarea_detail::kAlto));
    header->titleLabel()->setText(categoria_);
    return header;
}

QString ZHTarea::tituloFila(int row) const {
    using T = TareaTextos;
    switch (row) {
        case 0:
            return T::kImportancia;
        case 1:
            return T::kTituloTarea;
        case 2:
            return T::kFechaCreacion;
        case 3:
            return T::kFechaVencimiento;
        case 4:
            return T::kGestor;
        case 5:
            return T::kEstado;
        default:
            return {};
    }
}

QString ZHTarea::detalleFila(int row) const {
    if (!tarea_) return {};
    switch (row) {
        case 0:
            return TareaReglas::importancia(tarea_->PRIORITY());
        case 1:
            return tarea_->TASK_DESC() ? QString::fromStdString(*tarea_->TASK_DESC()) : QString();
        case 2:
            return TareaReglas::fecha(tarea_->INIT_DATE());
        case 3:
            return TareaReglas::fecha(tarea_->EXPIRY_DATE());
        case 4:
            return gestor_;
        case 5:
            return TareaReglas::estado(tarea_->STATUS());
        default:
            return {};
    }
}

kit::TableViewCell* ZHTarea::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    // A cell handed back for reuse keeps what it was filled with.
    if (kit::TableViewCell* reused = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"))) return reused;
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Cell"));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForTitles());
    cell->textLabel()->setAutoFillBackground(false);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->detailTextLabel(), Qt::black);
    cell->detailTextLabel()->setAutoFillBackground(false);
    cell->detailTextLabel()->setFont(ZColorSelector::fontForTextWithSize(14));
    cell->detailTextLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->textLabel()->setText(tituloFila(indexPath.row));
    cell->detailTextLabel()->setText(detalleFila(indexPath.row));
    return cell;
}
