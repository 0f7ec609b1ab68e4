#pragma once
// Layouts of the alert and notice tables that the device keys only by its own surrogate key. The back end
// knows them by their natural keys: an alert by ALERT_ID, its comment lines by (ALERT_ID, TEXTID, IND), its
// responsibles by (ALERT_ID, RESP_USERID), its results by (ALERT_ID, RESULT_CODE); a notice likewise by
// NOTIF_ID. Alerts and notices reach the users the back end assigns them to; their children follow them.
// The value lists are everyone's; the load and pre-load controls belong to the user they name (the notice
// load control, which devices create, keeps the device's key as its own).
#include "backend/TableLayout.h"
#include "mobile/meta/PackageMetaData.h"

#include <vector>

namespace backend {

// Register them after the package's layouts, in the order given (roots before their children).
std::vector<TableLayout> alertKeyedLayouts(const mobile::PackageMetaData& package);

}  // namespace backend
