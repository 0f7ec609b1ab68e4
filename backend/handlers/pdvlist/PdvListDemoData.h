#pragma once
// Demo data of the point-of-sale list: the sales fronts, horeca channels and classifications, a
// master set of points of sale with Spanish names, streets, towns and postal codes, a few thousand of
// them in each representative's list and the rest reachable only through the server search, and a
// small pre-load list per representative. The same seed gives the same data.
#include "backend/Backend.h"

#include <string>
#include <vector>

namespace backend {

struct PdvListDemoOptions {
    std::vector<std::string> users{"REP01", "REP02"};  // upper-cased representatives
    int pointsPerUser = 3000;
    int unassigned = 2000;  // points of sale in nobody's list
    int preloadPerUser = 25;
    unsigned seed = 20240917;
};

struct PdvListDemoSummary {
    int pointsOfSale = 0;
    std::vector<std::string> firstKeyOfUser;  // one point of sale of each user's list, in user order
    std::string firstUnassignedKey;           // one point of sale of nobody's list
};

// The layouts of PDV_HEAD, FRENTE_VENTAS_CUST, HORECA_CHANNEL_CUST and PDV_PRLDCTRL must be registered.
PdvListDemoSummary loadPdvListDemoData(Backend& backend, const PdvListDemoOptions& options = {});

}  // namespace backend
