#pragma once
// The back end's answers to the point-of-sale root (package MIRVO, entity PDV) and its children. The
// device submits a point of sale's changes as one record of its root, which carries the changed children
// in its lists (ORIGINSs, PDVCOMMENTs, ...); each child names its own operation: its operation header's
// "cvp_name", or the default operation of its pending-change kind ("C", "U", "D").
// - The root's load (LOAD_PDV_GEN_DATA, replayed as "create"): the point of sale must be in the back
//   end; it is put into the user's data, and its children follow it. The device's pending-create root
//   and request rows are answered as done; the real rows come down with the point of sale's group.
// - The root's update (UPDATE_PDV_GEN_DATA, "update"), and a root that travels only for its children
//   (""), replay the children's changes.
// - Children: the load requests (LOAD_*) store nothing; contact persons are created, updated and deleted;
//   UPSERT_PDV_COMMENT and UPDATE_PDV_COMMENT replace the comment with the whole text of IM_TEXT cut into
//   lines; DELETE_PDV_COMMENT_FROM_CDB removes the comment; UPDATE_PDV_OTHER_DATA writes the other data
//   (a first day of 1970 counts as no date); UPDATE_RESELLER_PREF writes a distributor's preference mark.
// A child of another point of sale, or an operation no handler knows, refuses the whole record.
#include "backend/Backend.h"

#include <functional>
#include <map>
#include <string>

namespace backend {

// A child's change: the replay context of its root's record, the child as the device sent it, and the
// parameters of its operation header (an empty object for a plain change).
using PdvChildHandler = std::function<void(ReplayContext& ctx, const nlohmann::json& child, const nlohmann::json& parameters)>;

// What else a point of sale brings when a user loads it, once its general data is ready (other areas' rows of it).
using PdvLoadExtra = std::function<void(ReplayContext& ctx, const std::string& pdvKey)>;

// Registers the root's handlers. `more` adds child operations of other areas (the volume-potential,
// segmentation and condition children), keyed "ENTITY/OPERATION"; `onLoad` runs on every root load.
void registerPdvRootHandlers(Backend& backend, std::map<std::string, PdvChildHandler> more = {}, PdvLoadExtra onLoad = {});

// A point of sale the back end knows only by its head gets its general data, made from its key (the same key
// always gives the same rows), owned by the representative whose territory holds it (nobody's when none does),
// whoever asked. One that has it is left as it is; an unknown key is refused. For the load control, which puts
// the point of sale into the user's data.
void preparePdvRoot(ReplayContext& ctx, const std::string& pdvKey);

}  // namespace backend
