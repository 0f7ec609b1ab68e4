#include "app/agreements/PDVAAEERentabilidad.h"

#include "app/agreements/AgreementReading.h"
#include "app/agreements/AgreementTexts.h"

using namespace agreements;

PDVAAEERentabilidad::PDVAAEERentabilidad(kit::TableViewStyle style, std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> aaee, QObject* parent)
    : AgreementTab(style, std::move(aaee), texts::kTabRentabilidad, 470, parent) {}

bool PDVAAEERentabilidad::isVivo() const { return currentAAEE_ && agreements::isVivo(currentAAEE_->STAT_ACUER()); }
bool PDVAAEERentabilidad::isVigente() const { return currentAAEE_ && agreements::isVigente(currentAAEE_->FECHAINI(), today()); }
QString PDVAAEERentabilidad::getSemaforoRentabilidad() const {
    return lightImage(profitabilityLight(currentAAEE_->RENTABILIDAD()));
}
std::optional<mobile::Date> PDVAAEERentabilidad::getUltimaAmortizacion() const {
    return currentAAEE_ ? lastAmortisation(currentAAEE_->CODACUER()) : std::nullopt;
}
QString PDVAAEERentabilidad::getSemaforoFUA(const std::optional<mobile::Date>& last) {
    return lightImage(lastAmortisationLight(last, today()));
}

AgreementTab::Row PDVAAEERentabilidad::rowAt(int row) {
    Row r;
    if (!currentAAEE_) return r;
    const auto& a = *currentAAEE_;
    const auto tipo = a.TIPO();
    const bool ypra = tipo && *tipo == "YPRA";
    switch (row) {
        case 0:
            r = {texts::kRentabilidadAcuerdo, textOf(oneDecimal(a.RENTABILIDAD())), {}};
            if (isVivo() && isVigente() && !ypra) r.light = getSemaforoRentabilidad();
            break;
        case 1:
            r = {texts::kLitrosPactados, textOf(oneDecimal(a.LITRPACT())), {}};
            break;
        case 2:
            r = {texts::kConsumoAcumulado, textOf(oneDecimal(a.CONSACUM())), {}};
            break;
        case 3:
            r = {texts::kLitrosPendientes, textOf(oneDecimal(difference(a.LITRPACT(), a.CONSACUM()))), {}};
            break;
        case 4: {
            const auto last = getUltimaAmortizacion();
            r = {texts::kUltimaAmortizacion, textOf(dayMonthYear(last)), {}};
            if (isVivo() && tipo && (*tipo == "YFPE" || *tipo == "ZPEX" || ypra)) r.light = getSemaforoFUA(last);
            break;
        }
    }
    return r;
}
