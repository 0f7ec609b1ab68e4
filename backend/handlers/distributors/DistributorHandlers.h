#pragma once
// The back end's answers to the distributor root (package MIRVO, entity RESELLER) and its children. The
// device submits a distributor's changes as one record of the distributor, which carries the changed
// children in its lists (RESELLERCOMMENTSs, RESELLERCONTACTPERSONs); each child names its own operation:
// its operation header's "cvp_name", or the default operation of its pending-change kind ("C", "U", "D").
// - The distributor's plain update (UPDATE_RESELLER, replayed as "update") writes the distributor as the
//   device sends it; its creation (CREATE_RESELLER, "create") adds it to the creator's data;
//   RESELLER_UPDATE_EMAIL writes its e-mail address alone; a distributor that travels only for its
//   children ("") changes nothing of its own. Each then replays the children's changes.
// - Contact persons are created, updated and deleted (RESELLER_CREATE_CPERSON, RESELLER_UPDATE_CPERSON,
//   RESELLER_DELETE_CPERSON). UPSERT_RESELLER_COMMENT and UPDATE_RESELLER_COMMENT replace the comment with
//   the whole text of IM_TEXT cut into lines; DELETE_RESELLER_COMMENT_FROM_CDB removes its line, whether
//   the line travels as a create (a line the device made) or as a named delete (a downloaded line). The
//   removals of a record go before its rewrites, so a rewrite's new lines are never taken back.
// A distributor outside the user's data, a child of another distributor, a change of a read-only child
// or an operation no handler knows refuses the whole record.
#include "backend/Backend.h"

namespace backend {

void registerDistributorHandlers(Backend& backend);

}  // namespace backend
