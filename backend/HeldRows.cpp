/*
 * Loads a device's rows of one table in key order and indexes them by hash. The caller first names
 * each current row through holds, which marks it seen, then drains nextGone for the unmarked ones.
 */
#include "backend/HeldRows.h"

#include <functional>

namespace backend {

HeldRows::HeldRows(Database& db, std::int64_t deviceNumber, std::int64_t tid) {
    auto stmt = db.prepare("SELECT rowkey, ver FROM device_rows WHERE device = ? AND tid = ? ORDER BY rowkey");
    stmt.bind(1, deviceNumber).bind(2, tid);
    while (stmt.step()) {
        const std::string_view key = stmt.textView(0);
        // Offsets rather than views, as keys_ may move while it grows: "a1" and "b22" become 0 to
        // 2 and 2 to 5.
        rows_.push_back({keys_.size(), keys_.size() + key.size(), stmt.integer(1)});
        keys_ += key;
    }
    // At most half full, so a probe for an absent key meets a free slot and ends: 8 rows keep 16
    // slots, 9 take 32.
    std::size_t size = 16;
    while (size < rows_.size() * 2) size *= 2;
    slots_.assign(size, 0);
    // The table's keys are unique, so each goes into the first free slot of its run.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        std::size_t slot = std::hash<std::string_view>{}(keyOf(rows_[i])) & (size - 1);
        while (slots_[slot]) slot = (slot + 1) & (size - 1);
        slots_[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

std::ptrdiff_t HeldRows::find(std::string_view key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = std::hash<std::string_view>{}(key)&mask; slots_[slot]; slot = (slot + 1) & mask) {
        const std::size_t i = slots_[slot] - 1;
        if (keyOf(rows_[i]) == key) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

bool HeldRows::holds(std::string_view key, std::int64_t version) {
    const std::ptrdiff_t i = find(key);
    if (i < 0) return false;
    Entry& e = rows_[static_cast<std::size_t>(i)];
    // Marked before the versions are compared: a changed row is still present, not gone.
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
