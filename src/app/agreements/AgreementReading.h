#pragma once
// What the agreement screens read of the store beyond the agreement itself: the figures the rules take, the
// date of an agreement's last amortisation, and today's date by the injectable clock.
#include "SUP_MIRVOPDV_AAEE_DW.h"
#include "app/agreements/AgreementRules.h"
#include "app/common/OptionalText.h"

#include <QString>

namespace agreements {

AgreementFigures figuresOf(const SUP_MIRVOPDV_AAEE_DW& a);
// The latest month among the agreement's profitability lines (one query by the agreement code).
std::optional<mobile::Date> lastAmortisation(const std::string& codacuer);
mobile::Date today();

}  // namespace agreements
