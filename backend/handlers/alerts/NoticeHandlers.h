#pragma once
// The back end's answers to the notices (package MIRVO, entity NOTIFICATION), their comment lines and the
// notice load control.
// - NOTIF_UPDATE_STATUS (the notice's plain update, "update"): the device marks a notice read, STATUS
//   "E0003", and for a notice of category "ZA3" records the decision "A" (accepted) or "R" (rejected). Any
//   other status, a decision on another category, another decision, or changing a decision given, is refused.
// - LOAD_NOTIF_DATA (the notice's plain create): the notice must be in the back end and on the user's
//   pre-load list (NOTIF_PRLDCTRL); it joins the user's data.
// - Comment lines: NOTIF_UPSERT_COMMENTS and NOTIF_UPDATE_COMMENTS replace the comment with the whole text
//   of IM_TEXT cut into lines; NOTIF_DELETE_COMMENTS_FROM_CDB removes a line.
// - LOAD_NOTIF_LDCTRL (the load control's plain create): the same for the notice it names.
// A notice outside the caller's data, a line of another notice, or an operation no handler knows refuses the
// whole record.
#include "backend/Backend.h"

namespace backend {

void registerNoticeHandlers(Backend& backend);

}  // namespace backend
