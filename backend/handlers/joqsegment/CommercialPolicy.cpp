/*
 * Finds the threshold row that fits a product most closely, then judges a discount against it: the
 * row thresholdFor returns is what withinPolicy takes.
 */
#include "backend/handlers/joqsegment/CommercialPolicy.h"

#include "backend/ReplayRows.h"
#include "mobile/values/Decimal.h"

#include <tuple>

namespace backend::policy {

using nlohmann::json;

std::optional<json> thresholdFor(const std::vector<json>& thresholds, const Product& product) {
    auto fits = [](const json& row, const char* column, const std::string& value) {
        const std::string v = columnText(row, column);
        return v == "*" || v == value;
    };
    // Exact values rank above "*" in this order of weight.
    auto rank = [](const json& row) {
        auto exact = [&](const char* column) { return columnText(row, column) != "*"; };
        // Tuples compare from the left, so one exact format beats a row with exact brand,
        // container, front and manager together.
        return std::make_tuple(exact("FORMAT_ID"), exact("MARK_ID"), exact("CONTAINER_ID"), exact("FRENTE"), exact("MANAGER"));
    };
    std::optional<json> best;
    for (const auto& row : thresholds) {
        if (!fits(row, "MANAGER", product.manager) || !fits(row, "CONTAINER_ID", product.container) ||
            !fits(row, "MARK_ID", product.mark) || !fits(row, "FORMAT_ID", product.format) || !fits(row, "FRENTE", product.front))
            continue;
        // Only a strictly higher rank replaces the choice, so of equally specific rows the first
        // in the list wins.
        if (!best || rank(row) > rank(*best)) best = row;
    }
    return best;
}

std::optional<bool> withinPolicy(const json& threshold, const std::string& discount, const std::string& unit) {
    const auto value = mobile::Decimal::parse(discount);
    const auto limit = mobile::Decimal::parse(columnText(threshold, unit == "%" ? "THRSH_PERCENT" : "THRSH_EURLIT"));
    if (!value || !limit) return std::nullopt;
    // With a limit of 10, both 12 and -12 count as 12 and exceed it, while exactly 10 is within.
    const mobile::Decimal size = value->isNegative() ? -*value : *value;
    return size <= *limit;
}

}  // namespace backend::policy
