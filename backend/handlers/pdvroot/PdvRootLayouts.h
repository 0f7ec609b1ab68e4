#pragma once
// Layouts of the point-of-sale children that the device keys only by its own surrogate key: addresses,
// comment lines and distributors. The back end knows them by their natural keys (the point of sale
// with the address number, the line index or the distributor code); like every child of the root they
// reach whoever sees their point of sale.
#include "backend/TableLayout.h"
#include "mobile/meta/PackageMetaData.h"

#include <vector>

namespace backend {

// PDV_ADDRESS (BP_NUMBER, ADDRNUMBER), PDV_COMMENT (BP_NUMBER, IND) and PDV_RESELLER (PDV_KEY,
// RESELLER_COD) of the package's metadata, each linked to PDV by its point-of-sale key. Register them
// after the layouts of the package (PDV first).
std::vector<TableLayout> pdvRootKeyedLayouts(const mobile::PackageMetaData& package);

}  // namespace backend
