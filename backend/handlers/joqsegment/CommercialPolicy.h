#pragma once
// The back end's own test of a commercial condition against the discount policy: the most specific threshold of
// the user (manager), container, brand, format and sales front, each of which a threshold may leave at "*"; an
// exact format outweighs an exact brand, then container, front and manager. A discount is compared by its size
// with the percent threshold ("%") or the euros-per-litre one (any other unit).
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace backend::policy {

struct Product {
    std::string manager, container, mark, format, front;
};

// The threshold row that applies, or none.
std::optional<nlohmann::json> thresholdFor(const std::vector<nlohmann::json>& thresholds, const Product& product);

// Whether the discount keeps within the threshold; none when no threshold applies or the discount is unreadable.
std::optional<bool> withinPolicy(const nlohmann::json& threshold, const std::string& discount, const std::string& unit);

}  // namespace backend::policy
