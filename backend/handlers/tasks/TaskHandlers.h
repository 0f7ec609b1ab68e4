#pragma once
// The back end's answers to the task objects (package MIRVO). The device submits a task's changes as one
// record of the task, which carries its changed comment lines and responsibles in its lists; each child
// names its own operation (its operation header's "cvp_name", or the default of its change kind).
// - TASK_CLOSE (the task's plain update): the task must be the user's; its status ("E0003" done or "E0010"
//   cancelled), closing date and time are written.
// - LOAD_TASK_GENDATA (the task's plain create): the task must be in the back end; it joins the user's data
//   and its lines and responsibles follow it. A task that travels only for its children ("") replays them.
// - Comment lines: TASK_UPSERT_COMMENTS and TASK_UPDATE_COMMENTS replace the lines of the line's text with
//   the whole IM_TEXT cut into lines; TASK_DELETE_COMMENTS_FROM_CDB removes one line, before any rewrite of the
//   same record so that it never removes a line the rewrite made; the load requests store nothing.
// - LOAD_TASK_LDCTRL (the load control's plain create): the task must be in the back end; it joins the
//   user's data and the request is kept.
// Another user's task, or an operation no handler knows, refuses the record.
#include "backend/Backend.h"

namespace backend {

void registerTaskHandlers(Backend& backend);

}  // namespace backend
