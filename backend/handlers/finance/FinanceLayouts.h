#pragma once
// Layouts of the back end's financial and installed-base data of points of sale. Other data, routes,
// installations, assets and visits belong to whoever sees the point of sale of their ID_PDV; credit limits and
// open items reach a user only as the answer to that user's own search. The value lists are shared; the payment forms are keyed
// by their code.
#include "backend/TableLayout.h"
#include "mobile/meta/PackageMetaData.h"

#include <vector>

namespace backend {

std::vector<TableLayout> financeKeyedLayouts(const mobile::PackageMetaData& package);

}  // namespace backend
