#include "backend/DownloadStream.h"

#include "backend/Backend.h"
#include "backend/TableStore.h"
#include "mobile/log/Logger.h"
#include "mobile/sync/wire/SyncStream.h"

namespace backend {

namespace wire = mobile::wire;

DownloadStream::DownloadStream(const Backend& backend, wire::SyncHeader header, std::vector<TablePtr> tables)
    : backend_(backend), header_(std::move(header)), tables_(std::move(tables)),
      chunkRows_(backend.config().rowsPerChunk ? backend.config().rowsPerChunk : 500) {}

DownloadStream::~DownloadStream() { rows_.reset(); }

bool DownloadStream::nextRows(wire::RowChunk& chunk) {
    while (tableIndex_ < tables_.size()) {
        const RegisteredTable& t = *tables_[tableIndex_];
        if (!rows_) {
            if (!readingDeletes_) {
                rows_.emplace(reader_->prepare("SELECT " + TableStore::selectList(t, "t") + " FROM staged s JOIN " +
                                               quoteIdentifier(t.storeTable) +
                                               " t ON t.\"_key\" = s.rowkey WHERE s.token = ? AND s.tid = ? AND "
                                               "s.deleted = 0 ORDER BY s.rowkey"));
            } else {
                rows_.emplace(reader_->prepare(
                    "SELECT rowkey FROM staged WHERE token = ? AND tid = ? AND deleted = 1 ORDER BY rowkey"));
            }
            rows_->bind(1, header_.token).bind(2, t.tid);
        }
        chunk = wire::RowChunk{};
        chunk.entity = t.layout.entity;
        chunk.table = t.layout.table;
        chunk.group = t.layout.group;
        chunk.key = t.layout.keyColumns;
        while (chunk.upserts.size() + chunk.deletes.size() < chunkRows_ && rows_->step()) {
            if (!readingDeletes_)
                chunk.upserts.push_back(TableStore::readRow(*rows_, t, 0));
            else
                chunk.deletes.push_back(TableStore::keyObject(t, rows_->text(0)));
        }
        const bool full = chunk.upserts.size() + chunk.deletes.size() >= chunkRows_;
        if (!full) {
            // This query is done: deletes of the same table next, then the next table.
            rows_.reset();
            if (readingDeletes_) ++tableIndex_;
            readingDeletes_ = !readingDeletes_;
        }
        if (!chunk.upserts.empty() || !chunk.deletes.empty()) return true;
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
        wire::RowChunk chunk;
        if (nextRows(chunk)) {
            upserts_ += static_cast<std::int64_t>(chunk.upserts.size());
            deletes_ += static_cast<std::int64_t>(chunk.deletes.size());
            line = wire::frameLine(chunk.toJson());
            return true;
        }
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
