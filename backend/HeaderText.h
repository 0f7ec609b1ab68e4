#pragma once
// A synchronization's header frame as its line: the text the header's JSON object dumps to (members in name order,
// the same escapes), written without building the object, so the replay records' data is not copied into a tree.
#include "mobile/sync/wire/SyncMessages.h"

#include <string>
#include <vector>

namespace backend {

// Appends the header frame, newline included. Its replay records are the texts given, in their order, each as
// appendReplayRecord wrote it where the outcome was kept; the header's own are not read.
void appendHeaderLine(std::string& out, const mobile::wire::SyncHeader& header, const std::vector<std::string>& replayTexts);
// Appends one replay record as its JSON object's text (the stored form of an outcome, too).
void appendReplayRecord(std::string& out, const mobile::wire::ReplayRecord& record);

}  // namespace backend
