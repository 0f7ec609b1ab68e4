#pragma once
// Layouts of the point-of-sale children that declare no key the back end knows: the back end keys own and
// competitor volume lines by their category (and way of supply), monthly volumes by category, and commercial
// conditions by product, discount type and start day; they belong to whoever sees their point of sale. The
// materials are keyed by product and the discount thresholds by the back end's own key, shared by everyone.
#include "backend/TableLayout.h"
#include "mobile/meta/PackageMetaData.h"

#include <vector>

namespace backend {

std::vector<TableLayout> pdvSegmentKeyedLayouts(const mobile::PackageMetaData& package);

}  // namespace backend
