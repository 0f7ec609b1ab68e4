#include "backend/DownloadStream.h"

#include "backend/Backend.h"
#include "backend/RowText.h"
#include "backend/TableStore.h"
#include "mobile/log/Logger.h"
#include "mobile/sync/wire/SyncStream.h"

namespace backend {

namespace wire = mobile::wire;

DownloadStream::DownloadStream(const Backend& backend, wire::SyncHeader header, std::vector<TablePtr> tables)
    : backend_(backend), header_(std::move(header)), tables_(std::move(tables)),
      chunkRows_(backend.config().rowsPerChunk ? backend.config().rowsPerChunk : 500) {}

DownloadStream::~DownloadStream() { rows_.reset(); }

bool DownloadStream::nextRows(std::string& line) {
    while (tableIndex_ < tables_.size()) {
        const RegisteredTable& t = *tables_[tableIndex_];
        if (!rows_) {
            if (!readingDeletes_) {
                rows_.emplace(reader_->prepare("SELECT " + TableStore::selectList(t, "t") + " FROM staged s JOIN " +
                                               quoteIdentifier(t.storeTable) +
                                               " t ON t.\"_key\" = s.rowkey WHERE s.token = ? AND s.tid = ? AND "
                                               "s.deleted = 0 ORDER BY s.rowkey"));
                rowText_.emplace(t);
            } else {
                rows_.emplace(reader_->prepare(
                    "SELECT rowkey FROM staged WHERE token = ? AND tid = ? AND deleted = 1 ORDER BY rowkey"));
            }
            rows_->bind(1, header_.token).bind(2, t.tid);
        }
        // The frame's members in name order, as its JSON object would be written: deletes, entity, group, key,
        // table, type, upserts; the rows go straight from the store into the text.
        std::string& rows = rowsText_;
        rows.clear();
        std::size_t n = 0;
        while (n < chunkRows_ && rows_->step()) {
            if (n++) rows += ',';
            if (!readingDeletes_)
                rowText_->append(rows, *rows_, 0);
            else
                rows += TableStore::keyObject(t, rows_->text(0)).dump();
        }
        const bool deletes = readingDeletes_;
        if (n < chunkRows_) {
            // This query is done: deletes of the same table next, then the next table.
            rows_.reset();
            if (readingDeletes_) ++tableIndex_;
            readingDeletes_ = !readingDeletes_;
        }
        if (n == 0) continue;
        (deletes ? deletes_ : upserts_) += static_cast<std::int64_t>(n);
        line.assign("{\"deletes\":[");
        if (deletes) line += rows;
        line += "],\"entity\":" + nlohmann::json(t.layout.entity).dump() + ",\"group\":" + nlohmann::json(t.layout.group).dump() +
                ",\"key\":" + nlohmann::json(t.layout.keyColumns).dump() + ",\"table\":" + nlohmann::json(t.layout.table).dump() +
                ",\"type\":\"rows\",\"upserts\":[";
        if (!deletes) line += rows;
        line += "]}\n";
        return true;
    }
    return false;
}

bool DownloadStream::next(std::string& line) {
    if (finished_) return false;
    try {
        if (!headerSent_) {
            headerSent_ = true;
            line = wire::frameLine(header_.toJson());
            return true;
        }
        if (!reader_) {
            reader_ = backend_.openReader();
            // One snapshot for the whole answer.
            reader_->exec("BEGIN");
        }
        if (nextRows(line)) return true;
        rows_.reset();
        reader_->exec("COMMIT");
        wire::SyncEnd end;
        end.token = header_.token;
        end.upserts = upserts_;
        end.deletes = deletes_;
        line = wire::frameLine(end.toJson());
        finished_ = true;
        return true;
    } catch (const std::exception& e) {
        MLOG_ERROR("download of %@ failed: %@", header_.package, e.what());
        finished_ = true;
        line = wire::frameLine({{"type", "error"}, {"code", 500}, {"message", "the download failed on the server"}});
        return true;
    }
}

}  // namespace backend
