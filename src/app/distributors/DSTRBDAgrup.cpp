/*
 * Turns the menu's section and row numbers into entries, titles and cells, and hands a tap to the
 * delegate as a bare path. Every lookup goes through kSections and kFilasActividades, so
 * numbering, row counts and titles stay in step. Row counts depend on isRoot_ and selectedPath_,
 * which the owner has to set before it reloads the table.
 */
#include "app/distributors/DSTRBDAgrup.h"

#include "app/common/RowOrder.h"
#include "app/common/ZColorSelector.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

std::optional<DSTRBDAgrup::Section> DSTRBDAgrup::sectionAt(const kit::IndexPath& indexPath) {
    return rows::at(kSections, indexPath.section);
}

kit::IndexPath DSTRBDAgrup::pathOf(Section section) { return {rows::indexOf(kSections, section), 0}; }

// Outside "Actividades" only the section is left unchecked: {9, 0} still yields Entrada although
// there is no section 9. A caller that needs a real menu row tests sectionAt as well, as titleFor
// does.
std::optional<DSTRBDAgrup::Fila> DSTRBDAgrup::filaAt(const kit::IndexPath& indexPath) {
    if (sectionAt(indexPath) == Actividades) return rows::at(kFilasActividades, indexPath.row);
    return indexPath.row == rows::indexOf(kFilasActividades, Fila::Entrada) ? std::optional(Fila::Entrada) : std::nullopt;
}

QString DSTRBDAgrup::titleFor(const kit::IndexPath& indexPath) {
    const auto section = sectionAt(indexPath);
    const auto fila = filaAt(indexPath);
    if (!section || !fila) return {};
    // Historial shares its section with the "Actividades" entry, so it is settled before the
    // switch, which looks at the section alone.
    if (*fila == Fila::Historial) return QStringLiteral("Historial");
    switch (*section) {
        case DatosLogisticos:
            return QStringLiteral("Datos Logísticos");
        case Actividades:
            return QStringLiteral("Actividades");
        case CuentaResultados:
            return QStringLiteral("Cuenta de Resultados");
        case InformeCompras:
            return QStringLiteral("Informe Compras Distribuidor");
        case Comentario:
            return QStringLiteral("Comentario");
        case Contactos:
            return QStringLiteral("Personas de Contacto");
    }
    return {};
}

DSTRBDAgrup::DSTRBDAgrup(kit::TableViewStyle style, QObject* parent) : kit::TableViewController(style, parent) {}

void DSTRBDAgrup::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    tableView()->setBackgroundView(new QWidget);
    tableView()->setScrollEnabled(false);
}

int DSTRBDAgrup::numberOfSections(kit::TableView*) { return rows::count(kSections); }

int DSTRBDAgrup::numberOfRowsInSection(kit::TableView*, int section) {
    // "Historial" shows under "Actividades" only in a menu copy opened from the activities.
    const bool actividades = sectionAt({section, 0}) == Actividades;
    // With {1, 0} selected in a menu copy, section 1 has two rows; without a selection, or in the
    // shell's own menu, it has one.
    if (actividades && isRoot_ && selectedPath_ && sectionAt(*selectedPath_) == Actividades)
        return rows::count(kFilasActividades);
    return 1;
}

int DSTRBDAgrup::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return kRowHeight; }

kit::TableViewCell* DSTRBDAgrup::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    // "Informe Compras Distribuidor" needs more than one line at 18 in the narrow "Menú" popover.
    cell->setMinimumTitlePixelSize(14);
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    cell->textLabel()->setText(titleFor(indexPath));
    // In the selected section the entry loses its arrow. The other row there can only be
    // "Historial", which keeps the arrow and is set to the right under its entry.
    if (selectedPath_ && selectedPath_->section == indexPath.section) {
        if (filaAt(indexPath) == Fila::Entrada)
            cell->setAccessoryType(kit::TableViewCellAccessoryType::None);
        else
            cell->textLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return cell;
}

void DSTRBDAgrup::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    table->deselectRowAtIndexPath(indexPath, true);
    // The delegate is held weakly, so once the shell has gone a tap only clears the highlight.
    if (DSTRBDAgrupSelectionProtocol* shell = delegate()) shell->navigateSelectedPath(indexPath);
}
