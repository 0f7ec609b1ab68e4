#pragma once
// Demo data of the special agreements, commercial terms and rappels. Of the given points of sale one in four
// gets one to three special agreements ("YFPE", "ZPEX", "YPRA" and other types; live statuses "A", "B",
// "C", "E", empty or absent, and closed ones), with figures that give every light colour, monthly
// profitability lines from the start month up to a recent month (some two or three months back),
// guarantees, associated points of sale and 3 to 10 conditions in EUR, % and HL; three in four get
// commercial terms and rappels with their conditions. The same seed and day give the same data.
#include "backend/Backend.h"

#include <map>
#include <string>
#include <vector>

namespace backend {

struct AgreementDemoOptions {
    std::vector<std::string> pdvKeys;  // points of sale to choose from, in list order
    std::string today;                 // "yyyy-MM-dd": dates and months are laid out around it
    unsigned seed = 20240917;
};

struct AgreementDemoSummary {
    std::map<std::string, int> rowsByEntity;
    int rows = 0;
    std::vector<std::string> pointsWithAgreements;  // in the order of the options' list
};

// The rows one point of sale gets, by entity; `index` is its place in the options' list.
std::map<std::string, std::vector<nlohmann::json>> agreementDemoRows(const std::string& pdvKey, std::size_t index,
                                                                     const AgreementDemoOptions& options);

// The layouts of agreementKeyedLayouts must be registered.
AgreementDemoSummary loadAgreementDemoData(Backend& backend, const AgreementDemoOptions& options);

}  // namespace backend
