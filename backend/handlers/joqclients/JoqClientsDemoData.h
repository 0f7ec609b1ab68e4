#pragma once
// Demo data of the back-end client package: for each point of sale of a user's list its typology, the user's
// relation to it (team leader of some, specialist of others), its active customers (one for most, two or none for
// some) with their non-beer segmentation, establishment type and image level, and a load-control row; plus the
// master value lists. The same seed gives the same data.
#include "backend/Backend.h"

#include <string>
#include <vector>

namespace backend {

struct JoqClientsDemoUser {
    std::string user;                       // upper-cased
    std::vector<std::string> pointsOfSale;  // keys of the user's list
};

struct JoqClientsDemoSummary {
    int activeCustomers = 0;
    int segmentationRows = 0;
    std::vector<std::string> leaderOf;      // keys of which the first user is team leader ("ZPDVJE")
    std::vector<std::string> specialistOf;  // keys of which the first user is only a specialist
};

// Customer codes are derived from the point of sale's key: "C" + the last 8 digits + a running letter.
JoqClientsDemoSummary loadJoqClientsDemoData(Backend& backend, const std::vector<JoqClientsDemoUser>& users,
                                             unsigned seed = 20240917);

}  // namespace backend
