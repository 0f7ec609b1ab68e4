#pragma once
// A fresh database of the companion test package per test, bound to the test's thread, with a
// synchronization user and a server id range.
#include "companion/SUP_QRYQRYDB.h"
#include "support/PackageDb.h"
#include "support/TempDir.h"

#include "SUP_QRYCLIENT.h"
#include "SUP_QRYPersonalizationParameters.h"
#include "SUP_QRYSHOP.h"
#include "SUP_QRYSHOP_NOTE.h"
#include "mobile/db/DatabaseScope.h"

#include <gtest/gtest.h>

class CompanionTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto o = testsupport::OpenDb::fresh<SUP_QRYQRYDB>(tmp.path());
        db = std::move(o.db);
        scope = std::move(o.scope);
        db->setSyncUsername("REP01");
    }
    void TearDown() override {
        scope.reset();
        db.reset();
    }

    std::int64_t count(const std::string& sql) { return testsupport::countOf(*db, sql); }

    using Row = std::pair<std::optional<std::string>, std::optional<std::string>>;  // user name, value
    // The pull-query rows of SHOP, in row order.
    std::vector<Row> shopRows() {
        std::vector<Row> out;
        for (const auto& r : SUP_QRYSHOP_pull_pq::findAll()) out.emplace_back(r->username(), r->pUserIdParam());
        return out;
    }

    testsupport::TempDir tmp;
    std::shared_ptr<mobile::Database> db;
    std::unique_ptr<mobile::DatabaseScope> scope;
};
