#pragma once
// Package databases for tests: a fresh one in a folder, bound to the test's thread, with a server id range as a
// synchronization would give it; rows put on it as a download delivers them; a count over a statement.
#include "mobile/db/Database.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/entity/DeliveredRows.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace testsupport {

// So that the device can create rows: the key generator of the package gets the range first..last.
inline void giveServerIds(mobile::Database& db, std::int64_t first = 1000, std::int64_t last = 999999) {
    std::lock_guard lock(db.dblock());
    auto s = db.writer().prepare("INSERT INTO " + db.package().identity().tablePrefix +
                                 "keygenerator (first_id,last_id,next_id,remote_id,batch_id) VALUES (?,?,?,'device',1)");
    s.bindInt64(1, first);
    s.bindInt64(2, last);
    s.bindInt64(3, first);
    s.run();
}

// An open package database and its binding to the current thread.
struct OpenDb {
    std::shared_ptr<mobile::Database> db;
    std::unique_ptr<mobile::DatabaseScope> scope;

    // A case table may start a case afresh in the same folder: whatever was there is deleted first.
    template <class DbClass>
    static OpenDb fresh(const std::filesystem::path& folder, bool withServerIds = true) {
        OpenDb o;
        o.db = DbClass::newInstance(folder);
        o.db->deleteDatabase();
        o.db->createDatabase();
        o.scope = std::make_unique<mobile::DatabaseScope>(o.db);
        if (withServerIds) giveServerIds(*o.db);
        return o;
    }
    void close() {
        scope.reset();
        db.reset();
    }
};

// A row as the back end delivers it (not pending), read back through its class.
template <class T, class Fill>
std::shared_ptr<T> deliverRow(const std::shared_ptr<mobile::Database>& db, std::int64_t key, Fill fill) {
    auto o = T::getInstance();
    o->setSurrogateKey(key);
    fill(*o);
    mobile::DeliveredRows rows(db, T::metaData());
    rows.upsert(*o);
    rows.commit();
    return T::find(key);
}

inline std::int64_t countOf(mobile::Database& db, const std::string& sql) {
    auto s = db.reader().prepare(sql);
    s.step();
    return s.int64(0);
}

}  // namespace testsupport
