#include "app/pdvpanels/PVActivations.h"

#include "app/pdvpanels/PVActivityTexts.h"
#include "app/pdvpanels/PVPanelCells.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellViews.h"
#include "kit/controller/NavigationController.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include "SUP_CMKTLEAD_STATUS_CUST.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"

#include <QLabel>

PVActivations::PVActivations(kit::TableViewStyle style, const QString& pdvKey, QObject* parent)
    : ZPDVGeneric(style, pdvKey, parent) {}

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
    try {
        activationsList_ = SUP_CMKTLEAD::findByPdv(pdvKey().toStdString());
        namePdv_ = getPdvHeadName(pdvKey());
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudieron leer las activaciones de %@: %@", pdvKey().toStdString(), e.what());
    }
}

void PVActivations::viewWillAppear(bool animated) {
    ZPDVGeneric::viewWillAppear(animated);
    setTitle(kTitle);
}

void PVActivations::viewDidDisappear(bool animated) {
    ZPDVGeneric::viewDidDisappear(animated);
    setTitle(QStringLiteral("Atrás"));
}

int PVActivations::numberOfSections(kit::TableView*) { return 1; }

int PVActivations::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(activationsList_.size()); }

int PVActivations::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return 60; }

int PVActivations::heightForHeaderInSection(kit::TableView*, int) { return PVPanelCells::kHeaderHeight; }

QWidget* PVActivations::viewForHeaderInSection(kit::TableView*, int) {
    return PVPanelCells::flatHeader(QStringLiteral("Activaciones para el PdV: (%1)").arg(namePdv_));
}

kit::TableViewCell* PVActivations::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    // New cells: a reused one would keep the status label of another lead.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Subtitle, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const auto& lead = activationsList_.at(static_cast<std::size_t>(indexPath.row));
    PVPanelCells::styleTitle(cell, lead->LEAD_DESC() ? QString::fromStdString(*lead->LEAD_DESC()) : QString());
    cell->detailTextLabel()->setText(PVActivityTexts::leadPeriod(lead->DATE_INI(), lead->DATE_FIN()));
    QString status;
    if (lead->STATUS())
        if (auto entry = SUP_CMKTLEAD_STATUS_CUST::findByPrimaryKey(*lead->STATUS()))
            status = QString::fromStdString(entry->LEAD_STS_DESC());
    PVPanelCells::addValueLabel(cell, table->width(), status);
    return cell;
}

void PVActivations::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (indexPath.row >= static_cast<int>(activationsList_.size())) return;
    const auto& lead = activationsList_.at(static_cast<std::size_t>(indexPath.row));
    const ShellScreens& screens = ShellScreens::shared();
    const QString action = lead->OBJ_REF() ? QString::fromStdString(*lead->OBJ_REF()) : QString();
    kit::ViewController* detail = screens.actionFromActivation ? screens.actionFromActivation(action) : nullptr;
    if (!detail) {
        MLOG_INFO("El detalle de la acción %@ no está disponible.", action.toStdString());
        return;
    }
    if (kit::NavigationController* stack = navigationController()) ShellViews::fadePush(stack, detail);
}
