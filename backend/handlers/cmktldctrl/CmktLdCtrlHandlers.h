#pragma once
// The back end's answers to the resets of the marketing load controls (package CMKT). A reset is the plain
// create of a new ACTION_LDCTRL or LEAD_LDCTRL row that carries only the user (the device queues it as
// "create", with no operation header; RESET_ACTION_LDCTRL and RESET_LEAD_LDCTRL name no record): the back end removes the user's
// load-control rows of that entity, so the next download takes them off the device, and keeps no row for the request itself.
// Loads by point of sale are the marketing area's.
#include "backend/Backend.h"

namespace backend {

// Needs the layouts of cmktLdCtrlKeyedLayouts.
void registerCmktLdCtrlHandlers(Backend& backend);

}  // namespace backend
