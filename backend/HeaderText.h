#pragma once
// A synchronization's header frame as its line: the text the header's JSON object dumps to (members in name order,
// the same escapes), written without building the object, so the replay records' data is not copied into a tree.
#include "mobile/sync/wire/SyncMessages.h"

#include <string>

namespace backend {

// Appends the header frame, newline included.
void appendHeaderLine(std::string& out, const mobile::wire::SyncHeader& header);
// Appends one replay record as its JSON object's text (the stored form of an outcome, too).
void appendReplayRecord(std::string& out, const mobile::wire::ReplayRecord& record);

}  // namespace backend
