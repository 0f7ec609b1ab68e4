#pragma once
// A fresh MIRVO database per test, bound to the test's thread, with a server id range; helpers that
// deliver rows as a synchronization would and read the replay queue.
#include "support/PackageDb.h"
#include "support/TempDir.h"

#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOORIGINS.h"
#include "SUP_MIRVOOTHER_DATA.h"
#include "SUP_MIRVOOperationReplay.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_ADDRESS.h"
#include "SUP_MIRVOPDV_COMMENT.h"
#include "SUP_MIRVOPDV_CONTACT_PERSON.h"
#include "SUP_MIRVOPDV_RESELLER.h"
#include "SUP_MIRVOREQUESTOR.h"
#include "SUP_MIRVOSTATUS.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/entity/DeliveredRows.h"

#include <gtest/gtest.h>

class PdvTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto o = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(tmp.path());
        db = std::move(o.db);
        scope = std::move(o.scope);
    }
    void TearDown() override {
        scope.reset();
        db.reset();
    }

    std::int64_t count(const std::string& sql) { return testsupport::countOf(*db, sql); }

    // A row as the back end delivers it (not pending).
    template <class T, class Fill>
    std::shared_ptr<T> deliver(std::int64_t key, Fill fill) {
        return testsupport::deliverRow<T>(db, key, fill);
    }

    std::shared_ptr<SUP_MIRVOPDV> deliverRoot(std::int64_t key, const std::string& pdvKey) {
        return deliver<SUP_MIRVOPDV>(key, [&](SUP_MIRVOPDV& p) {
            p.setPDV_KEY(pdvKey);
            p.setUSERID(std::string("REP01"));
            p.setGC_FNAME(std::string("Lucía"));
            p.setGC_LNAME(std::string("Martín"));
        });
    }

    // A delivered child row of `root`: foreign key and point-of-sale key as the back end sends them.
    template <class T, class Fill>
    std::shared_ptr<T> deliverChild(std::int64_t key, const SUP_MIRVOPDV& root, Fill fill) {
        return deliver<T>(key, [&](T& c) {
            c.setPDV1FK(root.surrogateKey());
            fill(c);
        });
    }

    // The replay records written so far, oldest first: (component, entity key, operation, parameters).
    struct Replay {
        std::string component, entityKey, operation;
        mobile::Json parameters;
    };
    std::vector<Replay> replays() {
        const auto& m = SUP_MIRVOOperationReplay::metaData();
        auto col = [&](const char* name) { return "\"" + m.attribute(name)->column() + "\""; };
        std::vector<Replay> out;
        auto s = db->reader().prepare("SELECT " + col("component") + ", " + col("entityKey") + ", " + col("operation") + ", " +
                                      col("parameters") + " FROM " + m.table() + " ORDER BY " + col("requestId"));
        while (s.step()) out.push_back({s.text(0), s.text(1), s.text(2), mobile::Json::parse(s.text(3))});
        return out;
    }

    testsupport::TempDir tmp;
    std::shared_ptr<mobile::Database> db;
    std::unique_ptr<mobile::DatabaseScope> scope;
};
