/*
 * Draws prepared content as a table: the sections and rows were settled when the content was
 * built, and the callbacks look them up by index. A row becomes either a comment, with a label
 * above a text box, or a title with its value and an optional detail. Lookups go through value(),
 * so an index out of range gives an empty section or row instead of failing.
 */
#include "app/pdvpanels/PVActivityCard.h"

#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "app/pdvpanels/PVPanelCells.h"
#include "kit/controls/TextView.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>

PVActivityCard::PVActivityCard(kit::TableViewStyle style, PVActivityCardContent content, QObject* parent)
    : kit::TableViewController(style, parent), content_(std::move(content)) {}

void PVActivityCard::loadView() {
    kit::TableViewController::loadView();
    tableView()->setBackgroundView(new QWidget);
    // Rows beyond the height the embedding screen gives the table cannot be scrolled to.
    tableView()->setScrollEnabled(false);
    tableView()->setBackgroundColor(Qt::transparent);
}

int PVActivityCard::numberOfSections(kit::TableView*) { return static_cast<int>(content_.sections.size()); }

int PVActivityCard::numberOfRowsInSection(kit::TableView*, int section) {
    return static_cast<int>(content_.sections.value(section).rows.size());
}

int PVActivityCard::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    return content_.sections.value(indexPath.section).rows.value(indexPath.row).height();
}

int PVActivityCard::heightForHeaderInSection(kit::TableView*, int) { return 40; }

QWidget* PVActivityCard::viewForHeaderInSection(kit::TableView*, int section) {
    // The 40 repeats heightForHeaderInSection; change the two together.
    return PVPanelCells::flatHeader(content_.sections.value(section).title, 40);
}

kit::TableViewCell* PVActivityCard::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    // Copied, since value() returns temporaries that a reference into them would outlive.
    const PVActivityCardContent::Row row = content_.sections.value(indexPath.section).rows.value(indexPath.row);
    // Built for its row each time: the card is small and a reused cell would keep another row's label.
    auto* cell = new kit::TableViewCell(row.detail.isEmpty() ? kit::TableViewCellStyle::Default : kit::TableViewCellStyle::Value1,
                                        QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // A comment row returns early, so its title, detail and value are not drawn.
    if (row.comment) {
        auto* label = new ZLabel(QRect(10, 0, 180, 35), cell->contentView());
        label->setText(row.commentLabel);
        label->widenToText();
        label->show();
        // Points to the comment box built last, and turns null when its cell is destroyed.
        textView_ = new kit::TextView(cell->contentView());
        textView_->setGeometry(10, 30, 600, 100);
        textView_->setFont(ZColorSelector::fontForTextWithSize(18));
        textView_->setTextColor(Qt::black);
        textView_->setBackgroundColor(Qt::transparent);
        textView_->setEditable(false);
        textView_->setText(row.commentText);
        textView_->show();
        return cell;
    }
    PVPanelCells::styleTitle(cell, row.title);
    // The same test chose the Value1 style, so the detail label is used just on cells built with
    // it.
    if (!row.detail.isEmpty()) cell->detailTextLabel()->setText(row.detail);
    const int width = table->width();
    auto* value = PVPanelCells::addValueLabel(cell, 0, row.value);
    // A table 768 wide puts the value at 350 to 600; one of exactly 320 takes the narrow layout,
    // 100 to 300.
    value->setGeometry(width > 320 ? QRect(350, 0, 250, 35) : QRect(100, 0, 200, 35));
    return cell;
}
