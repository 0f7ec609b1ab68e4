#pragma once
// What the alert and notice roots share when they replay their children: the child lists a record carries,
// each child's operation (its header's "cvp_name", else the default of its change kind), and the comment of a
// root kept as lines of 132 characters, text id "A001", indexes "00", "01", ...
#include "backend/ReplayContext.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace backend::alerts {

// A child's change: the replay context of its root's record, the child as the device sent it, and the
// parameters of its operation header (an empty object for a plain change).
using ChildHandler = std::function<void(ReplayContext& ctx, const nlohmann::json& child, const nlohmann::json& parameters)>;

struct ChildList {
    const char* list;    // "ALERTCOMMENTSs"
    const char* entity;  // "A_ALERT_COMMENTS"
    // Default operations of the pending-change kinds (the first parameterless operation of each kind).
    const char* create;
    const char* update;
    const char* remove;
};

// The text of a column ("" when absent or not a text).
std::string text(const nlohmann::json& row, const char* column);

// Replays every child of the record's lists: each must carry the root's key in `rootColumn`, and is handed to
// handlers["ENTITY/OPERATION"]. Deletes go first, so that lines a comment's rewrite writes are not taken away
// again by the deletes of its old lines in the same record. An operation no handler knows refuses the record.
void replayChildren(ReplayContext& ctx, const std::vector<ChildList>& lists, const std::map<std::string, ChildHandler>& handlers,
                    const char* rootColumn, const std::string& rootKey);

// Replaces the root's comment lines of text id "A001" with the whole text cut into lines.
void writeComment(ReplayContext& ctx, const std::string& entity, const char* rootColumn, const std::string& rootKey,
                  const nlohmann::json& parameters);
// Removes one comment line (nothing when the back end no longer has it).
void deleteCommentLine(ReplayContext& ctx, const std::string& entity, const char* rootColumn, const nlohmann::json& child);

}  // namespace backend::alerts
