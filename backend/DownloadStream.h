#pragma once
// The frames of one synchronization answer, produced on demand while the transport sends them: the header
// first, then the staged rows of each table in chunks (read from the store as they go out, so a large
// download never sits in memory whole), then the end frame with the counts.
#include "backend/LayoutRegistry.h"
#include "backend/ReaderPool.h"
#include "backend/RowText.h"
#include "backend/Sqlite.h"
#include "mobile/sync/wire/SyncMessages.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace backend {

class Backend;

class DownloadStream {
public:
    DownloadStream(const Backend& backend, mobile::wire::SyncHeader header, std::vector<TablePtr> tables);
    ~DownloadStream();

    const mobile::wire::SyncHeader& header() const { return header_; }
    // The next frame as a line; false after the end frame. A failure while reading becomes an error frame.
    bool next(std::string& line);

private:
    // The next rows frame as a line; false when every table is done.
    bool nextRows(std::string& line);

    const Backend& backend_;
    mobile::wire::SyncHeader header_;
    std::vector<TablePtr> tables_;
    std::size_t chunkRows_;
    ReaderPool::Lease reader_;
    std::optional<Statement> rows_;
    std::optional<RowText> rowText_;  // of the table being read
    std::string rowsText_;            // the rows of the frame being written
    std::size_t tableIndex_ = 0;
    bool readingDeletes_ = false;
    bool headerSent_ = false;
    bool finished_ = false;
    std::int64_t upserts_ = 0;
    std::int64_t deletes_ = 0;
};

}  // namespace backend
