#pragma once
// Layouts of the six profit-and-loss and purchases warehouse entities. Their only device key is the surrogate
// key, drawn from the back end's own range. A distributor's lines belong to whoever has the distributor in
// their data, a point of sale's to whoever sees the point of sale: no one else receives them. Nothing is ever
// sent back: the layouts are not changeable.
#include "backend/TableLayout.h"
#include "mobile/meta/PackageMetaData.h"

#include <string>
#include <vector>

namespace backend {

// The distributor entities, then the point-of-sale ones.
const std::vector<std::string>& warehouseDistributorEntities();
const std::vector<std::string>& warehousePointOfSaleEntities();

std::vector<TableLayout> warehouseKeyedLayouts(const mobile::PackageMetaData& package);

}  // namespace backend
