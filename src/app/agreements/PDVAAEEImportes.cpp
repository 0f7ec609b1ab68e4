#include "app/agreements/PDVAAEEImportes.h"

#include "app/agreements/AgreementReading.h"
#include "app/agreements/AgreementTexts.h"

using namespace agreements;

PDVAAEEImportes::PDVAAEEImportes(kit::TableViewStyle style, std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> aaee, QObject* parent)
    : AgreementTab(style, std::move(aaee), texts::kTabImportes, 470, parent) {}

bool PDVAAEEImportes::isVivo() const { return currentAAEE_ && agreements::isVivo(currentAAEE_->STAT_ACUER()); }
bool PDVAAEEImportes::isVigente() const { return currentAAEE_ && agreements::isVigente(currentAAEE_->FECHAINI(), today()); }
QString PDVAAEEImportes::getSemaforoImporte() const { return lightImage(amountLight(currentAAEE_->IMPACPRO())); }
QString PDVAAEEImportes::getSemaforoCuotasImpagadas() const { return lightImage(unpaidLight(currentAAEE_->CUOATIMAPG())); }

AgreementTab::Row PDVAAEEImportes::rowAt(int row) {
    Row r;
    if (!currentAAEE_) return r;
    const auto& a = *currentAAEE_;
    switch (row) {
        case 0:
            r = {texts::kImporteAcuerdo, textOf(oneDecimal(a.IMPACUER())), {}};
            break;
        case 1:
            r = {texts::kImporteAcumuladoAmortizado, textOf(oneDecimal(a.IMPAMORT())), {}};
            break;
        case 2:
            r = {texts::kImporteAmortizado, textOf(oneDecimal(a.IMPAMORTEF())), {}};
            break;
        case 3:
            r = {texts::kSaldoContrato, textOf(oneDecimal(difference(a.IMPACUER(), a.IMPAMORT()))), {}};
            break;
        case 4: {
            const auto tipo = a.TIPO().value_or(std::string());
            if (a.TIPO() && (tipo == "YFPE" || tipo == "ZPEX")) {
                r = {texts::kImporteNoConsumido, textOf(oneDecimal(difference(a.IMPAMORT(), a.IMPAMORTTI()))), {}};
                if (isVivo() && isVigente()) r.light = getSemaforoImporte();
            } else if (a.TIPO() && tipo == "YPRA") {
                r = {texts::kCuotasImpagadas, textOf(grouped(a.CUOATIMAPG().value_or(0))), {}};
                if (isVivo()) r.light = getSemaforoCuotasImpagadas();
            } else {
                r = {texts::kImporteNoConsumido, {}, {}};
            }
            break;
        }
        case 5:
            r = {texts::kImporteProvisionado, textOf(oneDecimal(a.IMPACPRO())), {}};
            break;
    }
    return r;
}
