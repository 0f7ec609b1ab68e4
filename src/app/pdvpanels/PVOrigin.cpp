#include "app/pdvpanels/PVOrigin.h"

#include "app/common/Utils.h"
#include "app/pdvpanels/PVPanelCells.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_MIRVOORIGINS.h"

PVOrigin::PVOrigin(kit::TableViewStyle style, const QString& pdvKey, QObject* parent) : ZPDVGeneric(style, pdvKey, parent) {
    read_.onShown([this](const Origins&) {
        if (isViewLoaded()) tableView()->reloadData();
    });
    read_.followSynchronizations({"MIRVO", "JOQ00"});
}

PVOrigin::Origins PVOrigin::Origins::read(const std::string& key) {
    Origins out;
    for (const auto& client : SUP_JOQ00CLIE_ACTIVOS::findByPDV(key))
        out.activeCodes << Utils::parserDistribuidorCodigoCliente(QString::fromStdString(client->DISTRIBUIDOR()),
                                                                  QString::fromStdString(client->CODCLIE()));
    MLOG_CONSOLE("CONTENIDO CLIE_ACTIVOS %@", out.activeCodes.join(QStringLiteral(", ")).toStdString());
    QList<OriginEntry> entries;
    for (const auto& origin : SUP_MIRVOORIGINS::findByPDV_KEY(key)) {
        const auto desc = origin->DESC();
        entries << PVOriginEntries::parse(desc ? std::optional(QString::fromStdString(*desc)) : std::nullopt,
                                          QString::fromStdString(origin->BP_ID()));
    }
    out.origins = PVOriginEntries::sorted(entries);
    return out;
}

void PVOrigin::viewDidLoad() {
    ZPDVGeneric::viewDidLoad();
    setTitle(kTitle);
    read_.load([key = pdvKey().toStdString()] { return Origins::read(key); });
}

bool PVOrigin::isActive(int section) const {
    return PVOriginEntries::isActiveCustomer(originParseList().value(section), read_.model().activeCodes);
}

void PVOrigin::viewWillDisappear(bool animated) {
    if (masterCuadroMando()) return;
    ZPDVGeneric::viewWillDisappear(animated);
}

int PVOrigin::numberOfSections(kit::TableView*) { return static_cast<int>(originParseList().size()); }

int PVOrigin::numberOfRowsInSection(kit::TableView*, int) { return 3; }

int PVOrigin::heightForHeaderInSection(kit::TableView*, int) { return PVPanelCells::kHeaderHeight; }

QWidget* PVOrigin::viewForHeaderInSection(kit::TableView*, int section) {
    return PVPanelCells::flatHeader(PVOriginEntries::sectionTitle(section, isActive(section)));
}

kit::TableViewCell* PVOrigin::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const OriginEntry entry = originParseList().value(indexPath.section);
    static const char* const kTitles[] = {"Orígenes", "Código origen", "Último movimiento"};
    const QString values[] = {entry.desc, entry.code, entry.lastMov};
    const int row = std::clamp(indexPath.row, 0, 2);
    PVPanelCells::styleTitle(cell, QString::fromUtf8(kTitles[row]));
    PVPanelCells::addValueLabel(cell, table->width(), values[row]);
    return cell;
}
