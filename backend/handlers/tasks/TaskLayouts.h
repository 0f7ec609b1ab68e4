#pragma once
// Layouts of the task objects, which the device keys only by its own surrogate keys. The back end knows a
// task by its number (TASK_ID) and hands it only to the users it is assigned to (or who asked for it); its
// comment lines (text id and line index) and responsibles (user id) follow it; the category list is everyone's;
// the pre-load and load-control rows belong to the user they name.
#include "backend/TableLayout.h"
#include "mobile/meta/PackageMetaData.h"

#include <vector>

namespace backend {

// TASK, TASK_COMMENTS, TASK_RESPONSIBLE, TASK_CAT_CUST, TASK_PRLDCTRL and TASK_LDCTRL of the package's
// metadata, TASK first.
std::vector<TableLayout> taskKeyedLayouts(const mobile::PackageMetaData& package);

}  // namespace backend
