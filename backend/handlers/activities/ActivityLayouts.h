#pragma once
// Layouts of the activity tables that the device keys only by its own surrogate key: the comment lines,
// objectives, responsibles and results of open and closed activities, the closed-activity load control and
// the objective and result value lists. The back end knows them by their natural keys; the children reach
// whoever sees their activity.
#include "backend/TableLayout.h"
#include "mobile/meta/PackageMetaData.h"

#include <vector>

namespace backend {

// Register them after the layouts of the package (the activities first).
std::vector<TableLayout> activityKeyedLayouts(const mobile::PackageMetaData& package);

}  // namespace backend
