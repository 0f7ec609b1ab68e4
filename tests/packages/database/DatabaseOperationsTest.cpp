// The package database classes' own operations. Their declarations in each package's metadata: the
// database described as a class, with no attributes and seventeen static operations. Emptying a database
// keeps the ids handed out (and, when asked, the device's own tables) and makes the next synchronization a
// whole download, and is refused while a change waits to be sent; indexes are added and dropped at run time by checked names; a
// package whose synchronization is switched off refuses to synchronize.
#include "SUP_CMKTACTION.h"
#include "SUP_CMKTACTION_QUOTA_DATA.h"
#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTLEAD_LDCTRL.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"
#include "mobile/core/PersistenceError.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/sync/SyncError.h"
#include "mobile/sync/SyncStateStore.h"
#include "support/PackageDb.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

// One expected operation: each parameter pair holds the name first and the data type second, in
// call order. No id is stored, because the place in the list gives it.
struct Declared {
    const char* name;
    const char* returns;
    std::vector<std::pair<const char*, const char*>> parameters;
};

// The database's operations in id order.
const std::vector<Declared>& declared() {
    // The order matters: the test takes index plus one as the id, so createDatabase must have id 1
    // and getPersonalizationParameters id 17. An entry put in the middle shifts the expected ids
    // of those after it. Overloads are entries of their own, such as synchronize with a group
    // string at id 8 and without one at id 10.
    static const std::vector<Declared> all{
        {"createDatabase", "void", {}},
        {"cleanAllData", "void", {{"p0", "boolean"}}},
        {"cleanAllData", "void", {}},
        {"getSyncUsername", "string", {}},
        {"loginToSync", "void", {{"p0", "string"}, {"p1", "string"}}},
        {"onlineLogin", "void", {{"p0", "string"}, {"p1", "string"}}},
        {"offlineLogin", "boolean", {{"p0", "string"}, {"p1", "string"}}},
        {"synchronize", "void", {{"p0", "string"}}},
        {"submitPendingOperations", "void", {}},
        {"synchronize", "void", {}},
        {"submitPendingOperations", "void", {{"p0", "string"}}},
        {"cancelPendingOperations", "void", {}},
        {"submitLogRecords", "void", {}},
        {"deleteDatabase", "void", {}},
        {"isSynchronized", "boolean", {{"p0", "string"}}},
        {"getLastSynchronizationTime", "dateTime", {{"p0", "string"}}},
        {"getPersonalizationParameters", "PersonalizationParameters", {}},
    };
    return all;
}

TEST(DatabaseDeclarations, EveryPackageDescribesItsDatabaseAsAClass) {
    const std::pair<const mobile::PackageMetaData*, const char*> packages[]{{&SUP_MIRVOMIRVODB::metaData(), "MIRVODB"},
                                                                            {&SUP_CMKTCMKTDB::metaData(), "CMKTDB"},
                                                                            {&SUP_JOQ00JOQ00DB::metaData(), "JOQ00DB"}};
    for (const auto& [package, name] : packages) {
        SCOPED_TRACE(name);
        EXPECT_EQ(package->name(), name);
        EXPECT_TRUE(package->attributes().empty());
        const auto& ops = package->operations();
        // Asserted, not just expected, since the loop below indexes declared() by the package's
        // own count and a longer list would read past its end.
        ASSERT_EQ(ops.size(), declared().size());
        for (std::size_t i = 0; i < ops.size(); ++i) {
            const Declared& d = declared()[i];
            SCOPED_TRACE(d.name);
            EXPECT_EQ(ops[i].id, static_cast<std::int32_t>(i + 1));
            EXPECT_EQ(ops[i].name, d.name);
            EXPECT_EQ(ops[i].returnType, d.returns);
            EXPECT_TRUE(ops[i].isStatic);
            // Stops here on a mismatch for the same reason: the inner loop indexes the expected
            // parameters by this count.
            ASSERT_EQ(ops[i].parameters.size(), d.parameters.size());
            for (std::size_t p = 0; p < d.parameters.size(); ++p) {
                EXPECT_EQ(ops[i].parameters[p].id, static_cast<std::int32_t>(p + 1));
                EXPECT_EQ(ops[i].parameters[p].name, d.parameters[p].first);
                EXPECT_EQ(ops[i].parameters[p].dataType, d.parameters[p].second);
            }
            // Each form is found by its name and parameter count.
            EXPECT_EQ(package->operation(d.name, d.parameters.size()), &ops[i]);
        }
        // Synchronize is declared with one parameter and with none; a count that fits neither must
        // give null and not the nearest form.
        EXPECT_EQ(package->operation("synchronize", 2), nullptr);
    }
}

// Gives each test a new CMKT database in its own folder. The scope over it is held from SetUp to
// TearDown because the static calls under test, such as cleanAllData and getIndexes, are not told
// which database to use.
class CMKTDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        db = SUP_CMKTCMKTDB::newInstance(tmp.path());
        db->createDatabase();
        scope = std::make_unique<mobile::DatabaseScope>(db);
        // One id range from 1000 to 999999 with 1000 as the next id. The keys the tests deliver
        // rows under (20, 21 and 900) lie below it, so they cannot meet an id taken from the
        // range. The cleaning test counts this row afterwards.
        exec(
            "INSERT INTO cmkt_1_0_keygenerator (first_id,last_id,next_id,remote_id,batch_id) VALUES "
            "(1000,999999,1000,'device',1)");
    }
    // The order matters: the scope ends first, then the sync client is forgotten while the raw
    // pointer that names the database is still valid, and the test's own reference is dropped
    // last.
    void TearDown() override {
        scope.reset();
        mobile::sync::PackageClient::forget(db.get());
        db.reset();
    }
    // Holds the database's lock for the whole statement, as the writer connection is shared with
    // the database's own code.
    void exec(const std::string& sql) {
        std::lock_guard lock(db->dblock());
        db->writer().exec(sql);
    }
    // The table name is joined into the text because SQL cannot bind a name as a parameter.
    // COUNT(*) yields one row even for an empty table, so a single step is enough.
    long long count(const std::string& table) {
        auto c = SUP_CMKTCMKTDB::getConnectionWrapper();
        auto s = c.prepare("SELECT COUNT(*) FROM " + table);
        s.step();
        return s.int64(0);
    }
    // Leaves one more load request pending per call. A second call with the same values adds a
    // second object and does not replace the first, which the cleaning test relies on when it
    // expects two.
    void queueLoad() {
        auto load = SUP_CMKTLEAD_LDCTRL::getInstance();
        load->setUSERID("USR1");
        load->setLEAD_ID("");
        load->LOAD_LEAD_LDCTRL_BY_PDV("USR1", 365, "0000012345");
    }

    // Declared before the database and the scope, so it is destroyed after them and the folder
    // outlives the open files.
    testsupport::TempDir tmp;
    std::shared_ptr<mobile::Database> db;
    std::unique_ptr<mobile::DatabaseScope> scope;
};

TEST_F(CMKTDatabase, CleaningKeepsTheIdsAndWhenAskedTheDevicesOwnTables) {
    const std::string local = "co_cmkt_1_0_action_quota_data_local";
    struct Case {
        const char* name;
        bool keepClientData;
        long long localRowsAfter;
    };
    // Both cases run on the same database, so a pass has to leave the lead table empty for the
    // next one; otherwise the count of two asserted below would be wrong in the second pass.
    for (const Case& c : {Case{"everything", false, 0}, Case{"keeping the device's own", true, 1}}) {
        SCOPED_TRACE(c.name);
        queueLoad();
        // Cleared first so that the local table holds exactly one row before the cleaning,
        // whatever it held earlier; the expected 0 or 1 then depends on the flag alone.
        exec("DELETE FROM " + local);
        exec("INSERT INTO " + local + " (a, b) VALUES ('A1', 'P1')");
        // Marked as synchronized and checked at once, so that the false expected after the
        // cleaning can come from nothing but the cleaning.
        mobile::sync::SyncStateStore(*db).setLastSynchronization("SyncGrpLead", mobile::Clock::current().now());
        ASSERT_TRUE(SUP_CMKTCMKTDB::isSynchronized("SyncGrpLead"));

        // A delivered load-control row, which goes; the user's load that waits stays, or what it asks for would
        // never arrive.
        testsupport::deliverRow<SUP_CMKTLEAD_LDCTRL>(db, 900, [](SUP_CMKTLEAD_LDCTRL& l) {
            l.setUSERID("USR1");
            l.setLEAD_ID("L9");
        });
        // One queued request and one delivered row. The start is pinned down because the cleaning
        // must remove one of the two and keep the other.
        ASSERT_EQ(count("cmkt_1_0_lead_ldctrl"), 2);

        SUP_CMKTCMKTDB::cleanAllData(c.keepClientData);
        ASSERT_EQ(SUP_CMKTLEAD_LDCTRL::getPendingObjects().size(), 1u);
        EXPECT_EQ(SUP_CMKTLEAD_LDCTRL::getPendingObjects().front()->getLastOperation(), "LOAD_LEAD_LDCTRL_BY_PDV");
        EXPECT_EQ(count("cmkt_1_0_lead_ldctrl"), 1);
        EXPECT_EQ(count(local), c.localRowsAfter);
        EXPECT_EQ(count("cmkt_1_0_keygenerator"), 1) << "ids handed out stay handed out";
        EXPECT_FALSE(SUP_CMKTCMKTDB::isSynchronized("SyncGrpLead")) << "the next synchronization downloads it whole";
        queueLoad();  // the database works on
        EXPECT_EQ(SUP_CMKTLEAD_LDCTRL::getPendingObjects().size(), 2u);
        // The form without an argument empties the device's own table as well, also in the pass
        // where the flag has just kept its row.
        SUP_CMKTCMKTDB::cleanAllData();
        EXPECT_EQ(count(local), 0);
        // Waiting loads survive a cleaning, so the two still queued are cancelled first. Without
        // this the last cleaning would leave their rows and the counts of zero would fail.
        SUP_CMKTLEAD_LDCTRL::cancelPendingOperations();
        SUP_CMKTCMKTDB::cleanAllData();
        EXPECT_EQ(count("cmkt_1_0_lead_ldctrl"), 0);
        EXPECT_EQ(count("cmkt_1_0_lead_ldctrl_os"), 0);
    }
}

// A change waiting to be sent is the user's work: neither form of emptying takes it, nor anything else.
TEST_F(CMKTDatabase, CleaningIsRefusedWhileAChangeWaitsToBeSent) {
    // The quota row 21 points to the action row 20 through ACTIONFK. The action itself has no
    // change waiting, so its row shows whether a refused cleaning removed delivered data.
    testsupport::deliverRow<SUP_CMKTACTION>(db, 20, [](SUP_CMKTACTION& a) { a.setACTION_ID("AC1"); });
    testsupport::deliverRow<SUP_CMKTACTION_QUOTA_DATA>(db, 21, [](SUP_CMKTACTION_QUOTA_DATA& q) {
        q.setACTION_ID("AC1");
        q.setBU_PARTNER("REP01");
        q.setACTIONFK(20);
    });
    auto quota = SUP_CMKTACTION_QUOTA_DATA::find(21);
    // Leaves a change waiting on the quota row. Unlike the load queued in the cleaning test, which
    // is kept while the rest is emptied, this one blocks the emptying altogether.
    quota->READ_QUOTA();
    mobile::sync::SyncStateStore(*db).setLastSynchronization("SyncGrpLead", mobile::Clock::current().now());
    struct Form {
        const char* name;
        std::function<void()> clean;
    };
    // The three forms run one after another on the same data, which works because a refusal must
    // leave everything as it was.
    const Form forms[]{{"the database's", [this] { db->cleanAllData(false); }},
                       {"the client's", [] { SUP_CMKTCMKTDB::cleanAllData(); }},
                       {"the client's keeping the device's own", [] { SUP_CMKTCMKTDB::cleanAllData(true); }}};
    for (const Form& f : forms) {
        SCOPED_TRACE(f.name);
        try {
            f.clean();
            // Records the failure without throwing, so the checks after the catch still run and
            // show what was lost.
            ADD_FAILURE() << "emptied with a change waiting";
        } catch (const mobile::PersistenceError& e) {
            EXPECT_EQ(e.code(), mobile::errc::kChangesWaiting);
        }
        EXPECT_EQ(SUP_CMKTACTION_QUOTA_DATA::getPendingObjects().size(), 1u);
        EXPECT_EQ(count(SUP_CMKTACTION::metaData().table()), 1);
        EXPECT_TRUE(SUP_CMKTCMKTDB::isSynchronized("SyncGrpLead"));
    }
    // Settled, it no longer holds the emptying back.
    quota->cancelPending();
    SUP_CMKTCMKTDB::cleanAllData();
    EXPECT_EQ(count(SUP_CMKTACTION::metaData().table()), 0);
}

TEST_F(CMKTDatabase, IndexesAddedAtRunTimeByCheckedNames) {
    // A copy taken before any change; the last comparison needs it to show that the list is back
    // to where it started.
    const auto before = SUP_CMKTCMKTDB::getIndexes("LEAD_LDCTRL");
    EXPECT_NE(std::find(before.begin(), before.end(), "findByPrimaryKeyIndex"), before.end()) << "the schema's own are listed";
    SUP_CMKTCMKTDB::createIndex({"byUser", {"USERID", "LEAD_ID"}}, "LEAD_LDCTRL");
    auto after = SUP_CMKTCMKTDB::getIndexes("LEAD_LDCTRL");
    EXPECT_NE(std::find(after.begin(), after.end(), "byUser"), after.end());
    {
        // INDEXED BY makes SQLite reject the statement when no index of that name can serve it, so
        // this checks the stored name: the table's name, two underscores, then the index's name.
        // The block closes the statement and its connection before the index is dropped.
        auto c = SUP_CMKTCMKTDB::getConnectionWrapper();
        auto plan = c.prepare(
            "EXPLAIN QUERY PLAN SELECT * FROM cmkt_1_0_lead_ldctrl INDEXED BY \"cmkt_1_0_lead_ldctrl__byUser\" WHERE b = 'X'");
        EXPECT_TRUE(plan.step()) << "the index exists under the table's name";
    }
    SUP_CMKTCMKTDB::dropIndex("byUser", "LEAD_LDCTRL");
    after = SUP_CMKTCMKTDB::getIndexes("LEAD_LDCTRL");
    EXPECT_EQ(std::find(after.begin(), after.end(), "byUser"), after.end());

    struct Refusal {
        const char* what;
        std::function<void()> call;
    };
    // These run after byUser has been dropped, which is what makes the later attempt to drop it a
    // case of a missing index.
    const Refusal refusals[]{
        {"a name that is not plain",
         [] {
             // The quote in the name would end a quoted identifier and let the rest run as SQL.
             // The row count at the end of the test would fail if the table had gone.
             SUP_CMKTCMKTDB::createIndex({"x\"; DROP TABLE cmkt_1_0_lead_ldctrl; --", {"USERID"}}, "LEAD_LDCTRL");
         }},
        {"an attribute the class lacks",
         [] {
             SUP_CMKTCMKTDB::createIndex({"byNothing", {"NOPE"}}, "LEAD_LDCTRL");
         }},
        {"no attribute",
         [] {
             SUP_CMKTCMKTDB::createIndex({"empty", {}}, "LEAD_LDCTRL");
         }},
        {"a class the package lacks",
         [] {
             // The index name and the attribute were accepted for LEAD_LDCTRL above, so the class
             // is the one thing left to refuse.
             SUP_CMKTCMKTDB::createIndex({"byUser", {"USERID"}}, "PDV_HEAD");
         }},
        {"an index that is not there", [] { SUP_CMKTCMKTDB::dropIndex("byUser", "LEAD_LDCTRL"); }},
        {"an index of the schema", [] { SUP_CMKTCMKTDB::dropIndex("findByPrimaryKeyIndex", "LEAD_LDCTRL"); }},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        EXPECT_THROW(r.call(), mobile::PersistenceError);
    }
    EXPECT_EQ(SUP_CMKTCMKTDB::getIndexes("LEAD_LDCTRL"), before) << "nothing changed by the refusals";
    EXPECT_EQ(count("cmkt_1_0_lead_ldctrl"), 0);
}

TEST_F(CMKTDatabase, ASwitchedOffPackageRefusesToSynchronize) {
    EXPECT_TRUE(SUP_CMKTCMKTDB::syncEnabled());
    SUP_CMKTCMKTDB::disableSync();
    EXPECT_FALSE(SUP_CMKTCMKTDB::syncEnabled());
    for (const std::string& groups : {std::string(), std::string("SyncGrpLead")}) {
        try {
            SUP_CMKTCMKTDB::synchronize(groups);
            ADD_FAILURE() << "synchronized while switched off";
        } catch (const mobile::sync::SynchronizationError& e) {
            // The kind tells a refusal by the switch from other synchronization errors, and both
            // group strings must end in it.
            EXPECT_EQ(e.kind(), mobile::sync::SynchronizationError::Kind::Cancelled);
        }
    }
    SUP_CMKTCMKTDB::enableSync();
    EXPECT_TRUE(SUP_CMKTCMKTDB::syncEnabled());
    // Switched on again it goes as far as the missing application.
    try {
        SUP_CMKTCMKTDB::synchronize("SyncGrpLead");
        ADD_FAILURE();
    } catch (const mobile::sync::SynchronizationError& e) {
        EXPECT_NE(e.kind(), mobile::sync::SynchronizationError::Kind::Cancelled);
    }
}

}  // namespace FILE_LOCAL
}  // namespace
