#include "backend/DownloadStream.h"

#include "backend/Backend.h"
#include "backend/TableStore.h"
#include "mobile/log/Logger.h"
#include "mobile/sync/wire/SyncStream.h"

namespace backend {

namespace wire = mobile::wire;

DownloadStream::DownloadStream(Backend& backend, wire::SyncHeader header, DownloadPlan plan)
    : backend_(backend), header_(std::move(header)), plan_(std::move(plan)),
      chunkRows_(backend.config().rowsPerChunk ? backend.config().rowsPerChunk : 500),
      marks_(backend, header_.token, backend.config().stagedRowsPerWrite) {}

DownloadStream::~DownloadStream() { rows_.reset(); }

void DownloadStream::openQuery(const RegisteredTable& t) {
    const std::string tid = std::to_string(t.tid);
    const std::string bt = quoteIdentifier(t.storeTable);
    const SqlCondition cond = Membership::condition(t, "t", plan_.viewer);
    int next = 1;
    if (readingDeletes_) {
        // Rows the device holds that are gone from its data.
        rows_.emplace(reader_->prepare("SELECT d.rowkey, d.ver FROM device_rows d WHERE d.device_id = ? AND d.tid = " + tid +
                                       " AND NOT EXISTS (SELECT 1 FROM " + bt + " t WHERE t.\"_key\" = d.rowkey AND " +
                                       cond.sql + ")"));
        rows_->bind(next++, plan_.deviceId);
    } else if (plan_.reset) {
        rows_.emplace(reader_->prepare("SELECT t.\"_key\", t.\"_ver\", " + TableStore::selectList(t, "t") + " FROM " + bt +
                                       " t WHERE " + cond.sql));
    } else {
        // Rows the device lacks or holds in another version.
        rows_.emplace(reader_->prepare("SELECT t.\"_key\", t.\"_ver\", " + TableStore::selectList(t, "t") + " FROM " + bt +
                                       " t LEFT JOIN device_rows d ON d.device_id = ? AND d.tid = " + tid +
                                       " AND d.rowkey = t.\"_key\" WHERE (d.rowkey IS NULL OR d.ver <> t.\"_ver\") AND " +
                                       cond.sql));
        rows_->bind(next++, plan_.deviceId);
    }
    for (const auto& b : cond.binds) rows_->bindJson(next++, b);
    if (!readingDeletes_) rowText_.emplace(t);
}

bool DownloadStream::nextRows(std::string& line) {
    while (tableIndex_ < plan_.tables.size()) {
        const RegisteredTable& t = *plan_.tables[tableIndex_];
        if (!rows_) openQuery(t);
        // The frame's members in name order, as its JSON object would be written: deletes, entity, group, key,
        // table, type, upserts; the rows go straight from the store into the text.
        std::string& rows = rowsText_;
        rows.clear();
        const bool deletes = readingDeletes_;
        std::size_t n = 0;
        while (n < chunkRows_ && rows_->step()) {
            if (n++) rows += ',';
            marks_.add(t.tid, rows_->textView(0), rows_->integer(1), deletes);
            if (!deletes)
                rowText_->append(rows, *rows_, 2);
            else
                rows += TableStore::keyObject(t, rows_->text(0)).dump();
        }
        if (n < chunkRows_) {
            // This query is done: the deletes of the same table next (a reset has none), then the next table.
            rows_.reset();
            if (readingDeletes_ || plan_.reset) {
                ++tableIndex_;
                readingDeletes_ = false;
            } else {
                readingDeletes_ = true;
            }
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
        // The end frame goes out only once every mark is written: the device acknowledges what it holds.
        marks_.flush();
        wire::SyncEnd end;
        end.token = header_.token;
        end.upserts = upserts_;
        end.deletes = deletes_;
        line = wire::frameLine(end.toJson());
        finished_ = true;
        return true;
    } catch (const ApiError& e) {
        MLOG_INFO("download of %@ stopped: %@", header_.package, e.what());
        finished_ = true;
        line = wire::frameLine({{"type", "error"}, {"code", e.code()}, {"message", e.what()}});
        return true;
    } catch (const std::exception& e) {
        MLOG_ERROR("download of %@ failed: %@", header_.package, e.what());
        finished_ = true;
        line = wire::frameLine({{"type", "error"}, {"code", 500}, {"message", "the download failed on the server"}});
        return true;
    }
}

}  // namespace backend
