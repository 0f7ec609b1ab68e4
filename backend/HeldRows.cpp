#include "backend/HeldRows.h"

namespace backend {

HeldRows::HeldRows(Database& db, const std::string& deviceId, std::int64_t tid) {
    auto stmt = db.prepare("SELECT rowkey, ver FROM device_rows WHERE device_id = ? AND tid = ? ORDER BY rowkey");
    stmt.bind(1, deviceId).bind(2, tid);
    while (stmt.step()) {
        const std::string_view key = stmt.textView(0);
        rows_.push_back({keys_.size(), keys_.size() + key.size(), stmt.integer(1)});
        keys_ += key;
    }
    // The views point into keys_, which no longer grows.
    byKey_.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) byKey_.emplace(keyOf(rows_[i]), i);
}

bool HeldRows::holds(std::string_view key, std::int64_t version) {
    auto it = byKey_.find(key);
    if (it == byKey_.end()) return false;
    Entry& e = rows_[it->second];
    e.seen = true;
    return e.version == version;
}

bool HeldRows::nextGone(Row& row) {
    while (goneCursor_ < rows_.size()) {
        const Entry& e = rows_[goneCursor_++];
        if (e.seen) continue;
        row = {keyOf(e), e.version};
        return true;
    }
    return false;
}

}  // namespace backend
