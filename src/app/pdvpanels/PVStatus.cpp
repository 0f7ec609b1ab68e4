#include "app/pdvpanels/PVStatus.h"

#include "app/common/OptionalText.h"
#include "app/pdvpanels/PVPanelCells.h"
#include "kit/table/TableViewCell.h"

PVStatus::PVStatus(kit::TableViewStyle style, const QString& pdvKey, QObject* parent) : ZPDVGeneric(style, pdvKey, parent) {}

QList<std::pair<QString, QString>> PVStatus::rows(const SUP_MIRVOSTATUS* status) {
    return {{QStringLiteral("Fecha alta"), status ? PVPanelCells::dateText(status->CREATION_DATE()) : QString()},
            {QStringLiteral("Fecha baja"), status ? PVPanelCells::dateText(status->LEAVING_DATE()) : QString()},
            {QStringLiteral("Motivo"), status ? textOf(status->REASON()) : QString()},
            {QStringLiteral("Estado activación"), status ? textOf(status->ACTIVATIONSTS()) : QString()}};
}

void PVStatus::viewDidLoad() {
    ZPDVGeneric::viewDidLoad();
    setTitle(kTitle);
    status_ = SUP_MIRVOSTATUS::findByPrimaryKey(pdvKey().toStdString());
}

void PVStatus::viewWillDisappear(bool animated) {
    if (masterCuadroMando()) return;
    ZPDVGeneric::viewWillDisappear(animated);
}

int PVStatus::numberOfSections(kit::TableView*) { return 1; }

int PVStatus::numberOfRowsInSection(kit::TableView*, int) { return 4; }

int PVStatus::heightForHeaderInSection(kit::TableView*, int) { return PVPanelCells::kHeaderHeight; }

QWidget* PVStatus::viewForHeaderInSection(kit::TableView*, int) { return PVPanelCells::flatHeader(kTitle); }

kit::TableViewCell* PVStatus::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const auto content = rows(status_.get()).value(indexPath.row);
    PVPanelCells::styleTitle(cell, content.first);
    PVPanelCells::addValueLabel(cell, table->width(), content.second);
    return cell;
}
