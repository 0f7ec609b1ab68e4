/*
 * Presents two lists as one table, own lines first and competitor lines after them.
 * ZVPCalculos::fila turns a table row into a list and an index there, and the row lookups, texts
 * and row keys start from it. Rows shift when lines come or go, so marks are carried by a key made
 * of the line's kind and number, which linesOf and rowOf translate back to current lines and rows.
 */
#include "app/segmentation/ZVTData.h"

#include "app/segmentation/VolumenPotencialHeaderCell.h"
#include "app/segmentation/ZVPCalculos.h"
#include "kit/drawing/Color.h"
#include "kit/table/TableView.h"

#include <algorithm>

ZVTData::ZVTData(Lines propias, Lines comp, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Plain, parent), propias_(std::move(propias)), comp_(std::move(comp)) {
    tableView()->setBackgroundColor(Qt::transparent);
    tableView()->setAllowsMultipleSelectionDuringEditing(true);
}

ZVTData::~ZVTData() = default;

// Both lists must be in place before the reload, since the table asks for row counts, keys and
// cells through them.
void ZVTData::updateData(Lines propias, Lines comp) {
    propias_ = std::move(propias);
    comp_ = std::move(comp);
    // The table keeps the marks and its place by the lines' keys.
    tableView()->reloadDataInPlace();
}

kit::RowKey ZVTData::keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    const auto key = keyAt(indexPath.row);
    if (!key) return {};
    const auto fila = ZVPCalculos::fila(indexPath.row, static_cast<int>(propias_.size()), static_cast<int>(comp_.size()));
    const auto& line = (fila.propia ? propias_ : comp_)[static_cast<std::size_t>(fila.indice)];
    // Own and competitor lines may share a number, so the letter keeps them apart: number 17 gives
    // "O:17" or "C:17".
    return {QStringLiteral("%1:%2").arg(key->first == VolumePotentialModel::Kind::Own ? 'O' : 'C').arg(key->second), line.stored};
}

std::optional<ZVTData::LineKey> ZVTData::keyAt(int row) const {
    const auto fila = ZVPCalculos::fila(row, static_cast<int>(propias_.size()), static_cast<int>(comp_.size()));
    if (fila.indice < 0) return std::nullopt;
    const auto& line = (fila.propia ? propias_ : comp_)[static_cast<std::size_t>(fila.indice)];
    return LineKey{line.kind, line.key};
}

// Walks the rows through keyAt, so the answer follows the same row mapping as the drawing; kind
// and number must both match.
int ZVTData::rowOf(const LineKey& key) const {
    const int rows = static_cast<int>(propias_.size() + comp_.size());
    for (int row = 0; row < rows; ++row)
        if (keyAt(row) == key) return row;
    return -1;
}

std::vector<ZVTData::LineKey> ZVTData::markedLines() { return linesOf(tableView()->keysForSelectedRows()); }

std::vector<ZVTData::LineKey> ZVTData::linesOf(const QStringList& keys) {
    std::vector<LineKey> lines;
    // Keys without a current row are skipped, so the result can be shorter than the input.
    for (const QString& k : keys)
        if (const auto ip = tableView()->indexPathForKey(k))
            if (const auto key = keyAt(ip->row)) lines.push_back(*key);
    return lines;
}

QStringList ZVTData::textos(int row) const {
    const auto fila = ZVPCalculos::fila(row, static_cast<int>(propias_.size()), static_cast<int>(comp_.size()));
    // A row in neither list still gets a full set of blank column texts.
    if (fila.indice < 0) return QStringList(VolumenPotencialCell::kColumnas, QString());
    const auto& line = (fila.propia ? propias_ : comp_)[static_cast<std::size_t>(fila.indice)];
    const QString tipo = fila.propia ? ZVPCalculos::tipoLinea(line.type) : ZVPCalculos::kCompetencia;
    return {tipo, line.container, line.segment, line.mark, line.formatText, ZVPCalculos::textoTabla(line.volume)};
}

int ZVTData::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(propias_.size() + comp_.size()); }

int ZVTData::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return 44; }

int ZVTData::heightForHeaderInSection(kit::TableView*, int) { return 30; }

QWidget* ZVTData::viewForHeaderInSection(kit::TableView*, int) { return new VolumenPotencialHeaderCell; }

kit::TableViewCell* ZVTData::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    auto* cell = dynamic_cast<VolumenPotencialCell*>(table->dequeueReusableCellWithIdentifier(VolumenPotencialCell::kIdentifier));
    if (!cell) cell = new VolumenPotencialCell;
    cell->setBackgroundColor(Qt::transparent);
    cell->setSelectionStyle(table->isEditing() ? kit::TableViewCellSelectionStyle::Blue : kit::TableViewCellSelectionStyle::Gray);
    // Own rows fill 0 to propias_.size() - 1: with 3 own lines, row 2 is black and row 3 blue.
    const bool propia = ip.row < static_cast<int>(propias_.size());
    cell->setTexts(textos(ip.row), propia ? QColor(Qt::black) : QColor(Qt::blue));
    return cell;
}

void ZVTData::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    // While editing a tap marks the line; the table holds the mark by the line's key.
    if (table->isEditing()) return;
    // The delegate gets a row number, which holds only until the next updateData; keyAt gives the
    // lasting name of the line.
    if (auto* d = delegate_.get()) d->editDataAtPath(ip.row);
}

kit::TableViewCellEditingStyle ZVTData::editingStyleForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) {
    return kit::TableViewCellEditingStyle::InsertAndDelete;
}
