#pragma once
// The back end's answers to the activities (package MIRVO). The device submits an open activity's changes
// as one record of the activity, which carries its changed comment lines, objectives, responsibles and
// results in its lists; each child names its operation in its operation header ("cvp_name") or by the
// default operation of its pending-change kind ("C", "U", "D").
// - CREATE_ACTVT: a new activity with the identifier the device made; it joins the user's data with its
//   children. An identifier the back end already has refuses the record.
// - PLAN_ACTVT (the plain update): plan, move, unplan, writing only days, times, state ("E0001", "E0002")
//   and the next visit; a cancelled activity ("E0009") leaves the open ones for the closed ones. CLOSE_ACTVT
//   finishes it ("E0003") with its moment and next visit: the next download brings the closed activity with
//   its children and takes the open one away. Partner, creator and texts stay the back end's.
// - Children: ACTVT_UPSERT_COMMENT and ACTVT_UPDATE_COMMENTS replace a comment kind with the whole text of
//   IM_TEXT cut into lines, ACTVT_DEL_COMMENT_FROM_CDB removes a line; objectives, results and responsibles
//   are added, changed and removed as their operations say.
// - The load controls: LOAD_ACTIVE_ACTVT_LDCTRL puts the open activity into the user's data,
//   LOAD_ACTVT_CLOSED the closed one; the closed activity's request (LOAD_ACTVT_GEN_DATA with its
//   children's LOAD_ operations) stores nothing and answers with the stored activity.
// Any other operation of these entities is refused with a log record.
#include "backend/Backend.h"

namespace backend {

void registerActivityHandlers(Backend& backend);

}  // namespace backend
