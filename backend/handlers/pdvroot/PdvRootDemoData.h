#pragma once
// Demo data of the points of sale's general data: for each point of sale its root (owning user and
// responsible managers), addresses with coordinates (one standard), contact persons, a comment of one or
// more lines, other data (some seasonal), origins, status, requestor and distributors. The same points
// and seed give the same data.
#include "backend/Backend.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace backend {

struct PdvRootDemoPoint {
    std::string key;   // PDV_KEY
    std::string user;  // the representative whose data holds it; empty for nobody's
    std::string name, street, city, postalCode;
};

struct PdvRootDemoSummary {
    int pointsOfSale = 0;
    int rows = 0;  // every row written, roots included
};

// The layouts of PDV and of its children (package layouts and pdvRootKeyedLayouts) must be registered.
PdvRootDemoSummary loadPdvRootDemoData(Backend& backend, const std::vector<PdvRootDemoPoint>& points, unsigned seed = 20240917);

// The general data of one point of sale made from its key alone, for a point of sale the back end knows (its head)
// whose general data the demo did not load: the same point always gives the same rows. Each entity with its rows,
// roots before children.
std::vector<std::pair<std::string, std::vector<nlohmann::json>>> pdvRootRowsOnDemand(const PdvRootDemoPoint& point);

// After the back-end client data: an origin for each active customer of the points (its code the customer's
// "distributor:client", the client read as a number, as the origin panel compares them), and no other-data record
// for one point of each user (one whose other data the user could otherwise edit, when there is one). Answers the rows written or
// removed.
int loadPdvRootDemoExtras(Backend& backend, const std::vector<PdvRootDemoPoint>& points);

// The points of the back end's point-of-sale list (PDV_HEAD), each given to the user `ownerOf` names.
std::vector<PdvRootDemoPoint> pdvRootDemoPointsFromHeads(const Backend& backend,
                                                         const std::function<std::string(const std::string& key)>& ownerOf);

}  // namespace backend
