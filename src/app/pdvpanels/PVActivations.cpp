/*
 * Lists the marketing leads of one point of sale and opens the action behind a tapped lead.
 * viewDidLoad starts the read, Activations::read gathers the leads and the name into one result,
 * and the onShown callback reloads the table once that result is in. Rows, row keys, header and
 * taps all draw on that result, and the database is queried only inside the read.
 */
#include "app/pdvpanels/PVActivations.h"

#include "app/common/StoredRowKey.h"
#include "app/pdvpanels/PVActivityTexts.h"
#include "app/pdvpanels/PVPanelCells.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellViews.h"
#include "kit/controller/NavigationController.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include "SUP_CMKTLEAD.h"
#include "SUP_CMKTLEAD_STATUS_CUST.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"

#include <QLabel>

PVActivations::PVActivations(kit::TableViewStyle style, const QString& pdvKey, QObject* parent)
    : ZPDVGeneric(style, pdvKey, parent) {
    // The callback is set before viewDidLoad starts the first load, so no result goes unnoticed.
    // It touches the table only once the view exists.
    read_.onShown([this](const auto&) {
        if (isViewLoaded()) tableView()->reloadDataInPlace();
    });
    // The name comes from the main package, the leads and their statuses from the marketing one.
    read_.followSynchronizations({"CMKT", "MIRVO"});
}

// Builds one row per lead, in the order the query returns them. Description, status and reference
// are optional columns: each is checked before it is dereferenced, and a missing one becomes an
// empty text.
PVActivations::Activations PVActivations::Activations::read(const QString& pdvKey) {
    Activations out;
    for (const auto& lead : SUP_CMKTLEAD::findByPdv(pdvKey.toStdString())) {
        Activation row;
        row.id = QString::fromStdString(lead->LEAD_ID());
        row.desc = lead->LEAD_DESC() ? QString::fromStdString(*lead->LEAD_DESC()) : QString();
        row.period = PVActivityTexts::leadPeriod(lead->DATE_INI(), lead->DATE_FIN());
        // The status text needs both a code on the lead and an entry for it in the status table;
        // if either is missing, the row keeps an empty status.
        if (lead->STATUS())
            if (auto entry = SUP_CMKTLEAD_STATUS_CUST::findByPrimaryKey(*lead->STATUS()))
                row.status = QString::fromStdString(entry->LEAD_STS_DESC());
        row.action = lead->OBJ_REF() ? QString::fromStdString(*lead->OBJ_REF()) : QString();
        row.stored = storedRowOf(*lead);
        out.activations << row;
    }
    // Read together with the leads, so the header's name and the rows below it change at the same
    // moment.
    out.namePdv = getPdvHeadName(pdvKey);
    return out;
}

// The HEAD row wins whenever it exists, even if its name is blank; HEAD_EXT is asked only when
// there is none, and its first match is used. With neither, the name is empty.
QString PVActivations::getPdvHeadName(const QString& pdvKey) {
    const std::string key = pdvKey.toStdString();
    std::optional<std::string> name;
    if (auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(key))
        name = head->NAME();
    else if (auto ext = SUP_MIRVOPDV_HEAD_EXT::findByPDV_KEY(key); !ext.empty())
        name = ext.front()->NAME();
    return name ? QString::fromStdString(*name) : QString();
}

void PVActivations::viewDidLoad() {
    ZPDVGeneric::viewDidLoad();
    setTitle(kTitle);
    // The key is captured by value and the read is a static function, so the loader uses no member
    // of this screen while it runs.
    read_.load([key = pdvKey()] { return Activations::read(key); });
}

// Sets the title again on every appearance, because viewDidDisappear replaces it with "Atrás".
void PVActivations::viewWillAppear(bool animated) {
    ZPDVGeneric::viewWillAppear(animated);
    setTitle(kTitle);
}

void PVActivations::viewDidDisappear(bool animated) {
    ZPDVGeneric::viewDidDisappear(animated);
    setTitle(QStringLiteral("Atrás"));
}

int PVActivations::numberOfSections(kit::TableView*) { return 1; }

int PVActivations::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(activationsList().size()); }

int PVActivations::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return 60; }

int PVActivations::heightForHeaderInSection(kit::TableView*, int) { return PVPanelCells::kHeaderHeight; }

QWidget* PVActivations::viewForHeaderInSection(kit::TableView*, int) {
    return PVPanelCells::flatHeader(QStringLiteral("Activaciones para el PdV: (%1)").arg(namePdv()));
}

kit::TableViewCell* PVActivations::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    // New cells: a reused one would keep the status label of another lead.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Subtitle, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // value() gives a default Activation for a row outside the list, so such a cell is drawn
    // blank; at(), used for keys and taps, requires the range check made before it.
    const Activation lead = activationsList().value(indexPath.row);
    PVPanelCells::styleTitle(cell, lead.desc);
    cell->detailTextLabel()->setText(lead.period);
    PVPanelCells::addValueLabel(cell, table->width(), lead.status);
    return cell;
}

// The lead's id identifies the row across reloads, which lets reloadDataInPlace follow a lead
// whose position has changed. A row out of range gets an empty key.
kit::RowKey PVActivations::keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= activationsList().size()) return {};
    const Activation& lead = activationsList().at(indexPath.row);
    return {lead.id, lead.stored};
}

void PVActivations::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= activationsList().size()) return;
    // The lead's OBJ_REF is passed on as it was read, and is an empty text when the lead has none.
    const QString action = activationsList().at(indexPath.row).action;
    const ShellScreens& screens = ShellScreens::shared();
    // The shell may have no factory for this screen, or the factory may return null for this
    // action; both cases end in the log line below, and the list stays in view.
    kit::ViewController* detail = screens.actionFromActivation ? screens.actionFromActivation(action) : nullptr;
    if (!detail) {
        MLOG_INFO("El detalle de la acción %@ no está disponible.", action.toStdString());
        return;
    }
    if (kit::NavigationController* stack = navigationController()) ShellViews::fadePush(stack, detail);
}
