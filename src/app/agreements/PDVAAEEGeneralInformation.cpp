/*
 * Supplies the rows of the general-information tab to its base class AgreementTab. rowAt() looks
 * up the field for a row number in kFilas and pairs its caption with a text read from the
 * agreement, so the order of that array is the order on screen.
 */
#include "app/agreements/PDVAAEEGeneralInformation.h"

#include "app/agreements/AgreementReading.h"
#include "app/agreements/AgreementTexts.h"
#include "app/common/RowOrder.h"

PDVAAEEGeneralInformation::PDVAAEEGeneralInformation(kit::TableViewStyle style, std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> aaee,
                                                     QObject* parent)
    : AgreementTab(style, std::move(aaee), agreements::texts::kInfoGeneralPdV, 500, parent) {}

AgreementTab::Row PDVAAEEGeneralInformation::rowAt(int row) {
    namespace t = agreements::texts;
    const auto fila = rows::at(kFilas, row);
    // A row outside the list, or a tab without an agreement, gives an empty Row; past this point
    // both can be dereferenced.
    if (!fila || !currentAAEE_) return {};
    const auto& a = *currentAAEE_;
    switch (*fila) {
        case Fila::Acuerdo:
            return {t::kNumeroAcuerdo, textOf(a.CODACUER()), {}};
        case Fila::FechaInicio:
            return {t::kFechaDeInicio, textOf(agreements::dayMonthYear(a.FECHAINI())), {}};
        case Fila::FechaFin:
            return {t::kFechaDeFin, textOf(agreements::dayMonthYear(a.FECHAFIN())), {}};
        case Fila::Tipo:
            return {t::kTipoDeAcuerdo, textOf(a.TIPO()), {}};
        case Fila::Plazos:
            // The number of months is optional, and a missing one leaves the value blank and does
            // not show 0.
            return {t::kPlazos, a.NUMMESES() ? QString::number(*a.NUMMESES()) : QString(), {}};
        case Fila::CosteTeorico:
            // An amount in euros, in the two decimals it has on every screen that shows it.
            return {t::kCosteTeoricoGeneral, textOf(agreements::twoDecimals(a.COSTETEO())), {}};
        case Fila::ClienteEspecifico:
            return {t::kClienteEspecifico, textOf(a.CLIESPEC()), {}};
        case Fila::Titular:
            return {t::kPdVTitular, textOf(a.ID_PDV_TIT()), {}};
        case Fila::Estado:
            return {t::kEstadoAcuerdo, textOf(a.STAT_ACUER()), {}};
    }
    return {};
}
