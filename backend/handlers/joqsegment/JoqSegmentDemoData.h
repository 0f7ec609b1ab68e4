#pragma once
// Demo data of segmentation, volume potential and commercial conditions: the value lists (an own category
// hierarchy of Barril, Botella and Lata; competitor segments and formats; the values of the eight segmentation
// attributes; "ZSGJOQ" authorizations "02" and "03" by characteristic and front; seasonality types; materials;
// discount types with every date rule; thresholds of each user with "*" rows), and for each given point of sale
// its segmentation record, consumption occasions, own and competitor volume lines, a year of monthly volumes of
// its own categories and its commercial conditions (active, ended and awaiting approval). The same seed gives the
// same data.
#include "backend/Backend.h"

#include <string>
#include <vector>

namespace backend {

struct JoqSegmentDemoSummary {
    int valueRows = 0;
    int pointRows = 0;
};

// The layouts of pdvSegmentKeyedLayouts and the root's must be registered.
JoqSegmentDemoSummary loadJoqSegmentDemoData(Backend& backend, const std::vector<std::string>& users,
                                             const std::vector<std::string>& pdvKeys, const std::string& today, unsigned seed);

}  // namespace backend
