/*
 * Draws the condition lines as a table of five text columns and a comment, from its own copy of
 * the list, so drawing reads nothing from the store. Rows are known to the table by the line's
 * stored key, which lets marks survive a refresh that moves lines, and marked rows are turned back
 * into those keys for the caller. A plain tap goes to the delegate as a row number.
 */
#include "app/commterms/ZCTData.h"

#include "app/common/CustomCellBackground.h"
#include "app/common/TableUtils.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "app/commterms/CommTermsRules.h"
#include "kit/controls/TextView.h"
#include "kit/drawing/Color.h"

ZCTData::ZCTData(const Lineas& datos, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Plain, parent), datos_(datos) {}

// For a list that takes the place of another: it starts again from the top, whereas refreshData()
// keeps the user's place.
void ZCTData::updateData(const Lineas& datos) {
    // The copy is replaced before the reload, because the table's callbacks count and draw from
    // it.
    datos_ = datos;
    tableView()->reloadData();
    tableView()->setContentOffset({0, 0});
}

void ZCTData::refreshData(const Lineas& datos) {
    datos_ = datos;
    // The marks and the place stay on their lines by the lines' keys.
    tableView()->reloadDataInPlace();
}

kit::RowKey ZCTData::keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // A row without a line gets an empty key.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(datos_.size())) return {};
    const CTFila& fila = datos_[static_cast<std::size_t>(indexPath.row)];
    // The key is the decimal text of `clave`, which linesOf() parses back; both must change
    // together. The stored row goes with it.
    return {QString::number(fila.clave), fila.stored};
}

std::vector<std::int64_t> ZCTData::linesOf(const QStringList& keys) const {
    std::vector<std::int64_t> out;
    // A key whose line has left the list is dropped, so the caller gets only lines present now, in
    // the order of the keys.
    for (const QString& key : keys)
        if (const int row = filaDe(datos_, key.toLongLong()); row >= 0)
            out.push_back(datos_[static_cast<std::size_t>(row)].clave);
    return out;
}

std::vector<std::int64_t> ZCTData::markedLines() { return linesOf(tableView()->keysForSelectedRows()); }

// Only the copy shrinks here; the table is not told, so the caller must bring its rows into step.
// Later lines move up one place, which makes row numbers taken earlier stale.
void ZCTData::deleteItem(int index) {
    if (index >= 0 && index < static_cast<int>(datos_.size())) datos_.erase(datos_.begin() + index);
}

void ZCTData::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    tableView()->setBackgroundColor(kit::Color::clear());
}

int ZCTData::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(datos_.size()); }

kit::TableViewCell* ZCTData::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    // Every row gets a new cell; without a reuse identifier the table deletes the ones it drops.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QString());
    cell->setBackgroundColor(kit::Color::clear());
    cell->setBackgroundView(new CustomCellBackground());
    // Chosen when the cell is made, by the mode the table is in at that moment.
    cell->setSelectionStyle(table->isEditing() ? kit::TableViewCellSelectionStyle::Blue : kit::TableViewCellSelectionStyle::Gray);
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(datos_.size())) return cell;
    const CTFila& line = datos_[static_cast<std::size_t>(indexPath.row)];
    struct Col {
        QRect box;
        QString text;
    };
    // Each box starts one point after the previous one ends: the first covers 0 to 198 and the
    // second starts at 200. A change of width therefore moves every column to its right, the
    // comment included.
    const Col cols[] = {{{0, 0, 199, 42}, line.material},
                        {{200, 0, 79, 42}, line.descuento()},
                        {{280, 0, 199, 42}, line.tipo},
                        {{480, 0, 139, 42}, line.politica()},
                        {{620, 0, 139, 42}, CommTermsRules::estadoLinea(line.status)}};
    for (const Col& c : cols) {
        // Inside its box: a text running past it would lie under the next column, or under the open editor.
        auto* label = new ZLabel(c.box.adjusted(1, 1, -1, -1), cell);
        label->setNumberOfLines(0);
        label->setTextAlignment(Qt::AlignCenter);
        label->changeFontSize(15);
        label->setText(c.text);
        TableUtils::recuadro(c.box, cell);
    }
    // A text view instead of a label, so that a comment longer than the row's height can be
    // scrolled while staying read-only.
    auto* comment = new kit::TextView(cell->contentView());
    comment->setGeometry(764, 1, 244, 40);
    comment->setTextColor(ZColorSelector::colorForText());
    comment->setTextAlignment(Qt::AlignLeft);
    comment->setBackgroundColor(kit::Color::clear());
    comment->setFont(ZColorSelector::fontForTextWithSize(11));
    comment->setEditable(false);
    comment->setScrollEnabled(true);
    // A line without a comment shows an empty box.
    comment->setText(QString::fromStdString(line.linea.comments.value_or(std::string())));
    TableUtils::recuadro(QRect(760, 0, 244, 42), cell);
    return cell;
}

// Every row answers the same, so no line is left out of marking in edit mode.
kit::TableViewCellEditingStyle ZCTData::editingStyleForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) {
    return kit::TableViewCellEditingStyle::InsertAndDelete;
}

void ZCTData::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    // In edit mode a tap marks the line, which the table holds.
    if (table->isEditing()) return;
    // The row number holds only for the list now shown, so the delegate has to resolve it before
    // the lines are replaced.
    if (auto* d = delegate_.get()) d->editDataAtPath(indexPath.row);
}
