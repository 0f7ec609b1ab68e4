/*
 * Turns one agreement into the caption, text and optional light of each amounts row. The base
 * class holds the agreement and rowAt picks the row through kFilas, so the order of that array is
 * the order on screen. The light getters serve rowAt, which first makes sure that there is an
 * agreement.
 */
#include "app/agreements/PDVAAEEImportes.h"

#include "app/agreements/AgreementReading.h"
#include "app/agreements/AgreementTexts.h"
#include "app/common/RowOrder.h"

PDVAAEEImportes::PDVAAEEImportes(kit::TableViewStyle style, std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> aaee, QObject* parent)
    : AgreementTab(style, std::move(aaee), agreements::texts::kTabImportes, 470, parent) {}

bool PDVAAEEImportes::isVivo() const { return currentAAEE_ && agreements::isVivo(currentAAEE_->STAT_ACUER()); }
bool PDVAAEEImportes::isVigente() const {
    return currentAAEE_ && agreements::isVigente(currentAAEE_->FECHAINI(), agreements::today());
}
// Reads currentAAEE_ untested, as does the getter below, so call them only with an agreement
// present. This light is decided from IMPACPRO, the figure that the Provisionado row prints.
QString PDVAAEEImportes::getSemaforoImporte() const {
    return agreements::lightImage(agreements::amountLight(currentAAEE_->IMPACPRO()));
}
QString PDVAAEEImportes::getSemaforoCuotasImpagadas() const {
    return agreements::lightImage(agreements::unpaidLight(currentAAEE_->CUOATIMAPG()));
}

AgreementTab::Row PDVAAEEImportes::rowAt(int row) {
    Row r;
    const auto fila = rows::at(kFilas, row);
    // A row outside kFilas, or a tab without an agreement, yields an empty Row.
    if (!fila || !currentAAEE_) return r;
    const auto& a = *currentAAEE_;
    switch (*fila) {
        case Fila::Importe:
            r = {agreements::texts::kImporteAcuerdo, textOf(agreements::oneDecimal(a.IMPACUER())), {}};
            break;
        case Fila::AcumuladoAmortizado:
            r = {agreements::texts::kImporteAcumuladoAmortizado, textOf(agreements::oneDecimal(a.IMPAMORT())), {}};
            break;
        case Fila::Amortizado:
            r = {agreements::texts::kImporteAmortizado, textOf(agreements::oneDecimal(a.IMPAMORTEF())), {}};
            break;
        case Fila::Saldo:
            r = {agreements::texts::kSaldoContrato,
                 textOf(agreements::oneDecimal(agreements::difference(a.IMPACUER(), a.IMPAMORT()))),
                 {}};
            break;
        case Fila::NoConsumido: {
            // The type decides what this row means. A live "YPRA" agreement with CUOATIMAPG 3
            // shows the instalments caption, the count 3 and a light, whatever its start date; a
            // missing count is shown as 0. A live "YFPE" agreement not yet in force shows its
            // amount without a light. No type, or another one, leaves only the caption.
            const auto tipo = a.TIPO().value_or(std::string());
            if (a.TIPO() && (tipo == "YFPE" || tipo == "ZPEX")) {
                r = {agreements::texts::kImporteNoConsumido,
                     textOf(agreements::oneDecimal(agreements::difference(a.IMPAMORT(), a.IMPAMORTTI()))),
                     {}};
                if (isVivo() && isVigente()) r.light = getSemaforoImporte();
            } else if (a.TIPO() && tipo == "YPRA") {
                r = {agreements::texts::kCuotasImpagadas, textOf(agreements::grouped(a.CUOATIMAPG().value_or(0))), {}};
                if (isVivo()) r.light = getSemaforoCuotasImpagadas();
            } else {
                r = {agreements::texts::kImporteNoConsumido, {}, {}};
            }
            break;
        }
        case Fila::Provisionado:
            r = {agreements::texts::kImporteProvisionado, textOf(agreements::oneDecimal(a.IMPACPRO())), {}};
            break;
    }
    return r;
}
