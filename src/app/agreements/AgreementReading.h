#pragma once
// What the agreement screens read of the store beyond the agreement itself: the figures the rules take, the
// date of an agreement's last amortisation, an agreement page's lists, and today's date by the injectable clock.
#include "SUP_MIRVOPDV_AAEE_DW.h"
#include "SUP_MIRVOPDV_ASOCPDV_AAEE_DW.h"
#include "SUP_MIRVOPDV_COMM_TERMS_AAEE_DW.h"
#include "SUP_MIRVOPDV_GUARANTEE_AAEE_DW.h"
#include "SUP_MIRVOPDV_PROFIT_AAEE_DW.h"
#include "app/agreements/AgreementRules.h"
#include "app/common/OptionalText.h"

#include <QString>

namespace agreements {

AgreementFigures figuresOf(const SUP_MIRVOPDV_AAEE_DW& a);
// The latest month among the agreement's profitability lines (one query by the agreement code).
std::optional<mobile::Date> lastAmortisation(const std::string& codacuer);
mobile::Date today();

// What an agreement's page shows beyond the agreement, read with it off the main thread: the data panel's three
// segments and the conditions by material its detail tab opens.
struct AgreementPage {
    mobile::ObjectList<SUP_MIRVOPDV_GUARANTEE_AAEE_DW> garantias;
    mobile::ObjectList<SUP_MIRVOPDV_PROFIT_AAEE_DW> rentabilidad;
    mobile::ObjectList<SUP_MIRVOPDV_ASOCPDV_AAEE_DW> asociados;
    mobile::ObjectList<SUP_MIRVOPDV_COMM_TERMS_AAEE_DW> condiciones;
    // The latest month among the profitability lines: what the profitability tab shows as the last amortisation.
    std::optional<mobile::Date> ultimaAmortizacion;
};
AgreementPage pageOf(const SUP_MIRVOPDV_AAEE_DW& a);

}  // namespace agreements
