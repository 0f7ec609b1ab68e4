#pragma once
// A device's side of a synchronization in back-end tests: the download stream read to its end, and the
// replay records a device database queued, taken off it as they go up.
#include "backend/DownloadStream.h"
#include "mobile/db/Database.h"
#include "mobile/sync/wire/SyncMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// Each row chunk goes to `onRows`, the end's token into `ack`; an error frame fails the test. The header, as its
// frame tells it.
inline mobile::wire::SyncHeader readSync(backend::DownloadStream& stream, std::optional<std::string>& ack,
                                         const std::function<void(const mobile::wire::RowChunk&)>& onRows) {
    mobile::wire::SyncHeader header;
    std::string line;
    while (stream.next(line)) {
        nlohmann::json frame = nlohmann::json::parse(line);
        if (frame.at("type") == "header") {
            header = mobile::wire::SyncHeader::fromJson(frame);
        } else if (frame.at("type") == "rows") {
            onRows(mobile::wire::RowChunk::fromJson(frame));
        } else if (frame.at("type") == "end") {
            ack = frame.at("token").get<std::string>();
        } else if (frame.at("type") == "error") {
            ADD_FAILURE() << line;
        }
    }
    return header;
}

// The stream read to its end, its rows and its token left aside; the header.
inline mobile::wire::SyncHeader readSync(backend::DownloadStream& stream) {
    std::optional<std::string> ack;
    return readSync(stream, ack, [](const mobile::wire::RowChunk&) {});
}

// The replay records the device database holds, oldest first; the queue is emptied.
template <class ReplayClass>
std::vector<mobile::wire::ReplayRecord> takeUploads(mobile::Database& db) {
    const auto& m = ReplayClass::metaData();
    auto col = [&](const char* name) { return "\"" + m.attribute(name)->column() + "\""; };
    std::vector<mobile::wire::ReplayRecord> out;
    {
        auto s = db.reader().prepare("SELECT " + col("requestId") + ", " + col("component") + ", " + col("entityKey") + ", " +
                                     col("operation") + ", " + col("parameters") + " FROM " + m.table() + " ORDER BY " +
                                     col("requestId"));
        while (s.step()) {
            mobile::wire::ReplayRecord r;
            r.requestId = s.int64(0);
            r.component = s.text(1);
            r.entityKey = s.text(2);
            r.operation = s.text(3);
            r.parameters = nlohmann::json::parse(s.text(4));
            out.push_back(std::move(r));
        }
    }
    std::lock_guard lock(db.dblock());
    db.writer().prepare("DELETE FROM " + m.table()).run();
    return out;
}

}  // namespace testsupport
