#include "mobile/keygen/ServerKeyGenerator.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/db/Connection.h"

#include <algorithm>
#include <vector>

namespace mobile {

namespace {

// The highest id the table has handed out: every range keeps its next id past what it gave.
std::int64_t highestIssued(Connection& writer, const KeyRangeTable& t) {
    auto s = writer.prepare("SELECT COALESCE(MAX(" + t.nextId + " - 1), 0) FROM " + t.table + " WHERE " + t.nextId + " > " +
                            t.firstId + " AND " + t.lastId + " >= 0");
    s.step();
    return s.int64(0);
}

}  // namespace

std::int64_t ServerKeyGenerator::next(Connection& writer) {
    if (next_ < end_) return next_++;
    // Ids are request ids too, and the back end refuses a request older than one it applied: the lowest id
    // left above every id handed out comes next, whatever order the ranges were filled in. The table holds a
    // few ranges: one read of them all, the choice made here, instead of a query per rule (a block is drawn
    // every few dozen changes).
    if (readRanges_.empty()) {
        readRanges_ = "SELECT " + t_.remoteId + "," + t_.batchId + "," + t_.firstId + "," + t_.lastId + "," + t_.nextId +
                      " FROM " + t_.table;
        reserveRange_ =
            "UPDATE " + t_.table + " SET " + t_.nextId + " = ? WHERE " + t_.remoteId + " = ? AND " + t_.batchId + " = ?";
    }
    struct Range {
        std::string remote;
        std::int64_t batch = 0, first = 0, last = 0, next = 0;
        bool counts = false, open = false;  // holds an issued id; may hand out ids (SQL's NULL takes no part)
    };
    std::vector<Range> ranges;
    std::int64_t highest = 0;
    {
        auto rows = writer.prepare(readRanges_);
        while (rows.step()) {
            Range r{rows.text(0), rows.int64(1), rows.int64(2), rows.int64(3), rows.int64(4)};
            // Every start is above 0: an empty range (last id -1) offers nothing without a rule of its own.
            r.open = !rows.isNull(3) && !rows.isNull(4);
            r.counts = r.open && !rows.isNull(2) && r.next > r.first && r.last >= 0;
            if (r.counts) highest = std::max(highest, r.next - 1);
            ranges.push_back(std::move(r));
        }
    }
    const std::int64_t floor = highest + 1;
    const Range* pick = nullptr;
    std::int64_t from = 0;
    for (const Range& r : ranges) {
        const std::int64_t start = std::max(r.next, floor);
        if (!r.open || r.last < start) continue;
        if (!pick || start < from || (start == from && r.batch < pick->batch)) {
            pick = &r;
            from = start;
        }
    }
    if (!pick) throw SynchronizeRequiredError();
    const std::int64_t count = std::min(kBlock, pick->last - from + 1);
    auto reserve = writer.prepare(reserveRange_);
    reserve.bindInt64(1, from + count);
    reserve.bindText(2, pick->remote);
    reserve.bindInt64(3, pick->batch);
    reserve.run();
    next_ = from;
    end_ = from + count;
    return next_++;
}

void ServerKeyGenerator::fill(Connection& writer, const KeyRangeTable& t, const FilledRange& r) {
    // The range it replaces may hold the highest id handed out: every range left keeps only ids above it, so
    // that no later id is lower than one already sent.
    const std::int64_t floor = highestIssued(writer, t) + 1;
    auto del = writer.prepare("DELETE FROM " + t.table + " WHERE " + t.batchId + " = ?");
    del.bindInt64(1, r.batchId);
    del.run();
    auto raise = writer.prepare("UPDATE " + t.table + " SET " + t.nextId + " = MIN(" + t.lastId + " + 1, ?) WHERE " + t.nextId +
                                " < ? AND " + t.lastId + " >= 0");
    raise.bindInt64(1, floor);
    raise.bindInt64(2, floor);
    raise.run();
    auto ins = writer.prepare("INSERT INTO " + t.table + " (" + t.firstId + "," + t.lastId + "," + t.nextId + "," + t.remoteId +
                              "," + t.batchId + ") VALUES (?,?,?,?,?)");
    ins.bindInt64(1, r.firstId);
    ins.bindInt64(2, r.lastId);
    ins.bindInt64(3, std::clamp(std::max(r.nextId, floor), r.firstId, r.lastId + 1));
    ins.bindText(4, r.remoteId);
    ins.bindInt64(5, r.batchId);
    ins.run();
}

void ServerKeyGenerator::ensurePlaceholders(Connection& writer) {
    auto count = writer.prepare("SELECT COUNT(*) FROM " + t_.table);
    count.step();
    if (count.int64(0) > 0) return;
    count = Statement();
    for (int batch = 1; batch <= 2; ++batch) {
        auto ins = writer.prepare("INSERT INTO " + t_.table + " (" + t_.firstId + "," + t_.lastId + "," + t_.nextId + "," +
                                  t_.remoteId + "," + t_.batchId + ") VALUES (0,-1,0,'.',?)");
        ins.bindInt64(1, batch);
        ins.run();
    }
}

}  // namespace mobile
