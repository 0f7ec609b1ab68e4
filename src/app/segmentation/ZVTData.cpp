#include "app/segmentation/ZVTData.h"

#include "SUP_MIRVOCATHIER_COMP_FORMAT_CUST.h"
#include "SUP_MIRVOCATHIER_COMP_MAT_CUST.h"
#include "SUP_MIRVOCATHIER_OWN_CUST.h"
#include "SUP_MIRVOPDV_VOL_POT_COMP.h"
#include "SUP_MIRVOPDV_VOL_POT_OWN.h"
#include "app/segmentation/VolumenPotencialHeaderCell.h"
#include "app/segmentation/ZVPCalculos.h"
#include "kit/drawing/Color.h"
#include "kit/table/TableView.h"

#include <algorithm>

namespace {

QString textoVT(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

ZVTData::ZVTData(mobile::ObjectList<SUP_MIRVOPDV_VOL_POT_OWN> propias, mobile::ObjectList<SUP_MIRVOPDV_VOL_POT_COMP> comp,
                 QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Plain, parent), propias_(std::move(propias)), comp_(std::move(comp)) {
    tableView()->setBackgroundColor(Qt::transparent);
    tableView()->setAllowsMultipleSelectionDuringEditing(true);
    cargarCategorias();
}

ZVTData::~ZVTData() = default;

void ZVTData::cargarCategorias() {
    own_.clear();
    material_.clear();
    format_.clear();
    for (const auto& r : SUP_MIRVOCATHIER_OWN_CUST::findAll())
        own_[textoVT(r->CATEGORY_ID())] = {textoVT(r->CONTAINER()), textoVT(r->SEGMENT()), textoVT(r->MARK()),
                                           textoVT(r->CAT_FORMAT())};
    for (const auto& r : SUP_MIRVOCATHIER_COMP_MAT_CUST::findAll())
        material_[textoVT(r->CATEGORY_ID())] = {QString(), textoVT(r->SEGMENT()), textoVT(r->MARK()), QString()};
    for (const auto& r : SUP_MIRVOCATHIER_COMP_FORMAT_CUST::findAll())
        format_[textoVT(r->CATEGORY_ID())] = {textoVT(r->CONTAINER()), QString(), QString(), textoVT(r->CAT_FORMAT())};
}

void ZVTData::updateData(mobile::ObjectList<SUP_MIRVOPDV_VOL_POT_OWN> propias,
                         mobile::ObjectList<SUP_MIRVOPDV_VOL_POT_COMP> comp) {
    propias_ = std::move(propias);
    comp_ = std::move(comp);
    cargarCategorias();
    tableView()->reloadData();
}

QStringList ZVTData::textos(int row) const {
    const auto fila = ZVPCalculos::fila(row, static_cast<int>(propias_.size()), static_cast<int>(comp_.size()));
    if (fila.indice < 0) return QStringList(VolumenPotencialCell::kColumnas, QString());
    const auto find = [](const std::map<QString, Categoria>& m, const std::string& key) {
        const auto it = m.find(textoVT(key));
        return it == m.end() ? Categoria{} : it->second;
    };
    if (fila.propia) {
        const auto& line = propias_[static_cast<std::size_t>(fila.indice)];
        const Categoria c = find(own_, line->CAT_PROP());
        return {ZVPCalculos::tipoLinea(textoVT(line->TYPE())), c.container, c.segment, c.mark, c.format,
                ZVPCalculos::textoTabla(line->VOL())};
    }
    const auto& line = comp_[static_cast<std::size_t>(fila.indice)];
    const Categoria m = find(material_, line->CAT_COMP_MAT());
    const Categoria f = find(format_, line->CAT_COMP_FORMAT());
    return {ZVPCalculos::kCompetencia, f.container, m.segment, m.mark, f.format, ZVPCalculos::textoTabla(line->VOL())};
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
