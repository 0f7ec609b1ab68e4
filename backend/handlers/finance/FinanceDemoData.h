#pragma once
// Demo data of the back end's financial and installed-base view of points of sale: for each given point of
// sale its other data (payment forms with "0" gaps, payment condition, blocks, pre-sale and tele-sale visits),
// none to three routes, none to four draught installations, none to three other assets and two years of
// preventive ("PREV") and breakdown ("AVLI") visits; and the value lists of payment forms, order reasons ("1"
// with an installed base, "2" without) and the fronts of each order category. The credit and open items of the
// points of sale's customers are the back end's answers to searches (FinanceCustomers). The same seed gives the
// same data.
#include "backend/Backend.h"

#include <map>
#include <string>
#include <vector>

namespace backend {

struct FinanceDemoSummary {
    int rows = 0;
};

// The layouts of financeKeyedLayouts must be registered.
FinanceDemoSummary loadFinanceDemoData(Backend& backend, const std::vector<std::string>& pdvKeys, const std::string& today,
                                       unsigned seed);

// The same kinds of rows for one point of sale made from its key alone (the same key and day give the same rows),
// for a point of sale the demo did not load: each entity with its rows.
std::map<std::string, std::vector<nlohmann::json>> financeDemoPointRows(const std::string& pdvKey, const std::string& today,
                                                                        unsigned seed = 20240917);

}  // namespace backend
