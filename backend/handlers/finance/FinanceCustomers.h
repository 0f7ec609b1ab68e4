#pragma once
// What the back end's information system knows about a customer's finances. The stand-in derives it from the
// customer number, so every customer the demo's points of sale name has the same figures at every query: a
// credit limit (or none: an empty currency) and none to twelve open items.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace backend::finance {

struct OpenItem {
    std::string docNo, docType, currency, reference;
    std::string amount;                     // decimal text, two places
    std::string postingDate, baselineDate;  // "yyyy-MM-dd"; empty when the item has none
};

struct CustomerFinances {
    std::string currency;                 // "" when the back end holds no credit data for the customer
    std::string limit, used, exhaustion;  // decimal texts
    std::vector<OpenItem> items;
};

CustomerFinances financesOf(const std::string& kunnr);

}  // namespace backend::finance
