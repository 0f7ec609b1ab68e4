#pragma once
// The back end's answers to the marketing package (CMKT):
// - LOAD_LEAD_LDCTRL_BY_PDV (a lead load control): the point of sale's leads join the caller's data; the
//   request row is not kept. The user it names must be the caller.
// - LOAD_LEAD_BY_PDV (a new, empty lead): answered as done; the leads come with the load control above.
// - LOAD_ACTION_LDCTRL_BY_PDV (an action load control) and LOAD_ACTION_BY_PDV (a new action): the actions of
//   the point of sale's leads join the caller's data with their rows, and the caller gets a quota row for
//   each (its figures counted from the caller's leads).
// - CHANGE_LEAD_STATUS (replayed as "update"): only STATUS changes, and only to a code of the lead status
//   list; the quota of the lead's action is counted again.
// - An action that travels only for its quota row (""): READ_QUOTA counts the caller's quota again and sends
//   it back; the plain update (UPDATE_QUOTA) takes the assigned and implemented figures within the plan and
//   refuses them beyond it. A quota row of another user, or a change of any other row of the action, refuses
//   the whole record.
// Leads and quota rows change only in the caller's data.
#include "backend/Backend.h"

namespace backend {

// Needs the layouts of package CMKT with marketingKeyedLayouts.
void registerMarketingHandlers(Backend& backend);

}  // namespace backend
