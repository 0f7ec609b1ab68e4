/*
 * Builds and identifies the small tables that show one category each. prepare gives a table a tag
 * made of a base plus the category's index, and indexOf reverses that sum, so both must be given
 * the same base. The remaining functions make the rows and title bars and mark chosen values.
 */
#include "app/activity/CategoryTables.h"

#include "app/activity/ActivityBars.h"
#include "app/common/ZColorSelector.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/ViewTag.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QPalette>

// With base 100 and three categories, tags 100 to 102 give 0 to 2; any other tag, or no table,
// gives -1.
int CategoryTables::indexOf(const kit::TableView* table, int firstTag, std::size_t categories) {
    if (!table) return -1;
    const int index = kit::tag(table) - firstTag;
    return index < 0 || index >= static_cast<int>(categories) ? -1 : index;
}

void CategoryTables::prepare(kit::TableView* table, int firstTag, int index, const QColor& background, bool multipleChoice,
                             kit::TableViewDataSource* dataSource, kit::TableViewDelegate* delegate,
                             QList<QPointer<kit::TableView>>& tables) {
    // Tagged before the reload below, so that a data source asking indexOf during the fill finds
    // the category.
    kit::setTag(table, firstTag + index);
    table->setSeparatorColor(Qt::transparent);
    table->setBackgroundColor(background);
    if (multipleChoice) {
        table->setAllowsMultipleSelection(true);
        table->setAllowsMultipleSelectionDuringEditing(true);
        table->setEditing(true);
    }
    table->setDataSource(dataSource);
    table->setDelegate(delegate);
    // Held as QPointer, so an entry turns null once its table is destroyed.
    tables << table;
    table->show();
    table->reloadData();
}

// Asks chosen about each row and selects the accepted ones in section 0; rows not chosen are left
// as they are, not deselected.
void CategoryTables::markRows(kit::TableView* table, std::size_t rows, const std::function<bool(std::size_t)>& chosen,
                              kit::TableViewScrollPosition position) {
    for (std::size_t row = 0; row < rows; ++row)
        if (chosen(row)) table->selectRowAtIndexPath(kit::IndexPath::forRow(static_cast<int>(row), 0), true, position);
}

kit::TableViewCell* CategoryTables::cell(QWidget* background) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(15));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForTitles());
    if (background) cell->setBackgroundView(background);
    kit::LayerStyle::of(cell)->setBorder(1, Qt::lightGray);
    kit::LayerStyle::of(cell)->setCornerRadius(1);
    return cell;
}

QWidget* CategoryTables::header(const QString& title, int width, int height) {
    auto* header = new QWidget;
    header->resize(width, height);
    // The bar starts one pixel down and is one shorter: a height of 30 gives a bar of 29 below the
    // gap.
    auto* bar = ActivityBars::titleBar(header, QRect(0, 1, width, height - 1), capitalized(title));
    kit::LayerStyle::of(bar)->setCornerRadius(1);
    return header;
}

// Only white space starts a new word: "coca-cola ZERO" becomes "Coca-cola Zero", and the letter
// after an opening bracket stays small.
QString CategoryTables::capitalized(const QString& title) {
    QString out = title.toLower();
    bool start = true;
    for (auto& c : out) {
        if (start && c.isLetter()) c = c.toUpper();
        start = c.isSpace();
    }
    return out;
}
