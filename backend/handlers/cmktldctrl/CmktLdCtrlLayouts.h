#pragma once
// Layouts of the marketing package's load controls (ACTION_LDCTRL, LEAD_LDCTRL). Each row is a request
// the device makes under a key it draws itself: the surrogate key is the only key the model gives
// ACTION_LDCTRL, and the index over LEAD_ID and USERID of LEAD_LDCTRL is no key on the back end (a reset
// sends no LEAD_ID, and every load of a user sends the same empty one). The generic rule would leave the
// first out and key the second by that index; here both are keyed by the surrogate key, as the point-of-sale
// list's load controls are.
#include "backend/TableLayout.h"
#include "mobile/meta/PackageMetaData.h"

#include <vector>

namespace backend {

// ACTION_LDCTRL and LEAD_LDCTRL of the package's metadata (those it has): their stored data attributes and
// the surrogate key, the surrogate key as key, rows owned by the user named in USERID. The request's id
// column may come empty, so every column but the key and the user is nullable.
std::vector<TableLayout> cmktLdCtrlKeyedLayouts(const mobile::PackageMetaData& package);

}  // namespace backend
