/*
 * Draws a fixed list of groupings, one section with one row each, and reports taps to a weakly
 * held delegate. The path in seleccionado_ decides which row is marked; a tap never changes it,
 * only seleccionada does, and the mark appears when the cell is next built. Section numbers come
 * from the order of kAgrupaciones, in both directions.
 */
#include "app/actions/ZAgrupAccion.h"

#include "app/actions/AccionTextos.h"
#include "app/common/RowOrder.h"
#include "app/common/ZColorSelector.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/TextColor.h"

ZAgrupAccion::ZAgrupAccion(kit::TableViewStyle style, QObject* parent) : kit::TableViewController(style, parent) {}

void ZAgrupAccion::viewDidLoad() {
    tableView()->setBackgroundView(new QWidget());
    tableView()->setBackgroundColor(kit::Color::clear());
    tableView()->setScrollEnabled(true);
}

std::optional<ZAgrupAccion::Agrupacion> ZAgrupAccion::agrupacionEn(const kit::IndexPath& indexPath) {
    return rows::at(kAgrupaciones, indexPath.section);
}

// The inverse of agrupacionEn: Estatus, second in kAgrupaciones, gives section 1, row 0.
kit::IndexPath ZAgrupAccion::indexPathOf(Agrupacion agrupacion) { return {rows::indexOf(kAgrupaciones, agrupacion), 0}; }

QString ZAgrupAccion::titulo(Agrupacion agrupacion) {
    switch (agrupacion) {
        case Agrupacion::MarcaFormato:
            return AccionTextos::kMarcaFormato;
        case Agrupacion::Estatus:
            return AccionTextos::kEstatusActivaciones;
        case Agrupacion::Comentario:
            return AccionTextos::kComentario;
    }
    return {};
}

int ZAgrupAccion::numberOfSections(kit::TableView*) { return rows::count(kAgrupaciones); }

int ZAgrupAccion::numberOfRowsInSection(kit::TableView*, int) { return 1; }

int ZAgrupAccion::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return kAlturaFila; }

kit::TableViewCell* ZAgrupAccion::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    // Without a delegate the larger font of the detail is used.
    const bool detalle = !delegate_ || delegate_->esDetalle();
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(detalle ? 18 : 15));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    if (const auto agrupacion = agrupacionEn(indexPath)) cell->textLabel()->setText(titulo(*agrupacion));
    if (seleccionado_ && *seleccionado_ == indexPath) {
        cell->setBackgroundColor(ZColorSelector::markedRowBackground());
        // The open grouping loses its arrow, as a tap on it leads nowhere.
        cell->setAccessoryType(kit::TableViewCellAccessoryType::None);
    } else {
        cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    }
    return cell;
}

void ZAgrupAccion::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    // Deselecting comes before the check below, so the highlight also fades on the row that is
    // already open.
    table->deselectRowAtIndexPath(indexPath, true);
    if (seleccionado_ && *seleccionado_ == indexPath) return;
    if (auto* d = delegate_.get()) d->navegacionAIndex(indexPath);
}
