#pragma once
// A test on a fresh package database per test, bound to the test's thread, with a server id range; rows put on
// it as the back end delivers them, counts over statements, and the replay queue as it goes up.
#include "support/PackageDb.h"
#include "support/TempDir.h"

#include "mobile/db/DatabaseScope.h"
#include "mobile/entity/Structure.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

template <class DbClass>
class PackageDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto o = OpenDb::fresh<DbClass>(tmp.path());
        db = std::move(o.db);
        scope = std::move(o.scope);
    }
    void TearDown() override {
        scope.reset();
        db.reset();
    }

    std::int64_t count(const std::string& sql) { return countOf(*db, sql); }

    // A row as the back end delivers it (not pending), read back through its class.
    template <class T, class Fill>
    std::shared_ptr<T> deliver(std::int64_t key, Fill fill) {
        return deliverRow<T>(db, key, fill);
    }

    // One replay record: (component, entity key, operation, parameters).
    struct Replay {
        std::string component, entityKey, operation;
        mobile::Json parameters;
    };
    // The replay records of the package's replay class written so far, oldest first.
    template <class ReplayClass>
    std::vector<Replay> replaysOf() {
        const auto& m = ReplayClass::metaData();
        auto col = [&](const char* name) { return "\"" + m.attribute(name)->column() + "\""; };
        std::vector<Replay> out;
        auto s = db->reader().prepare("SELECT " + col("component") + ", " + col("entityKey") + ", " + col("operation") + ", " +
                                      col("parameters") + " FROM " + m.table() + " ORDER BY " + col("requestId"));
        while (s.step()) out.push_back({s.text(0), s.text(1), s.text(2), mobile::Json::parse(s.text(3))});
        return out;
    }

    TempDir tmp;
    std::shared_ptr<mobile::Database> db;
    std::unique_ptr<mobile::DatabaseScope> scope;
};

}  // namespace testsupport
