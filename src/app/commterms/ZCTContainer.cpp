#include "app/commterms/ZCTContainer.h"

#include "app/common/CustomCellBackground.h"
#include "kit/drawing/Color.h"

#include "SUP_MIRVOCATHIER_OWN_CUST.h"
#include "SUP_MIRVOCOMMTERMS_DISTYPE_CUST.h"
#include "SUP_MIRVOMATERIAL_CUST.h"

#include <QLabel>

ZCTContainer::ZCTContainer(Entradas datos, CTLista tipo, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Plain, parent), datos_(std::move(datos)), tipo_(tipo) {}

QString ZCTContainer::texto(const mobile::LocalEntity& entrada, CTLista tipo) {
    const auto* c = dynamic_cast<const SUP_MIRVOCATHIER_OWN_CUST*>(&entrada);
    switch (tipo) {
        case CTLista::Envase:
            return c ? QString::fromStdString(c->CONTAINER()) : QString();
        case CTLista::Segmento:
            return c ? QString::fromStdString(c->SEGMENT()) : QString();
        case CTLista::Marca:
            return c ? QString::fromStdString(c->MARK()) : QString();
        case CTLista::Formato:
            return c ? QString::fromStdString(c->CAT_FORMAT()) : QString();
        case CTLista::Material: {
            const auto* m = dynamic_cast<const SUP_MIRVOMATERIAL_CUST*>(&entrada);
            return m ? QString::fromStdString(m->PRODUCT_DESC()) : QString();
        }
        case CTLista::Tipo: {
            const auto* t = dynamic_cast<const SUP_MIRVOCOMMTERMS_DISTYPE_CUST*>(&entrada);
            return t ? QString::fromStdString(t->DISCOUNT_DESC()) : QString();
        }
    }
    return {};
}

void ZCTContainer::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    tableView()->setSeparatorColor(kit::Color::clear());
    if (datos_.empty()) tableView()->setScrollEnabled(false);
}

int ZCTContainer::numberOfRowsInSection(kit::TableView*, int) { return datos_.empty() ? 1 : static_cast<int>(datos_.size()); }

kit::TableViewCell* ZCTContainer::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // Every row gets a new cell; without a reuse identifier the table deletes the ones it drops.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QString());
    cell->setBackgroundView(new CustomCellBackground());
    if (datos_.empty()) {
        cell->textLabel()->setText(kSinDatos);
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        return cell;
    }
    if (indexPath.row >= 0 && indexPath.row < static_cast<int>(datos_.size()) && datos_[static_cast<std::size_t>(indexPath.row)])
        cell->textLabel()->setText(texto(*datos_[static_cast<std::size_t>(indexPath.row)], tipo_));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    return cell;
}

void ZCTContainer::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (datos_.empty() || indexPath.row < 0 || indexPath.row >= static_cast<int>(datos_.size())) return;
    if (auto* d = delegate_.get()) d->selectedObject(datos_[static_cast<std::size_t>(indexPath.row)], tipo_);
}
