/*
 * Copies stored agreement attributes into the plain figures the rules work on, and gathers an
 * agreement's related lines by query. Both ways to the last amortisation end in latestMonth, so
 * the page and the single look-up apply the same choice.
 */
#include "app/agreements/AgreementReading.h"

#include "mobile/values/DateTime.h"

namespace agreements {

AgreementFigures figuresOf(const SUP_MIRVOPDV_AAEE_DW& a) {
    AgreementFigures f;
    f.codacuer = a.CODACUER();
    f.tipo = a.TIPO();
    f.status = a.STAT_ACUER();
    f.fechaIni = a.FECHAINI();
    f.fechaFin = a.FECHAFIN();
    f.impacpro = a.IMPACPRO();
    f.rentabilidad = a.RENTABILIDAD();
    f.cuotasImpagadas = a.CUOATIMAPG();
    return f;
}

std::optional<mobile::Date> lastAmortisation(const std::string& codacuer) {
    std::vector<mobile::Date> months;
    for (const auto& line : SUP_MIRVOPDV_PROFIT_AAEE_DW::findByCodAcuer(codacuer)) months.push_back(line->MES());
    return latestMonth(months);
}

// Guarantees, profitability and associates are looked up by agreement code alone, while the
// conditions also need the point of sale.
AgreementPage pageOf(const SUP_MIRVOPDV_AAEE_DW& a) {
    AgreementPage page;
    page.garantias = SUP_MIRVOPDV_GUARANTEE_AAEE_DW::findByCodAcuer(a.CODACUER());
    page.rentabilidad = SUP_MIRVOPDV_PROFIT_AAEE_DW::findByCodAcuer(a.CODACUER());
    page.asociados = SUP_MIRVOPDV_ASOCPDV_AAEE_DW::findByCodAcuer(a.CODACUER());
    page.condiciones = SUP_MIRVOPDV_COMM_TERMS_AAEE_DW::findByID_PDV_CODACUER(a.ID_PDV(), a.CODACUER());
    // The months come from the lines just loaded, which saves the second query that
    // lastAmortisation would make.
    std::vector<mobile::Date> months;
    for (const auto& line : page.rentabilidad) months.push_back(line->MES());
    page.ultimaAmortizacion = latestMonth(months);
    return page;
}

mobile::Date today() { return mobile::DateTime::now().date(); }

}  // namespace agreements
