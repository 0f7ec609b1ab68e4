#include "app/distributors/DSTRBDAgrup.h"

#include "app/common/ZColorSelector.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

QString DSTRBDAgrup::titleFor(const kit::IndexPath& indexPath) {
    static const QStringList titles{QStringLiteral("Datos Logísticos"),     QStringLiteral("Actividades"),
                                    QStringLiteral("Cuenta de Resultados"), QStringLiteral("Informe Compras Distribuidor"),
                                    QStringLiteral("Comentario"),           QStringLiteral("Personas de Contacto")};
    if (indexPath.section == Actividades && indexPath.row == 1) return QStringLiteral("Historial");
    if (indexPath.row != 0) return {};
    return titles.value(indexPath.section);
}

DSTRBDAgrup::DSTRBDAgrup(kit::TableViewStyle style, QObject* parent) : kit::TableViewController(style, parent) {}

void DSTRBDAgrup::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    tableView()->setBackgroundView(new QWidget);
    tableView()->setScrollEnabled(false);
}

int DSTRBDAgrup::numberOfSections(kit::TableView*) { return kDSTRBAgrupNumSections; }

int DSTRBDAgrup::numberOfRowsInSection(kit::TableView*, int section) {
    // "Historial" shows under "Actividades" only in a menu copy opened from the activities.
    if (section == Actividades && isRoot_ && selectedPath_ && selectedPath_->section == Actividades) return 2;
    return 1;
}

int DSTRBDAgrup::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return kRowHeight; }

kit::TableViewCell* DSTRBDAgrup::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    cell->textLabel()->setText(titleFor(indexPath));
    if (selectedPath_ && selectedPath_->section == indexPath.section) {
        if (indexPath.row == 0)
            cell->setAccessoryType(kit::TableViewCellAccessoryType::None);
        else
            cell->textLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return cell;
}

void DSTRBDAgrup::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    table->deselectRowAtIndexPath(indexPath, true);
    if (DSTRBDAgrupSelectionProtocol* shell = delegate()) shell->navigateSelectedPath(indexPath);
}
