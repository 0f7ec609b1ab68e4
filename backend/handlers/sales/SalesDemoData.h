#pragma once
// Demo data of the sales warehouse: for each given point of sale a year of monthly beer sales (6 to 15
// products of 3 to 6 invented brands) and non-beer sales (3 to 8 category and brand lines), with the
// brand, category and "-" rows equal to the sums of their lines and the year-to-date rows equal to the
// running sums of the months; variations against a generated previous year; and a daily series on one or
// two delivery days a week, with one brand, category and year-to-date row per month for its last delivery
// day. The same seed and reference day give the same data.
#include "backend/Backend.h"

#include <map>
#include <string>
#include <vector>

namespace backend {

struct SalesDemoOptions {
    std::vector<std::string> pdvKeys;  // points of sale that get sales
    std::string today;                 // "yyyy-MM-dd": the months end with the previous one, the days with yesterday
    int months = 12;
    int dailyWeeks = 13;
    unsigned seed = 20240917;
};

struct SalesDemoSummary {
    std::map<std::string, int> rowsByEntity;
    int rows = 0;
};

// The layouts of salesKeyedLayouts must be registered.
SalesDemoSummary loadSalesDemoData(Backend& backend, const SalesDemoOptions& options);

// The rows one point of sale gets, by entity (what loadSalesDemoData stores for it).
std::map<std::string, std::vector<nlohmann::json>> salesDemoRows(const std::string& pdvKey, const SalesDemoOptions& options);

}  // namespace backend
