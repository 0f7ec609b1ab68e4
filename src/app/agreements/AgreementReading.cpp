#include "app/agreements/AgreementReading.h"

#include "SUP_MIRVOPDV_PROFIT_AAEE_DW.h"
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

mobile::Date today() { return mobile::DateTime::now().date(); }

}  // namespace agreements
