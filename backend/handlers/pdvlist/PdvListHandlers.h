#pragma once
// The back end's answers to the operations of the point-of-sale list's objects (package MIRVO):
// - PDV_HEAD and PDV_HEAD_EXT front changes: the direct change ("update") sets the front and its text
//   on the point of sale; the change with approval (..._CHANGE_FRENTE_WF) leaves the front and raises
//   FLAG_WF to "X" until the workflow decides. A point of sale with a change waiting is refused both.
// - PDV_HEAD_EXT server search: the reset (the row's plain create) removes the user's earlier results;
//   PDV_HEAD_EXT_SEARCH_V2 (and the older PDV_HEAD_EXT_SEARCH) adds one result row per point of sale of
//   the back end's master set that matches the criteria and is not in the user's own list.
// - PDV_LDCTRL and PDV_HEAD_LDCTRL load controls: the load (plain create) puts the point of sale (its
//   PDV_HEAD row and, when the root's layout is registered, its PDV root) into the user's data and keeps
//   the load-control row; the *_RESET operations take every loaded point of sale out again and remove
//   the user's load-control rows; the drop (plain delete, ..._DEL_CDB) takes the point of sale out of
//   the user's data.
// Parameters of a named operation are read from the operation header the device sends with the object
// (its "cvpOperation" member, a JSON text with "cvp_params"). Request rows (resets and searches) are not kept.
#include "backend/Backend.h"

#include <functional>
#include <string>

namespace backend {

// Makes sure the back end holds the general data (the root) of a point of sale before a load puts it into the
// user's data.
using PdvRootPreparer = std::function<void(ReplayContext& ctx, const std::string& pdvKey)>;

void registerPdvListHandlers(Backend& backend, PdvRootPreparer prepareRoot = {});

// The most result rows one search adds.
inline constexpr std::size_t kPdvSearchLimit = 200;

}  // namespace backend
