#pragma once
// Demo data of the distributors: the type list and a master set of distributors numbered D0001, D0002, ...
// (the point-of-sale demo's six first, with their names), each with its tax number, town, type,
// telephones and e-mail, one or two addresses (one standard), store addresses, contact persons, a comment
// of one or more lines, commercial managers (some from ZI1), logistic relations of both kinds to other
// demo distributors and pre-sales persons. Every representative gets the six of the point-of-sale demo and
// a run of the others in their data, with a load-control row for each. The same seed gives the same data.
#include "backend/Backend.h"

#include <string>
#include <vector>

namespace backend {

struct DistributorDemoOptions {
    std::vector<std::string> users{"REP01", "REP02"};  // upper-cased representatives
    int distributors = 400;
    int perUser = 60;  // distributors in each representative's data
    unsigned seed = 20240917;
};

struct DistributorDemoSummary {
    int distributors = 0;
    int rows = 0;                                         // every row written, distributors and load-control rows included
    std::vector<std::vector<std::string>> numbersOfUser;  // the numbers in each user's data, in user order
    std::string firstOfNobody;                            // a distributor in no user's data, if any
};

// The layouts of RESELLER, RESELLER_LDCTRL, RESELLER_COMMENTS and distributorKeyedLayouts must be registered.
DistributorDemoSummary loadDistributorDemoData(Backend& backend, const DistributorDemoOptions& options = {});

// "D0001" for 1.
std::string distributorNumber(int n);

}  // namespace backend
