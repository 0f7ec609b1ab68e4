#pragma once
// Layouts of the sixteen sales warehouse entities. Their only device key is the surrogate key, which the
// back end draws from its own range (as the point-of-sale list's rows do); a row belongs to whoever sees
// the point of sale of its ID_PDV, in a list or through an on-demand load. Nothing is ever sent back:
// the layouts are not changeable.
#include "backend/TableLayout.h"
#include "mobile/meta/PackageMetaData.h"

#include <string>
#include <vector>

namespace backend {

// The entity names, in the order the back end registers them.
const std::vector<std::string>& salesEntities();

std::vector<TableLayout> salesKeyedLayouts(const mobile::PackageMetaData& package);

}  // namespace backend
