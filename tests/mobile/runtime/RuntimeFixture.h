#pragma once
// A fresh database of the test package per test, bound to the test's thread, with a server id range.
#include "mobile/models/SUP_TSTTSTDB.h"
#include "support/TempDir.h"

#include "SUP_TSTCOLOR_CUST.h"
#include "SUP_TSTHEAD.h"
#include "SUP_TSTMEASURE.h"
#include "SUP_TSTORDER.h"
#include "SUP_TSTORDER_ITEM.h"
#include "SUP_TSTORDER_NOTE.h"
#include "SUP_TSTOperationReplay.h"
#include "SUP_TSTVISIT.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/entity/DeliveredRows.h"

#include <gtest/gtest.h>

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = SUP_TSTTSTDB::newInstance(tmp.path());
        db->deleteDatabase();  // a case table starts each case afresh in the same folder
        db->createDatabase();
        scope = std::make_unique<mobile::DatabaseScope>(db);
        giveServerIds(*db, 1000, 999999);
    }
    void TearDown() override {
        scope.reset();
        db.reset();
    }

    // A server id range, as a synchronization would deliver it.
    static void giveServerIds(mobile::Database& d, std::int64_t first, std::int64_t last) {
        std::lock_guard lock(d.dblock());
        auto s = d.writer().prepare(
            "INSERT INTO tst_1_0_keygenerator (first_id,last_id,next_id,remote_id,batch_id) VALUES (?,?,?,'device',1)");
        s.bindInt64(1, first);
        s.bindInt64(2, last);
        s.bindInt64(3, first);
        s.run();
    }

    std::int64_t count(const std::string& sql) {
        auto s = db->reader().prepare(sql);
        s.step();
        return s.int64(0);
    }

    // A row as the back end delivers it (not pending), through the runtime's download path.
    template <class T, class Fill>
    std::shared_ptr<T> deliver(std::int64_t key, Fill fill) {
        auto o = T::getInstance();
        o->setSurrogateKey(key);
        fill(*o);
        mobile::DeliveredRows rows(db, T::metaData());
        rows.upsert(*o);
        rows.commit();
        return T::find(key);
    }

    std::shared_ptr<SUP_TSTORDER> deliverOrder(std::int64_t key, const std::string& orderKey, const std::string& customer = "ACME") {
        return deliver<SUP_TSTORDER>(key, [&](SUP_TSTORDER& o) {
            o.setORDER_KEY(orderKey);
            o.setCUSTOMER(customer);
        });
    }

    testsupport::TempDir tmp;
    std::shared_ptr<mobile::Database> db;
    std::unique_ptr<mobile::DatabaseScope> scope;
};
