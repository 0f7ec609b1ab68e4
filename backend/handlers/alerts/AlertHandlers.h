#pragma once
// The back end's answers to the open alerts (package MIRVO, entity ALERT_ACTIVE) and their children. The
// device submits an alert's changes as one record of the alert, which carries its changed comment lines and
// results in its lists (ALERTCOMMENTSs, ALERTRESULTSs).
// - The alert's plain update ("update") is a close when its STATUS is "E0003" (with the closing date and
//   time the device sets), else a change of its commitment date; ALERT_UPDATE_FCOMP changes the commitment
//   date; ALERT_READ_ENTITY changes nothing; "" carries only the children. Nothing else of the alert is
//   taken from the device; a close keeps the back end's commitment date. A closed alert is not changed again.
// - Comment lines: ALERT_UPSERT_COMMENTS and ALERT_UPDATE_COMMENTS replace the comment with the whole text of
//   IM_TEXT cut into lines; ALERT_DELETE_COMMENTS_FROM_CDB removes a line.
// - Results: ALERT_ADD_RESULT takes a code of the result list of the alert's type, once per alert;
//   ALERT_UPDATE_RESULT and ALERT_DELETE_RESULT change and remove one.
// - A close with no result left on the alert is refused.
// The device's authorisation rule is repeated: a user changes an alert only when the CRMDORD_AUTH_CUST row of
// its type and category holds "02" in the flag of the user's manager type. An alert outside the caller's data,
// a child of another alert, or an operation no handler knows refuses the whole record.
#include "backend/Backend.h"

#include <functional>
#include <string>

namespace backend {

struct AlertHandlerOptions {
    // The user's manager type, as the device's build has it: "GA" reads the "GA" flag, every other type the "GC"
    // flag, as the device does. Empty: "GC" for everyone.
    std::function<std::string(const std::string& user)> managerTypeOf;
};

void registerAlertHandlers(Backend& backend, AlertHandlerOptions options = {});

}  // namespace backend
