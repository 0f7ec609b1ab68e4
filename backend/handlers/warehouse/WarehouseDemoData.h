#pragma once
// Demo data of the profit-and-loss and purchases warehouse. Per distributor given: 24 months of a profit and
// loss of 19 Spanish concepts whose subtotals 05, 14 and 17 are the sums of the lines above them, with the
// year to date of each month; purchases of 8 to 20 of twenty invented brands with a total line (brand "-"),
// month and year to date. Every seventh distributor has no figures, and the second one's year to date ends a
// month before its months. Per point of sale given: 13 months of its profit and loss, month and year to date.
// Amounts are exact decimals; ratios come from each line's own amounts. The same seed gives the same data.
#include "backend/Backend.h"

#include <map>
#include <string>
#include <vector>

namespace backend {

struct WarehouseDemoOptions {
    std::vector<std::string> distributors;  // distributor numbers
    std::vector<std::string> pdvKeys;       // points of sale
    std::string today;                      // "yyyy-MM-dd": the months end with the previous one
    int distributorMonths = 24;
    int pdvMonths = 13;
    unsigned seed = 20240917;
};

struct WarehouseDemoSummary {
    std::map<std::string, int> rowsByEntity;
    int rows = 0;
    std::vector<std::string> withoutFigures;  // distributors given no figures
    std::string shortYearToDate;              // the distributor whose year to date ends a month early
};

// The concept codes and texts of the profit and loss, in order; the subtotals are 05, 14 and 17.
const std::vector<std::pair<std::string, std::string>>& warehouseConcepts();

// The layouts of warehouseKeyedLayouts must be registered.
WarehouseDemoSummary loadWarehouseDemoData(Backend& backend, const WarehouseDemoOptions& options);

// The rows of one distributor or one point of sale, by entity (what loadWarehouseDemoData stores for it).
std::map<std::string, std::vector<nlohmann::json>> warehouseDistributorRows(const std::string& number, int index,
                                                                            const WarehouseDemoOptions& options);
std::map<std::string, std::vector<nlohmann::json>> warehousePointOfSaleRows(const std::string& pdvKey,
                                                                            const WarehouseDemoOptions& options);

}  // namespace backend
