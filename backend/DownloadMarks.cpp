#include "backend/DownloadMarks.h"

#include "backend/WriteScope.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace backend {

DownloadMarks::DownloadMarks(Backend& backend, std::string token, std::size_t rowsPerWrite, std::string directDevice)
    : backend_(backend),
      token_(std::move(token)),
      rowsPerWrite_(rowsPerWrite ? rowsPerWrite : 1),
      directDevice_(std::move(directDevice)) {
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
    live.reset();  // done reading: a statement still reading keeps the commit below from checkpointing
    const bool direct = !directDevice_.empty();
    auto insert = db.prepare(direct ? "INSERT INTO device_rows (device_id, tid, rowkey, ver) VALUES (?, ?, ?, ?) "
                                      "ON CONFLICT(device_id, tid, rowkey) DO UPDATE SET ver = excluded.ver"
                                    : "INSERT INTO staged (token, tid, rowkey, ver, deleted) VALUES (?, ?, ?, ?, ?)");
    // In the table's key order: each row then goes next to the one before it instead of to a page of its own,
    // which keeps the writer's hold short.
    auto key = [&](std::size_t i) {
        const std::size_t start = i ? marks_[i - 1].keyEnd : 0;
        return std::string_view(keys_).substr(start, marks_[i].keyEnd - start);
    };
    order_.resize(marks_.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        return marks_[a].tid != marks_[b].tid ? marks_[a].tid < marks_[b].tid : key(a) < key(b);
    });
    for (std::size_t i : order_) {
        const Mark& m = marks_[i];
        insert.reset();
        if (direct) {
            // A reset has no deletes: it sends every row the device is to hold.
            if (m.deleted) throw std::logic_error("a reset download marked a row gone");
            insert.bind(1, directDevice_).bind(2, m.tid).bind(3, key(i)).bind(4, m.version).run();
        } else {
            insert.bind(1, token_).bind(2, m.tid).bind(3, key(i)).bind(4, m.version).bind(5, m.deleted ? 1 : 0).run();
        }
    }
    scope.commit();
    marks_.clear();
    keys_.clear();
}

}  // namespace backend
