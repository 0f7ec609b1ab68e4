#pragma once
// Layouts of the marketing tables the device keys only by its own surrogate key. The back end knows an
// action's rows by the action with their own code (products, provinces, fronts, channels), a comment line
// by the action, kind and line index, a quota row by the action and its partner, and the detail-type list
// by its code. The rows of an action reach whoever sees the action; a quota row belongs to the user named
// in its partner column (the hints' user column for ACTION_QUOTA_DATA), not to everyone who sees the action.
#include "backend/PackageLayouts.h"
#include "backend/TableLayout.h"
#include "mobile/meta/PackageMetaData.h"

#include <vector>

namespace backend {

// The column naming a quota row's user unless the hints name another.
inline constexpr const char* kQuotaUserColumn = "BU_PARTNER";

// Register after the layouts of the package (ACTION first).
std::vector<TableLayout> marketingKeyedLayouts(const mobile::PackageMetaData& package, const LayoutHints& hints = {});

}  // namespace backend
