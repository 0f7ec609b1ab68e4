#pragma once
// Layouts of the special agreements with their conditions, guarantees, profitability lines and associated
// points of sale, and of the commercial terms, rappels and rappel conditions. An agreement is known to the
// back end by its number; it and everything hanging from it by that number reach whoever sees the
// agreement's point of sale; the terms, rappels and rappel conditions whoever sees their ID_PDV. Nothing is
// ever sent back: the layouts are not changeable.
#include "backend/TableLayout.h"
#include "mobile/meta/PackageMetaData.h"

#include <vector>

namespace backend {

std::vector<TableLayout> agreementKeyedLayouts(const mobile::PackageMetaData& package);

}  // namespace backend
