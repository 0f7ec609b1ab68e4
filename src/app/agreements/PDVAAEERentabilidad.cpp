/*
 * Turns one agreement, plus a last amortisation date handed in at construction, into the rows of
 * the profitability tab. As kFilas fixes the row order, rowAt maps the number to a Fila, formats
 * the figure and adds a light where state and type allow it. The date is kept here because rowAt
 * takes it from this member and reads no table for it.
 */
#include "app/agreements/PDVAAEERentabilidad.h"

#include "app/agreements/AgreementReading.h"
#include "app/agreements/AgreementTexts.h"
#include "app/common/RowOrder.h"

PDVAAEERentabilidad::PDVAAEERentabilidad(kit::TableViewStyle style, std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> aaee,
                                         std::optional<mobile::Date> ultimaAmortizacion, QObject* parent)
    : AgreementTab(style, std::move(aaee), agreements::texts::kTabRentabilidad, 470, parent),
      ultimaAmortizacion_(ultimaAmortizacion) {}

bool PDVAAEERentabilidad::isVivo() const { return currentAAEE_ && agreements::isVivo(currentAAEE_->STAT_ACUER()); }
bool PDVAAEERentabilidad::isVigente() const {
    return currentAAEE_ && agreements::isVigente(currentAAEE_->FECHAINI(), agreements::today());
}
// Needs an agreement, since currentAAEE_ is read untested; rowAt returns early without one.
QString PDVAAEERentabilidad::getSemaforoRentabilidad() const {
    return agreements::lightImage(agreements::profitabilityLight(currentAAEE_->RENTABILIDAD()));
}
// Without an agreement the date is withheld too, even if one was passed to the constructor.
std::optional<mobile::Date> PDVAAEERentabilidad::getUltimaAmortizacion() const {
    return currentAAEE_ ? ultimaAmortizacion_ : std::nullopt;
}
// Static, so it depends on no tab: the result follows from the given date and today's. A missing
// date is passed on and still yields an image name.
QString PDVAAEERentabilidad::getSemaforoFUA(const std::optional<mobile::Date>& last) {
    return agreements::lightImage(agreements::lastAmortisationLight(last, agreements::today()));
}

AgreementTab::Row PDVAAEERentabilidad::rowAt(int row) {
    Row r;
    const auto fila = rows::at(kFilas, row);
    if (!fila || !currentAAEE_) return r;
    const auto& a = *currentAAEE_;
    const auto tipo = a.TIPO();
    // "YPRA" works in opposite ways below: it rules out the profitability light but is among the
    // types that get the date light. A live "YPRA" agreement in force thus has no light on row 0
    // and one on row 4. An agreement without a type can have the first but not the second.
    const bool ypra = tipo && *tipo == "YPRA";
    switch (*fila) {
        case Fila::Rentabilidad:
            r = {agreements::texts::kRentabilidadAcuerdo, textOf(agreements::oneDecimal(a.RENTABILIDAD())), {}};
            if (isVivo() && isVigente() && !ypra) r.light = getSemaforoRentabilidad();
            break;
        case Fila::LitrosPactados:
            r = {agreements::texts::kLitrosPactados, textOf(agreements::oneDecimal(a.LITRPACT())), {}};
            break;
        case Fila::ConsumoAcumulado:
            r = {agreements::texts::kConsumoAcumulado, textOf(agreements::oneDecimal(a.CONSACUM())), {}};
            break;
        case Fila::LitrosPendientes:
            r = {agreements::texts::kLitrosPendientes,
                 textOf(agreements::oneDecimal(agreements::difference(a.LITRPACT(), a.CONSACUM()))),
                 {}};
            break;
        case Fila::UltimaAmortizacion: {
            const auto last = getUltimaAmortizacion();
            r = {agreements::texts::kUltimaAmortizacion, textOf(agreements::dayMonthYear(last)), {}};
            if (isVivo() && tipo && (*tipo == "YFPE" || *tipo == "ZPEX" || ypra)) r.light = getSemaforoFUA(last);
            break;
        }
    }
    return r;
}
