/*
 * Builds the table of an agreement tab from what the subclass supplies: rowCount sets the number
 * of rows, and rowAt gives the texts and the optional light of each. The base class alone decides
 * fonts, positions and header, so the tabs look alike.
 */
#include "app/agreements/AgreementTab.h"

#include "app/agreements/AgreementImages.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/ZColorSelector.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/ImageView.h"
#include "kit/controls/Label.h"
#include "kit/drawing/TextColor.h"

// The tab shares ownership of the agreement, which therefore lives at least as long as the tab.
AgreementTab::AgreementTab(kit::TableViewStyle style, std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> aaee, QString headerTitle, int height,
                           QObject* parent)
    : kit::TableViewController(style, parent),
      currentAAEE_(std::move(aaee)),
      headerTitle_(std::move(headerTitle)),
      height_(height) {}

void AgreementTab::viewDidLoad() {
    view()->setGeometry(0, 30, 430, height_);
    tableView()->setScrollEnabled(false);
    tableView()->setBackgroundView(nullptr);
    tableView()->setBackgroundColor(Qt::transparent);
    tableView()->setDelegate(this);
}

// The section is ignored: each section would get the same rows.
int AgreementTab::numberOfRowsInSection(kit::TableView*, int) { return rowCount(); }

kit::TableViewCell* AgreementTab::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // A new cell for every request, so the rows always show the stored agreement.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    kit::setTextColor(cell->detailTextLabel(), Qt::black);
    const Row row = rowAt(indexPath.row);
    // Set before the two forms part, so a row with a light shows its value as well.
    cell->detailTextLabel()->setText(row.value);
    if (row.light.isEmpty()) {
        cell->textLabel()->setText(row.title);
        return cell;
    }
    // The cell's own title is blanked because a separate label, moved right to make room for the
    // light, carries it; otherwise the title would appear twice.
    cell->textLabel()->setText(QString());
    auto* label = new kit::Label(row.title, cell->contentView());
    // Clear of the light, whose frame the cell (not its content view) holds.
    label->setGeometry(100, 10, 220, 21);
    label->setNumberOfLines(1);
    label->setFont(ZColorSelector::fontForTextWithSize(18));
    label->setTextColor(ZColorSelector::colorForText());
    label->setBackgroundColor(Qt::transparent);
    kit::setTag(label, kLightLabelTag);
    auto* image = new kit::ImageView(AgreementImages::named(row.light), cell);
    image->setGeometry(34, 10, 60, 21);
    // The widget keeps the image's name, so which light a row shows can be read back without
    // comparing pictures.
    image->setObjectName(row.light);
    kit::setTag(image, kLightImageTag);
    return cell;
}

int AgreementTab::heightForHeaderInSection(kit::TableView*, int) { return 50; }

QWidget* AgreementTab::viewForHeaderInSection(kit::TableView*, int) {
    auto* header = new CustomFlatHeader;
    header->titleLabel()->setText(headerTitle_);
    return header;
}
