#pragma once
// Demo data of the marketing package: the value lists (lead statuses and types, action types, statuses,
// detail types and objectives, in Spanish), about sixty actions per user over the last eighteen months (a
// third carried over, "X") with their products, provinces, sales fronts, horeca channels and comments,
// one quota row per action and user, and one to five leads on a quarter of each user's points of sale. The
// same options give the same data.
#include "backend/Backend.h"

#include <string>
#include <vector>

namespace backend {

struct MarketingDemoUser {
    std::string user;                       // upper-cased representative
    std::vector<std::string> pointsOfSale;  // keys of the user's list
};

struct MarketingDemoOptions {
    std::vector<MarketingDemoUser> users;
    std::string today = "2026-12-17";  // the actions' dates run up to here and a little beyond
    int actionsPerUser = 60;
    int leadsEvery = 4;  // one point of sale in this many of a user's list has leads
    unsigned seed = 20240917;
};

struct MarketingDemoSummary {
    int actions = 0;
    int leads = 0;
    int rows = 0;  // every row written, value lists included
};

// The layouts of package CMKT (with marketingKeyedLayouts) must be registered.
MarketingDemoSummary loadMarketingDemoData(Backend& backend, const MarketingDemoOptions& options);

}  // namespace backend
