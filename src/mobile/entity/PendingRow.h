#pragma once
// An object's pending version as a write that may wait (DeferredWrite): a recorded change hands it to the
// database, and a submission in the same transaction takes it back to write it once, already submitted.
#include "mobile/db/Database.h"

#include <cstdint>
#include <optional>
#include <span>

namespace mobile::pendingrow {

// Inserts the pending version (`insert`) or rewrites the one stored, from the object's values as they are now.
void write(Database& db, const EntityMetaData& m, std::span<const Value> values, const Value& key, bool insert);
// The object's pending version still waiting to be written, taken back; none when it was written already.
std::optional<DeferredWrite> take(Database& db, const EntityMetaData& m, const Value& key);
// Gives a taken write the replay state of a submission.
void setReplayState(DeferredWrite& w, const EntityMetaData& m, std::int64_t replayPending, std::int64_t replayFailure);

}  // namespace mobile::pendingrow
