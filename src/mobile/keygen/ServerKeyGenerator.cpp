#include "mobile/keygen/ServerKeyGenerator.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/db/Connection.h"

#include <algorithm>

namespace mobile {

std::int64_t ServerKeyGenerator::next(Connection& writer) {
    if (next_ < end_) return next_++;
    auto pick = writer.prepare("SELECT " + t_.remoteId + "," + t_.batchId + "," + t_.nextId + "," + t_.lastId + " FROM " +
                               t_.table + " WHERE " + t_.lastId + " >= " + t_.nextId + " AND " + t_.lastId +
                               " >= 0 ORDER BY " + t_.batchId + " LIMIT 1");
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
