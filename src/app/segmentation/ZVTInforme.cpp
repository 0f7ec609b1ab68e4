#include "app/segmentation/ZVTInforme.h"

#include "SUP_MIRVOCATHIER_OWN_CUST.h"
#include "SUP_MIRVOPDV_VOLCAT_ACUM.h"
#include "app/common/CustomCellBackground.h"
#include "app/common/ZColor.h"
#include "app/segmentation/InformeVentasCell.h"
#include "app/segmentation/VolumenPotencialHeaderCell.h"
#include "app/segmentation/ZVPCalculos.h"
#include "app/segmentation/ZVPOrden.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableView.h"

namespace {

QString textoInf(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

ZVTInforme::ZVTInforme(mobile::ObjectList<SUP_MIRVOPDV_VOLCAT_ACUM> datos, const QString& pdvKey, QObject* parent)
    : kit::ViewController(parent), datos_(std::move(datos)), pdvKey_(pdvKey) {}

ZVTInforme::~ZVTInforme() = default;

ZVTInforme::Meses ZVTInforme::meses(const SUP_MIRVOPDV_VOLCAT_ACUM& r) {
    return {r.MONTH_VOL_1(), r.MONTH_VOL_2(), r.MONTH_VOL_3(), r.MONTH_VOL_4(),  r.MONTH_VOL_5(),  r.MONTH_VOL_6(),
            r.MONTH_VOL_7(), r.MONTH_VOL_8(), r.MONTH_VOL_9(), r.MONTH_VOL_10(), r.MONTH_VOL_11(), r.MONTH_VOL_12()};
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
    // The own hierarchy is read once for the report, not per row.
    categorias_.clear();
    for (const auto& c : SUP_MIRVOCATHIER_OWN_CUST::findAll())
        categorias_[textoInf(c->CATEGORY_ID())] = {textoInf(c->CONTAINER()), textoInf(c->SEGMENT()), textoInf(c->MARK()),
                                                   textoInf(c->CAT_FORMAT())};
    ordenar();
    container_->setDataSource(this);
    container_->setDelegate(this);
    container_->reloadData();
}

void ZVTInforme::ordenar() {
    std::vector<ZProp> filas;
    std::map<std::int64_t, std::shared_ptr<SUP_MIRVOPDV_VOLCAT_ACUM>> porClave;
    for (const auto& row : datos_) {
        ZProp p{row->surrogateKey(), textoInf(row->CATEGORY_ID()), {}, {}, {}};
        if (auto it = categorias_.find(p.categoryId); it != categorias_.end()) {
            p.container = it->second.container;
            p.segment = it->second.segment;
            p.mark = it->second.mark;
        }
        porClave[p.key] = row;
        filas.push_back(p);
    }
    ZVPOrden::ordenar(filas);
    mobile::ObjectList<SUP_MIRVOPDV_VOLCAT_ACUM> ordenados;
    distinc_.clear();
    opened_.clear();
    primera_.clear();
    totales_.clear();
    for (const auto& p : filas) {
        const auto& row = porClave[p.key];
        ordenados.push_back(row);
        mobile::Decimal& total = totales_[p.categoryId];
        for (const auto& m : meses(*row))
            if (m) total += *m;
        if (!primera_.emplace(p.categoryId, row).second) continue;
        distinc_ << p.categoryId;
        opened_ << QStringLiteral("N");
    }
    datos_ = std::move(ordenados);
}

std::optional<mobile::Decimal> ZVTInforme::volumeForMonth(int month, const QString& category) const {
    if (month < 1 || month > 12) return std::nullopt;
    const auto it = primera_.find(category);
    if (it == primera_.end()) return std::nullopt;
    return meses(*it->second)[static_cast<std::size_t>(month - 1)];
}

mobile::Decimal ZVTInforme::calculateTotalForCate(const QString& category) const {
    const auto it = totales_.find(category);
    return it == totales_.end() ? mobile::Decimal() : it->second;
}

QStringList ZVTInforme::textos(int row) const {
    if (row < 0 || row >= distinc_.size()) return {};
    const QString& cat = distinc_[row];
    Categoria c;
    if (auto it = categorias_.find(cat); it != categorias_.end()) c = it->second;
    return {kFacturado, c.container, c.segment, c.mark, c.format, ZVPCalculos::textoTabla(calculateTotalForCate(cat))};
}

QStringList ZVTInforme::textosMeses(int row) const {
    QStringList out;
    if (row < 0 || row >= distinc_.size()) return out;
    for (int m = 1; m <= 12; ++m) out << ZVPCalculos::textoTabla(volumeForMonth(m, distinc_[row]));
    return out;
}

int ZVTInforme::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(distinc_.size()); }

int ZVTInforme::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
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
    if (opened_.value(ip.row) == QStringLiteral("Y"))
        cell->setMeses(textosMeses(ip.row));
    else
        cell->setMeses(std::nullopt);
    return cell;
}

void ZVTInforme::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    if (ip.row < 0 || ip.row >= opened_.size()) return;
    opened_[ip.row] = opened_[ip.row] == QStringLiteral("Y") ? QStringLiteral("N") : QStringLiteral("Y");
    table->reloadSections({0}, kit::TableViewRowAnimation::Fade);
}
