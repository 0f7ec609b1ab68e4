/*
 * Reads a distributor's logistic rows into one vector per section and lays them out as a table of
 * code and name cells. viewDidLoad starts the read with the key, and when the model shows a result
 * its handler reloads the table. The table callbacks take the headers and the section count from
 * DistributorRules::logisticSections and the rows from the model, so the headers stand while the
 * rows are still empty. Rows and headers meet by index alone, so both must follow that one list.
 */
#include "app/distributors/DSTRBLogic.h"

#include "app/common/CustomFlatHeader.h"
#include "app/common/OptionalText.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "app/distributors/DSTRBDetail.h"
#include "app/distributors/DistributorRules.h"
#include "kit/controller/NavigationItem.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

DSTRBLogic::DSTRBLogic(kit::TableViewStyle style, const QString& distKey, QObject* parent)
    : ZPDVGeneric(style, distKey, parent), model_(this, "de los datos logísticos", ReadFailure::shown()) {
    // A result can be shown while there is no view; the rows then stay in the model, and the table
    // callbacks find them there later.
    model_.onShown([this](const Sections&) {
        if (isViewLoaded()) tableView()->reloadData();
    });
    model_.followSynchronizations({"MIRVO"});
}

// Static and fed only by its argument, so it touches no member of the panel while it runs off the
// main thread.
DSTRBLogic::Sections DSTRBLogic::read(const std::string& distKey) {
    Sections sections;
    for (const auto& [title, type] : DistributorRules::logisticSections()) {
        // A failed read is the panel's failure, never a section without data.
        std::vector<std::shared_ptr<SUP_MIRVORESELLER_LOGISTIC_DATA>> rows;
        for (const auto& r : SUP_MIRVORESELLER_LOGISTIC_DATA::findByResellerNumAndType(distKey, type)) rows.push_back(r);
        // A type without rows still adds its empty vector; leaving it out would put the second
        // section's rows under the first header.
        sections.push_back(std::move(rows));
    }
    return sections;
}

void DSTRBLogic::viewDidLoad() {
    ZPDVGeneric::viewDidLoad();
    setTitle(kTitle);
    distKey_ = pdvKey();
    navigationItem()->setHidesBackButton(true);
    // The lambda carries its own copy of the key, so a later read does not depend on distKey_.
    const std::string key = distKey_.toStdString();
    model_.load([key] { return read(key); });
}

void DSTRBLogic::viewWillDisappear(bool animated) {
    // Covered by a dashboard the panel keeps its history entry; its menu popover closes either way.
    setBackAct(DSTRBDetail::historyOwnerCovered());
    ZPDVGeneric::viewWillDisappear(animated);
}

// The reference points into the model or to the shared empty vector, so use it at once and do not
// keep it across a new read. Before the first result every section gives the empty vector, as does
// an index out of range.
const std::vector<std::shared_ptr<SUP_MIRVORESELLER_LOGISTIC_DATA>>& DSTRBLogic::rowsIn(int section) const {
    static const std::vector<std::shared_ptr<SUP_MIRVORESELLER_LOGISTIC_DATA>> none;
    const Sections& sections = model_.model();
    if (section < 0 || section >= static_cast<int>(sections.size())) return none;
    return sections[static_cast<std::size_t>(section)];
}

int DSTRBLogic::numberOfSections(kit::TableView*) { return static_cast<int>(DistributorRules::logisticSections().size()); }

int DSTRBLogic::numberOfRowsInSection(kit::TableView*, int section) { return static_cast<int>(rowsIn(section).size()); }

int DSTRBLogic::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return kRowHeight; }

int DSTRBLogic::heightForHeaderInSection(kit::TableView*, int) { return 50; }

QWidget* DSTRBLogic::viewForHeaderInSection(kit::TableView*, int section) {
    const auto& sections = DistributorRules::logisticSections();
    if (section < 0 || section >= static_cast<int>(sections.size())) return nullptr;
    auto* header = new CustomFlatHeader;
    header->titleLabel()->setText(sections[static_cast<std::size_t>(section)].first);
    return header;
}

kit::TableViewCell* DSTRBLogic::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // A new cell is made on each call, so the labels added below never pile up on those of an
    // earlier row.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    const auto& rows = rowsIn(indexPath.section);
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(rows.size())) return cell;
    const auto& row = *rows[static_cast<std::size_t>(indexPath.row)];
    QWidget* content = cell->contentView();
    auto label = [&](const QRect& frame, const QString& value, bool right) {
        auto* l = new ZLabel(frame, content);
        l->setText(value);
        l->setTextAlignment(right ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
        if (right) l->changeFontColor(Qt::black);
    };
    // The values are right-aligned on x 630; they reach left to the titles' column, so that a distributor's
    // name longer than 200 points shows whole.
    label(QRect(60, 0, 200, 35), QStringLiteral("Código"), false);
    // Both values start at 270 and are 360 wide, which ends them at 630. The second line spans 40
    // to 75 and so fits in kRowHeight, 80.
    label(QRect(270, 0, 360, 35), QString::fromStdString(row.RESLLER_REL()), true);
    label(QRect(60, 40, 200, 35), QStringLiteral("Nombre"), false);
    label(QRect(270, 40, 360, 35), textOf(row.NAME()), true);
    return cell;
}
