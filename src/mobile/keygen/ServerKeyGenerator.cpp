#include "mobile/keygen/ServerKeyGenerator.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/db/Connection.h"

#include <algorithm>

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
    // left above every id handed out comes next, whatever order the ranges were filled in.
    const std::int64_t floor = highestIssued(writer, t_) + 1;
    // The floor is bound, not written into the text: one statement for every block, prepared once.
    const std::string start = "MAX(" + t_.nextId + ", ?1)";
    auto pick = writer.prepare("SELECT " + t_.remoteId + "," + t_.batchId + "," + start + "," + t_.lastId + " FROM " + t_.table +
                               " WHERE " + t_.lastId + " >= " + start + " AND " + t_.lastId + " >= 0 ORDER BY " + start + ", " +
                               t_.batchId + " LIMIT 1");
    pick.bindInt64(1, floor);
    if (!pick.step()) throw SynchronizeRequiredError();
    std::string remote = pick.text(0);
    std::int64_t batch = pick.int64(1), from = pick.int64(2), last = pick.int64(3);
    pick = Statement();
    std::int64_t count = std::min(kBlock, last - from + 1);
    auto reserve = writer.prepare("UPDATE " + t_.table + " SET " + t_.nextId + " = ? WHERE " + t_.remoteId + " = ? AND " +
                                  t_.batchId + " = ?");
    reserve.bindInt64(1, from + count);
    reserve.bindText(2, remote);
    reserve.bindInt64(3, batch);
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
