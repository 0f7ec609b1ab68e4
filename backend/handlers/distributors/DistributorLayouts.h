#pragma once
// Layouts of the distributor children that the device keys only by its own surrogate key (addresses,
// store addresses, contact persons, managers, logistic relations, pre-sales persons) and of the type
// list. The back end knows the children by their natural keys; like every child of a distributor they
// reach whoever has the distributor in their data. The type list reaches everyone.
#include "backend/TableLayout.h"
#include "mobile/meta/PackageMetaData.h"

#include <vector>

namespace backend {

// Register them after the layouts of the package (RESELLER first); they stand instead of the generic ones.
std::vector<TableLayout> distributorKeyedLayouts(const mobile::PackageMetaData& package);

}  // namespace backend
