#pragma once
// A fresh database of the test package per test, bound to the test's thread, with a server id range.
#include "mobile/models/SUP_TSTTSTDB.h"
#include "support/PackageDb.h"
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
        auto o = testsupport::OpenDb::fresh<SUP_TSTTSTDB>(tmp.path());
        db = std::move(o.db);
        scope = std::move(o.scope);
    }
    void TearDown() override {
        scope.reset();
        db.reset();
    }

    static void giveServerIds(mobile::Database& d, std::int64_t first, std::int64_t last) {
        testsupport::giveServerIds(d, first, last);
    }
    std::int64_t count(const std::string& sql) { return testsupport::countOf(*db, sql); }
    // A row as the back end delivers it (not pending), through the runtime's download path.
    template <class T, class Fill>
    std::shared_ptr<T> deliver(std::int64_t key, Fill fill) {
        return testsupport::deliverRow<T>(db, key, fill);
    }

    std::shared_ptr<SUP_TSTORDER> deliverOrder(std::int64_t key, const std::string& orderKey,
                                               const std::string& customer = "ACME") {
        return deliver<SUP_TSTORDER>(key, [&](SUP_TSTORDER& o) {
            o.setORDER_KEY(orderKey);
            o.setCUSTOMER(customer);
        });
    }

    testsupport::TempDir tmp;
    std::shared_ptr<mobile::Database> db;
    std::unique_ptr<mobile::DatabaseScope> scope;
};
