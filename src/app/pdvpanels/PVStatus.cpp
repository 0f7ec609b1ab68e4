/*
 * Shows four read-only status rows for one point of sale. viewDidLoad() starts a read that turns
 * the status record into title and value pairs, and the model's callback reloads the table when
 * they arrive. Until then the cells fall back to the same titles with blank values.
 */
#include "app/pdvpanels/PVStatus.h"

#include "app/common/OptionalText.h"
#include "app/pdvpanels/PVPanelCells.h"
#include "kit/table/TableViewCell.h"

PVStatus::PVStatus(kit::TableViewStyle style, const QString& pdvKey, QObject* parent) : ZPDVGeneric(style, pdvKey, parent) {
    rows_.onShown([this](const auto&) {
        // A result may come while no view is loaded; there is no table to refresh then.
        if (isViewLoaded()) tableView()->reloadData();
    });
    rows_.followSynchronizations({"MIRVO"});
}

// A null status still gives all four pairs, so a missing record and a pending read look the same.
QList<std::pair<QString, QString>> PVStatus::rows(const SUP_MIRVOSTATUS* status) {
    return {{QStringLiteral("Fecha alta"), status ? PVPanelCells::dateText(status->CREATION_DATE()) : QString()},
            {QStringLiteral("Fecha baja"), status ? PVPanelCells::dateText(status->LEAVING_DATE()) : QString()},
            {QStringLiteral("Motivo"), status ? textOf(status->REASON()) : QString()},
            {QStringLiteral("Estado activación"), status ? textOf(status->ACTIVATIONSTS()) : QString()}};
}

void PVStatus::viewDidLoad() {
    ZPDVGeneric::viewDidLoad();
    setTitle(kTitle);
    // The key is copied into the closure, and rows() returns its own strings, so the result does
    // not depend on the record once the read ends.
    rows_.load([key = pdvKey().toStdString()] { return rows(SUP_MIRVOSTATUS::findByPrimaryKey(key).get()); });
}

void PVStatus::viewWillDisappear(bool animated) {
    // Covered by a dashboard of the menu, the panel is not treated as leaving.
    if (masterCuadroMando()) return;
    ZPDVGeneric::viewWillDisappear(animated);
}

int PVStatus::numberOfSections(kit::TableView*) { return 1; }

// Must match the number of pairs that rows() builds; a row beyond them would get an empty title
// and value.
int PVStatus::numberOfRowsInSection(kit::TableView*, int) { return 4; }

int PVStatus::heightForHeaderInSection(kit::TableView*, int) { return PVPanelCells::kHeaderHeight; }

QWidget* PVStatus::viewForHeaderInSection(kit::TableView*, int) { return PVPanelCells::flatHeader(kTitle); }

kit::TableViewCell* PVStatus::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // Before the first read the rows show their titles with no value.
    const auto content = shownRows().isEmpty() ? rows(nullptr).value(indexPath.row) : shownRows().value(indexPath.row);
    PVPanelCells::styleTitle(cell, content.first);
    PVPanelCells::addValueLabel(cell, table->width(), content.second);
    return cell;
}
