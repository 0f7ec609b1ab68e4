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

void ZVTData::updateData(Lines propias, Lines comp) {
    const std::vector<LineKey> marcadas = markedLines();
    const bool marcando = selectedPath_.has_value();
    propias_ = std::move(propias);
    comp_ = std::move(comp);
    // The table keeps what it draws marked and its place by the lines' keys; the marks to delete follow the same.
    tableView()->reloadDataInPlace();
    if (!marcando) return;
    selectedPath_.emplace();
    for (const LineKey& key : marcadas)
        if (const int row = rowOf(key); row >= 0) selectedPath_->push_back({0, row});
}

QString ZVTData::keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    const auto key = keyAt(indexPath.row);
    if (!key) return {};
    return QStringLiteral("%1:%2").arg(key->first == VolumePotentialModel::Kind::Own ? 'O' : 'C').arg(key->second);
}

std::optional<ZVTData::LineKey> ZVTData::keyAt(int row) const {
    const auto fila = ZVPCalculos::fila(row, static_cast<int>(propias_.size()), static_cast<int>(comp_.size()));
    if (fila.indice < 0) return std::nullopt;
    const auto& line = (fila.propia ? propias_ : comp_)[static_cast<std::size_t>(fila.indice)];
    return LineKey{line.kind, line.key};
}

int ZVTData::rowOf(const LineKey& key) const {
    const int rows = static_cast<int>(propias_.size() + comp_.size());
    for (int row = 0; row < rows; ++row)
        if (keyAt(row) == key) return row;
    return -1;
}

std::vector<ZVTData::LineKey> ZVTData::markedLines() const {
    std::vector<LineKey> keys;
    if (!selectedPath_) return keys;
    for (const kit::IndexPath& p : *selectedPath_)
        if (const auto key = keyAt(p.row); key && std::find(keys.begin(), keys.end(), *key) == keys.end()) keys.push_back(*key);
    return keys;
}

QStringList ZVTData::textos(int row) const {
    const auto fila = ZVPCalculos::fila(row, static_cast<int>(propias_.size()), static_cast<int>(comp_.size()));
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
    const bool propia = ip.row < static_cast<int>(propias_.size());
    cell->setTexts(textos(ip.row), propia ? QColor(Qt::black) : QColor(Qt::blue));
    return cell;
}

void ZVTData::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    if (!table->isEditing()) {
        if (auto* d = delegate_.get()) d->editDataAtPath(ip.row);
        return;
    }
    if (!selectedPath_) selectedPath_.emplace();
    selectedPath_->push_back(ip);
}

void ZVTData::didDeselectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    if (!table->isEditing() || !selectedPath_) return;
    auto& paths = *selectedPath_;
    paths.erase(std::remove_if(paths.begin(), paths.end(),
                               [&ip](const kit::IndexPath& p) { return p.section == ip.section && p.row == ip.row; }),
                paths.end());
}

kit::TableViewCellEditingStyle ZVTData::editingStyleForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) {
    return kit::TableViewCellEditingStyle::InsertAndDelete;
}
