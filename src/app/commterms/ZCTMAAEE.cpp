#include "app/commterms/ZCTMAAEE.h"

#include "app/common/CustomCellBackground.h"
#include "app/common/OptionalText.h"
#include "app/commterms/CTChrome.h"
#include "app/commterms/CTLookup.h"
#include "app/commterms/CommTermsRules.h"
#include "kit/drawing/Color.h"

ZCTMAAEE::ZCTMAAEE(const QString& pdvKey, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Plain, parent), pdvKey_(pdvKey) {
    getAcciones();
}

bool ZCTMAAEE::vigente(const std::optional<std::string>& status) {
    if (!status) return true;
    return status->empty() || *status == "A" || *status == "B" || *status == "C" || *status == "E";
}

void ZCTMAAEE::getAcciones() {
    datos_ = SUP_MIRVOPDV_AAEE_DW::findByPdvKey(pdvKey_.toStdString());
    for (std::size_t i = datos_.size(); i-- > 0;)
        if (!vigente(datos_[i]->STAT_ACUER())) datos_.erase(datos_.begin() + static_cast<std::ptrdiff_t>(i));
}

void ZCTMAAEE::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    tableView()->setBackgroundColor(kit::Color::clear());
    tableView()->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    tableView()->setRowHeight(24);
}

int ZCTMAAEE::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(datos_.size()); }

kit::TableViewCell* ZCTMAAEE::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // Every row gets a new cell; without a reuse identifier the table deletes the ones it drops.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QString());
    cell->setBackgroundView(new CustomCellBackground());
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(datos_.size())) return cell;
    const auto& a = *datos_[static_cast<std::size_t>(indexPath.row)];
    const auto cost = a.COSTETEO();
    const auto plazos = a.NUMMESES();
    CTChrome::celda(cell, 0, 113, 24, QString::fromStdString(a.CODACUER()), false);
    CTChrome::celda(cell, 113, 113, 24, CTLookup::fecha(a.FECHAINI()), false);
    CTChrome::celda(cell, 226, 113, 24, CTLookup::fecha(a.FECHAFIN()), false);
    CTChrome::celda(cell, 339, 110, 24, textOf(a.TIPO()), false);
    CTChrome::celda(cell, 449, 110, 24, plazos ? QString::number(*plazos) : QString(), false);
    // The theoretical cost in the two decimals the agreement's own screens show it in.
    CTChrome::celda(cell, 559, 110, 24, cost ? CommTermsRules::formato(*cost, 2) : QString(), false);
    CTChrome::celda(cell, 669, 113, 24, textOf(a.CLIESPEC()), false);
    CTChrome::celda(cell, 782, 113, 24, textOf(a.ID_PDV_TIT()), false);
    CTChrome::celda(cell, 895, 110, 24, textOf(a.STAT_ACUER()), false);
    return cell;
}
