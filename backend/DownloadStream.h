#pragma once
// The frames of one synchronization answer, produced on demand while the transport sends them: the header
// first, then each table's rows in chunks, then the end frame with the counts. The rows are read straight from
// the store under one read snapshot as they go out (a large download neither sits in memory whole nor keeps
// the device waiting while it is prepared); what went out is recorded for the acknowledgement as it goes.
#include "backend/DownloadMarks.h"
#include "backend/HeldRows.h"
#include "backend/LayoutRegistry.h"
#include "backend/Membership.h"
#include "backend/ReaderPool.h"
#include "backend/RowText.h"
#include "backend/Sqlite.h"
#include "mobile/sync/wire/SyncMessages.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace backend {

class Synchronization;

// Which rows a download holds: the device's data of these tables, whole (reset) or what changed since the rows
// the device acknowledged.
struct DownloadPlan {
    std::vector<TablePtr> tables;
    Viewer viewer;
    std::string deviceId;
    std::int64_t deviceNumber = 0;  // what the device's rows name it by
    bool reset = false;
};

class DownloadStream {
public:
    // `replayTexts`: the header's replay records as their texts, written once where they were kept.
    DownloadStream(Synchronization& sync, mobile::wire::SyncHeader header, std::vector<std::string> replayTexts,
                   DownloadPlan plan);
    ~DownloadStream();

    // The download's token, which its acknowledgement names.
    const std::string& token() const { return header_.token; }
    // The next frame as a line; false after the end frame. A failure while reading becomes an error frame.
    bool next(std::string& line);

private:
    // The next rows frame as a line; false when every table is done.
    bool nextRows(std::string& line);
    // The query of the table's rows, bound, and the device's rows of it unless this is a reset; false when the
    // table is answered as unchanged without reading it.
    bool openQuery(const RegisteredTable& table);
    // The version of the download of the table the device last acknowledged under the same rule, if any.
    std::optional<std::int64_t> heldSince(Database& deviceReader, const RegisteredTable& table, const std::string& rule);
    // Whether a change in the device's data of the table was signalled after the version.
    bool changedSince(const RegisteredTable& table, std::int64_t since);
    // Whether rows may have come into or left the device's data of the table after the version without a new
    // version of their own.
    bool movedSince(const RegisteredTable& table, std::int64_t since);

    Synchronization& sync_;
    mobile::wire::SyncHeader header_;
    std::vector<std::string> replayTexts_;  // until the header has gone
    DownloadPlan plan_;
    std::size_t chunkRows_;
    DownloadMarks marks_;
    ReaderPool::Lease reader_;
    std::optional<Statement> rows_;
    std::optional<HeldRows> held_;                         // the device's rows of the table being read
    std::optional<RowText> rowText_;                       // of the table being read
    std::int64_t readAt_ = 0;                              // the version of the snapshot
    std::int64_t shiftsFrom_ = 0;                          // the first version the store recorded what moved after
    nlohmann::json tableRules_ = nlohmann::json::array();  // {"tid", "rule"} of each table opened
    std::size_t tableIndex_ = 0;
    bool readingDeletes_ = false;
    bool headerSent_ = false;
    bool finished_ = false;
    std::int64_t upserts_ = 0;
    std::int64_t deletes_ = 0;
};

}  // namespace backend
