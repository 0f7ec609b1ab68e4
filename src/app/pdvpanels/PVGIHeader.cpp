#include "app/pdvpanels/PVGIHeader.h"

#include "app/common/OptionalText.h"
#include "app/pdvpanels/PVPanelCells.h"
#include "kit/table/TableViewCell.h"

#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_ADDRESS.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "SUP_MIRVOPDV_RESELLER.h"

#include <QLabel>

#include <utility>

namespace {
namespace FILE_LOCAL {

// "first last", empty when either part is missing.
QString fullName(const std::optional<std::string>& first, const std::optional<std::string>& last) {
    if (!first || !last) return {};
    return QStringLiteral("%1 %2").arg(textOf(first), textOf(last));
}

}  // namespace FILE_LOCAL
}  // namespace

PVGIHeader::PVGIHeader(kit::TableViewStyle style, QList<Section> sections, QObject* parent)
    : kit::TableViewController(style, parent), sections_(std::move(sections)) {}

void PVGIHeader::setSections(QList<Section> sections) {
    sections_ = std::move(sections);
    if (isViewLoaded()) tableView()->reloadData();
}

void PVGIHeader::loadView() {
    kit::TableViewController::loadView();
    tableView()->setBackgroundView(new QWidget);
    tableView()->setScrollEnabled(false);
}

QList<PVGIHeader::Section> PVGIHeader::load(const QString& pdvKey) {
    const std::string key = pdvKey.toStdString();
    auto pdv = SUP_MIRVOPDV::findByPrimaryKey(key);
    std::shared_ptr<SUP_MIRVOPDV_ADDRESS> address;
    for (const auto& row : SUP_MIRVOPDV_ADDRESS::findByBP_NUMBER(key))
        if (row->STANDARDADDRESS() == std::optional<std::string>("X")) address = row;  // the last one wins
    std::optional<std::string> postalCode;
    if (auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(key)) {
        postalCode = head->POSTAL_CODE();
    } else if (auto ext = SUP_MIRVOPDV_HEAD_EXT::findByPDV_KEY(key); !ext.empty()) {
        postalCode = ext.front()->POSTAL_CODE();
    }

    QString street;
    if (address && address->STREET_TYPE() && address->STREET() && address->NUMBER())
        street = QStringLiteral("%1 %2,Nº %3")
                     .arg(textOf(address->STREET_TYPE()), textOf(address->STREET()), textOf(address->NUMBER()));
    Section where{QStringLiteral("Dirección"),
                  {{QStringLiteral("Calle y Número"), street},
                   {QStringLiteral("Localidad"), address ? textOf(address->CITY()) : QString()},
                   {QStringLiteral("Provincia"), address ? textOf(address->REGION_NAME()) : QString()},
                   {QStringLiteral("Código Postal"), textOf(postalCode)}}};

    // One row for each first name that is not the empty text, filled by position: row 0 is the GC row.
    Section managers{QStringLiteral("Responsables"), {}};
    const QList<Row> named{
        {QStringLiteral("Responsable GC"), pdv ? FILE_LOCAL::fullName(pdv->GC_FNAME(), pdv->GC_LNAME()) : QString()},
        {QStringLiteral("Responsable GA"), pdv ? FILE_LOCAL::fullName(pdv->GA_FNAME(), pdv->GA_LNAME()) : QString()}};
    int count = 0;
    if (pdv && pdv->GC_FNAME() != std::optional<std::string>(std::string())) ++count;
    if (pdv && pdv->GA_FNAME() != std::optional<std::string>(std::string())) ++count;
    for (int i = 0; i < count; ++i) managers.rows << named.at(i);

    QList<Section> sections{where, managers};
    Section resellers{QStringLiteral("Distribuidores"), {}};
    if (pdv)
        for (const auto& reseller : pdv->PDVRESELLERs())
            if (!reseller->RESELLER_COD().empty())
                resellers.rows << Row{QStringLiteral("Distribuidor"), textOf(reseller->RESELLER_NAME())};
    if (!resellers.rows.isEmpty()) sections << resellers;
    return sections;
}

int PVGIHeader::numberOfSections(kit::TableView*) { return static_cast<int>(sections_.size()); }

int PVGIHeader::numberOfRowsInSection(kit::TableView*, int section) {
    return static_cast<int>(sections_.value(section).rows.size());
}

int PVGIHeader::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return 35; }

int PVGIHeader::heightForHeaderInSection(kit::TableView*, int) { return PVPanelCells::kHeaderHeight; }

QWidget* PVGIHeader::viewForHeaderInSection(kit::TableView*, int section) {
    return PVPanelCells::flatHeader(sections_.value(section).title);
}

kit::TableViewCell* PVGIHeader::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    kit::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
    if (!cell) cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const Row row = sections_.value(indexPath.section).rows.value(indexPath.row);
    PVPanelCells::styleTitle(cell, row.title);
    cell->detailTextLabel()->setText(row.value);
    return cell;
}
