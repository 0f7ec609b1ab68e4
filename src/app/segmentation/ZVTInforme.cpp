/*
 * Lists billed volumes, one row per entry of rows_, and unfolds a row's twelve months when it is
 * tapped. distinc_ and opened_ run parallel to rows_: the first holds the category, the second "Y"
 * or "N" for open or closed. updateData refills all three together, a tap flips one flag, and both
 * the row height and the cell contents depend on that flag.
 */
#include "app/segmentation/ZVTInforme.h"

#include "app/common/CustomCellBackground.h"
#include "app/common/ZColor.h"
#include "app/segmentation/InformeVentasCell.h"
#include "app/segmentation/VolumenPotencialHeaderCell.h"
#include "app/segmentation/ZVPCalculos.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableView.h"

ZVTInforme::ZVTInforme(Rows rows, QObject* parent) : kit::ViewController(parent) { updateData(std::move(rows)); }

ZVTInforme::~ZVTInforme() = default;

void ZVTInforme::updateData(Rows rows) {
    // Open categories are noted by name before the lists are cleared, because positions can
    // change: with A open, new rows B, A, C give N, Y, N.
    const QStringList abiertas = [this] {
        QStringList out;
        for (int i = 0; i < distinc_.size(); ++i)
            if (opened_.value(i) == QStringLiteral("Y")) out << distinc_[i];
        return out;
    }();
    rows_ = std::move(rows);
    distinc_.clear();
    opened_.clear();
    for (const auto& row : rows_) {
        distinc_ << row.category;
        opened_ << (abiertas.contains(row.category) ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    // The constructor calls this before loadView has built the table.
    if (container_) container_->reloadData();
}

void ZVTInforme::loadView() {
    auto* root = new QWidget();
    root->resize(1005, 560);
    container_ = new kit::TableView(QRect(0, 50, 1005, 510), kit::TableViewStyle::Plain, root);
    container_->setBackgroundColor(Qt::transparent);
    container_->setSeparatorColor(Qt::transparent);
    setView(root);
}

void ZVTInforme::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    container_->setDataSource(this);
    container_->setDelegate(this);
    container_->reloadData();
}

// The pointer leads into rows_ and is valid only until updateData replaces them; with a repeated
// category the first row wins.
const VolumePotentialModel::ReportRow* ZVTInforme::rowOf(const QString& category) const {
    for (const auto& row : rows_)
        if (row.category == category) return &row;
    return nullptr;
}

std::optional<mobile::Decimal> ZVTInforme::volumeForMonth(int month, const QString& category) const {
    if (month < 1 || month > 12) return std::nullopt;
    const auto* row = rowOf(category);
    // Month 1 is stored at index 0 and month 12 at 11, hence the range test above. An empty result
    // also covers an unknown category and a month without a value.
    return row ? row->months[static_cast<std::size_t>(month - 1)] : std::nullopt;
}

mobile::Decimal ZVTInforme::calculateTotalForCate(const QString& category) const {
    const auto* row = rowOf(category);
    return row ? row->total : mobile::Decimal();
}

QStringList ZVTInforme::textos(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
    const auto& r = rows_[static_cast<std::size_t>(row)];
    return {kFacturado, r.container, r.segment, r.mark, r.format, ZVPCalculos::textoTabla(r.total)};
}

QStringList ZVTInforme::textosMeses(int row) const {
    QStringList out;
    if (row < 0 || row >= distinc_.size()) return out;
    for (int m = 1; m <= 12; ++m) out << ZVPCalculos::textoTabla(volumeForMonth(m, distinc_[row]));
    return out;
}

int ZVTInforme::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(distinc_.size()); }

int ZVTInforme::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    // value() gives an empty string for a row out of range, which counts as closed.
    return opened_.value(ip.row) == QStringLiteral("Y") ? InformeVentasCell::kAlturaAbierta : InformeVentasCell::kAlturaCerrada;
}

int ZVTInforme::heightForHeaderInSection(kit::TableView*, int) { return 30; }

QWidget* ZVTInforme::viewForHeaderInSection(kit::TableView*, int) {
    auto* header = new VolumenPotencialHeaderCell;
    kit::LayerStyle::of(header)->setBorder(1, Qt::white);
    return header;
}

kit::TableViewCell* ZVTInforme::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    auto* cell = dynamic_cast<InformeVentasCell*>(table->dequeueReusableCellWithIdentifier(InformeVentasCell::kIdentifier));
    if (!cell) cell = new InformeVentasCell;
    cell->setBackgroundColor(Qt::transparent);
    cell->setBackgroundView(new CustomCellBackground);
    cell->setSelectionStyle(table->isEditing() ? kit::TableViewCellSelectionStyle::Blue : kit::TableViewCellSelectionStyle::Gray);
    cell->setDatos(textos(ip.row));
    // A reused cell may still hold another row's months, so the closed case clears them
    // explicitly.
    if (opened_.value(ip.row) == QStringLiteral("Y"))
        cell->setMeses(textosMeses(ip.row));
    else
        cell->setMeses(std::nullopt);
    return cell;
}

void ZVTInforme::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    if (ip.row < 0 || ip.row >= opened_.size()) return;
    opened_[ip.row] = opened_[ip.row] == QStringLiteral("Y") ? QStringLiteral("N") : QStringLiteral("Y");
    // The flag is flipped first, since the reload asks again for height and cell.
    table->reloadSections({0}, kit::TableViewRowAnimation::Fade);
}
