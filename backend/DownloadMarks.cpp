#include "backend/DownloadMarks.h"

#include "backend/WriteScope.h"

namespace backend {

DownloadMarks::DownloadMarks(Backend& backend, std::string token, std::size_t rowsPerWrite)
    : backend_(backend), token_(std::move(token)), rowsPerWrite_(rowsPerWrite ? rowsPerWrite : 1) {
    marks_.reserve(rowsPerWrite_);
}

void DownloadMarks::add(std::int64_t tid, std::string_view rowKey, std::int64_t version, bool deleted) {
    keys_ += rowKey;
    marks_.push_back({tid, keys_.size(), version, deleted});
    if (marks_.size() >= rowsPerWrite_) flush();
}

void DownloadMarks::flush() {
    Backend::WriteScope scope(backend_);
    Database& db = scope.db();
    auto live = db.prepare("SELECT 1 FROM sync_tokens WHERE token = ?");
    live.bind(1, token_);
    if (!live.step()) throw ApiError(409, "a later synchronization of this device replaced this download");
    auto insert = db.prepare("INSERT INTO staged (token, tid, rowkey, ver, deleted) VALUES (?, ?, ?, ?, ?)");
    std::size_t keyStart = 0;
    for (const Mark& m : marks_) {
        insert.reset();
        insert.bind(1, token_)
            .bind(2, m.tid)
            .bind(3, std::string_view(keys_).substr(keyStart, m.keyEnd - keyStart))
            .bind(4, m.version)
            .bind(5, m.deleted ? 1 : 0)
            .run();
        keyStart = m.keyEnd;
    }
    scope.commit();
    marks_.clear();
    keys_.clear();
}

}  // namespace backend
