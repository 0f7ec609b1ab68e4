#pragma once
// The rows of one table a device holds (key and version), read once per download and found by key while the
// table's rows go by: what changed and what left the device's data come out of one pass over the table, without
// a search of the device's rows for each row of the table and of the table for each row the device holds.
#include "backend/Sqlite.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

class HeldRows {
public:
    // The device's rows of the table, in key order.
    HeldRows(Database& db, std::int64_t deviceNumber, std::int64_t tid);

    // True when the device holds the row in this version; either way the row counts as still in its data.
    bool holds(std::string_view key, std::int64_t version);

    struct Row {
        std::string_view key;
        std::int64_t version;
    };
    // The next held row no `holds` call named (a row gone from the device's data), in key order; false at the end.
    bool nextGone(Row& row);

private:
    struct Entry {
        std::size_t keyStart, keyEnd;
        std::int64_t version;
        bool seen = false;
    };
    std::string_view keyOf(const Entry& e) const { return std::string_view(keys_).substr(e.keyStart, e.keyEnd - e.keyStart); }

    // The entry holding the key, or -1 (an open-addressed index over rows_: one allocation, not one per row).
    std::ptrdiff_t find(std::string_view key) const;

    std::string keys_;  // the keys one after another
    std::vector<Entry> rows_;
    std::vector<std::uint32_t> slots_;  // entry + 1 per slot, 0 when free; a power of two, at most half full
    std::size_t goneCursor_ = 0;
};

}  // namespace backend
