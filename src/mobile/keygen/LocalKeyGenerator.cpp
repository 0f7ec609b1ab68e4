/*
 * Serves ids from a block held in memory and goes to the table only when the block is used up. The
 * row's next id is moved past the whole block before the first id is returned, so blocks do not
 * overlap.
 */
#include "mobile/keygen/LocalKeyGenerator.h"

#include "mobile/db/Connection.h"

#include <algorithm>

namespace mobile {

std::int64_t LocalKeyGenerator::next(Connection& writer) {
    if (next_ < end_) return next_++;
    // With no row yet, ids start at 1: the first block is 1 to 1024, and the row is inserted with
    // 1025 as its next id.
    std::int64_t first = 1, last = kBatchSize, from = 1;
    bool exists = false;
    {
        auto row = writer.prepare("SELECT " + t_.firstId + "," + t_.lastId + "," + t_.nextId + " FROM " + t_.table + " WHERE " +
                                  t_.remoteId + " = '*' AND " + t_.batchId + " = 1");
        if (row.step()) {
            exists = true;
            first = row.int64(0);
            last = row.int64(1);
            from = row.int64(2);
        }
    }
    if (from > last) {  // the range is used up: move it on by a new batch
        first = last + 1;
        last = last + kBatchSize;
        from = first;
    }
    // A block stops at the end of the range: with next id 99329 and last id 100000 it holds 672
    // ids, and the block after it starts the range 100001 to 200000.
    std::int64_t count = std::min(kBlock, last - from + 1);
    if (exists) {
        auto up = writer.prepare("UPDATE " + t_.table + " SET " + t_.firstId + " = ?, " + t_.lastId + " = ?, " + t_.nextId +
                                 " = ? WHERE " + t_.remoteId + " = '*' AND " + t_.batchId + " = 1");
        up.bindInt64(1, first);
        up.bindInt64(2, last);
        up.bindInt64(3, from + count);
        up.run();
    } else {
        auto ins = writer.prepare("INSERT INTO " + t_.table + " (" + t_.firstId + "," + t_.lastId + "," + t_.nextId + "," +
                                  t_.remoteId + "," + t_.batchId + ") VALUES (?,?,?,'*',1)");
        ins.bindInt64(1, first);
        ins.bindInt64(2, last);
        ins.bindInt64(3, from + count);
        ins.run();
    }
    next_ = from;
    end_ = from + count;
    return next_++;
}

}  // namespace mobile
