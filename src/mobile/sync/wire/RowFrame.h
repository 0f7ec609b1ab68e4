#pragma once
// A rows frame as the device reads it: the frame's members, its rows compact (see RowSet). Converts to and from
// the document form (RowChunk) for readers and writers that want documents.
#include "mobile/sync/wire/FrameScanner.h"
#include "mobile/sync/wire/RowSet.h"
#include "mobile/sync/wire/SyncMessages.h"

#include <string>
#include <vector>

namespace mobile::wire {

struct RowFrame {
    std::string entity;
    std::string table;
    std::string group;
    std::vector<std::string> key;  // as RowChunk::key
    RowSet upserts;
    RowSet deletes;

    // The checks and refusals of RowChunk::fromJson.
    static RowFrame fromScan(ScannedFrame&& scan);
    static RowFrame fromChunk(const RowChunk& chunk);
    RowChunk toChunk() const;
};

}  // namespace mobile::wire
