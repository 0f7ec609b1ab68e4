// The package databases: files, schema, connection settings, the database classes of the real
// packages, transactions and savepoints, and the truthful pending-operation answers.
#include "runtime/RuntimeFixture.h"

#include "SUP_CMKTCMKTDB.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "mobile/core/PersistenceError.h"
#include "mobile/entity/Finder.h"

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <thread>

namespace {
namespace FILE_LOCAL {
std::string pragma(mobile::Connection& c, const std::string& name) {
    auto s = c.prepare("PRAGMA " + name);
    s.step();
    return s.text(0);
}

TEST(PackageDatabaseTest, TheRealPackagesCreateTheirFiles) {
    testsupport::TempDir tmp;
    struct Case {
        std::shared_ptr<mobile::Database> db;
        const char* file;
        const char* pageSize;
        const char* table;
    } cases[] = {
        {SUP_CMKTCMKTDB::newInstance(tmp.path()), "CMKT1_0.udb", "16384", "cmkt_1_0_logrecordimpl"},
        {SUP_JOQ00JOQ00DB::newInstance(tmp.path()), "JOQ001_0.udb", "1024", "joq00_1_0_operationreplay"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_FALSE(c.db->databaseExists());
        EXPECT_THROW(c.db->reader(), mobile::PersistenceError);
        c.db->createDatabase();
        EXPECT_TRUE(std::filesystem::exists(tmp.path() / c.file));
        std::lock_guard lock(c.db->dblock());
        auto& w = c.db->writer();
        EXPECT_EQ(pragma(w, "journal_mode"), "wal");
        EXPECT_EQ(pragma(w, "synchronous"), "2");  // FULL: pending changes are the user's work
        EXPECT_EQ(pragma(w, "page_size"), c.pageSize);
        EXPECT_EQ(pragma(w, "user_version"), "1");
        auto t = w.prepare("SELECT COUNT(*) FROM sqlite_master WHERE name = ?");
        t.bindText(1, c.table);
        t.step();
        EXPECT_EQ(t.int64(0), 1);
    }
    cases[0].db->deleteDatabase();
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "CMKT1_0.udb"));
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "CMKT1_0.udb-wal"));
}

TEST(PackageDatabaseTest, DatabaseClassesAnswerForTheirPackage) {
    EXPECT_EQ(SUP_CMKTCMKTDB::syncParamsVersion(), "MIRVODA_cmkt.1_0");
    EXPECT_EQ(SUP_JOQ00JOQ00DB::syncParamsVersion(), "MIRVODA_joq00.1_0");
    EXPECT_EQ(SUP_CMKTCMKTDB::packageVersionedPrefix(), "CMKT:1.0");
    EXPECT_EQ(SUP_CMKTCMKTDB::getProtocolVersion(), 4);
    EXPECT_EQ(SUP_CMKTCMKTDB::defaultDomainName(), "MIRVODA");
    EXPECT_FALSE(SUP_CMKTCMKTDB::getEntityName(30));  // the log-record class: no entity name
    auto map = SUP_CMKTCMKTDB::getTableMBOMap();
    EXPECT_EQ(map.at("cmkt_1_0_operationreplay"), "OperationReplay");
    EXPECT_EQ(map.at("co_cmkt_1_0_localkeygenerator"), "LocalKeyGenerator");
    EXPECT_THROW(SUP_CMKTCMKTDB::getOnlineLoginStatus(), mobile::UnsupportedOperationError);

    // The singleton is a facade over an instance a test may replace and reset.
    testsupport::TempDir tmp;
    auto mine = SUP_CMKTCMKTDB::newInstance(tmp.path());
    SUP_CMKTCMKTDB::setInstance(mine);
    EXPECT_EQ(SUP_CMKTCMKTDB::instance(), mine);
    EXPECT_EQ(SUP_CMKTCMKTDB::getDbPath(), (tmp.path() / "CMKT1_0.udb").string());
    SUP_CMKTCMKTDB::resetInstance();
    EXPECT_NE(SUP_CMKTCMKTDB::instance(), mine);
    SUP_CMKTCMKTDB::resetInstance();
}

using DatabaseTest = RuntimeTest;

TEST_F(DatabaseTest, SchemaKeysIndexesAndNotNull) {
    // Index names are unique in the file although the models reuse them per table.
    auto s = db->reader().prepare("SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite_%'");
    std::set<std::string> indexes;
    while (s.step()) EXPECT_TRUE(indexes.insert(s.text(0)).second);
    EXPECT_TRUE(indexes.count("tst_1_0_order__findByPrimaryKeyIndex"));
    EXPECT_TRUE(indexes.count("tst_1_0_color_cust__findByPrimaryKeyIndex"));
    EXPECT_TRUE(indexes.count("tst_1_0_order_item__ORDER1FK"));
    EXPECT_TRUE(indexes.count("tst_1_0_order__pending")) << "the pending versions of a changeable entity";
    EXPECT_FALSE(indexes.count("tst_1_0_color_cust__pending"));
    s = db->reader().prepare("EXPLAIN QUERY PLAN " + SUP_TSTORDER::metaData().sql().pendingObjects);
    std::string plan;
    while (s.step()) plan += s.text(3) + "\n";
    EXPECT_NE(plan.find("tst_1_0_order__pending"), std::string::npos) << plan;
    s = mobile::Statement();
    // The pending version shares its key with the delivered row; NOT NULL as declared.
    auto info = db->reader().prepare("SELECT name, \"notnull\", pk FROM pragma_table_info('tst_1_0_order')");
    std::map<std::string, std::pair<int, int>> cols;
    while (info.step()) cols[info.text(0)] = {static_cast<int>(info.int64(1)), static_cast<int>(info.int64(2))};
    EXPECT_EQ(cols.at("f").second, 1);        // surrogate key, first key column
    EXPECT_EQ(cols.at("pending").second, 2);  // then pending
    EXPECT_EQ(cols.at("a").first, 1);         // ORDER_KEY is "string"
    EXPECT_EQ(cols.at("b").first, 0);         // CUSTOMER is "string?"
    EXPECT_EQ(count("SELECT COUNT(*) FROM sqlite_master WHERE name = 'tst_1_0_order_os'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sqlite_master WHERE name = 'tst_1_0_color_cust_os'"), 0);
}

TEST_F(DatabaseTest, NestedTransactionsAreSavepoints) {
    {
        auto outer = db->beginTransaction();
        deliverOrder(1, "A");
        {
            auto inner = db->beginTransaction();
            EXPECT_TRUE(inner.nested());
            deliverOrder(2, "B");
            inner.rollback();
        }
        {
            auto inner = db->beginTransaction();
            deliverOrder(3, "C");
            inner.commit();
        }
        EXPECT_EQ(SUP_TSTORDER::findAll().size(), 2u);  // the writer's thread sees its own work
        outer.commit();
    }
    EXPECT_TRUE(SUP_TSTORDER::find(1));
    EXPECT_FALSE(SUP_TSTORDER::find(2));
    EXPECT_TRUE(SUP_TSTORDER::find(3));
    {
        auto dropped = db->beginTransaction();
        deliverOrder(4, "D");
    }  // neither committed nor rolled back: rolled back
    EXPECT_FALSE(SUP_TSTORDER::find(4));
}

// Work that rethrows what fails asks for its inner levels to join it instead of opening savepoints. A joined
// level that is undone makes the level that asked fail its commit, so no part of that work is ever kept, even
// when the failure was swallowed on the way; the levels outside it are not touched.
TEST_F(DatabaseTest, JoinedLevelsShareTheFateOfTheLevelThatAskedForThem) {
    using Inner = mobile::Transaction::Inner;
    {
        auto batch = db->beginTransaction();
        deliverOrder(1, "A");
        {
            mobile::Transaction work(db, Inner::Join);
            deliverOrder(2, "B");
            {
                mobile::Transaction joined(db);
                deliverOrder(3, "C");
                joined.rollback();
            }
            EXPECT_THROW(work.commit(), mobile::PersistenceError);
        }
        batch.commit();
    }
    EXPECT_TRUE(SUP_TSTORDER::find(1));
    EXPECT_FALSE(SUP_TSTORDER::find(2));
    EXPECT_FALSE(SUP_TSTORDER::find(3));
    {
        mobile::Transaction work(db, Inner::Join);
        deliverOrder(4, "D");
        {
            mobile::Transaction joined(db);
            deliverOrder(5, "E");
            joined.commit();
        }
        work.commit();
    }
    EXPECT_TRUE(SUP_TSTORDER::find(4));
    EXPECT_TRUE(SUP_TSTORDER::find(5));
    // A level begun after the joining work ended has its savepoint again.
    {
        auto batch = db->beginTransaction();
        {
            auto inner = db->beginTransaction();
            deliverOrder(6, "F");
            inner.rollback();
        }
        deliverOrder(7, "G");
        batch.commit();
    }
    EXPECT_FALSE(SUP_TSTORDER::find(6));
    EXPECT_TRUE(SUP_TSTORDER::find(7));
}

// An operation inside the application's batch opens no savepoint of its own (a savepoint copies every page it
// touches). Refused before it writes, it leaves the batch as it was: a submission that finds no server ids left
// writes nothing and the object stays unsubmitted. Undone after a write, it makes the batch's commit fail whole.
TEST_F(DatabaseTest, OperationsInsideABatchShareItsFateOnlyOnceTheyHaveWritten) {
    auto a = deliverOrder(1, "A");
    auto b = deliverOrder(2, "B");
    {
        std::lock_guard lock(db->dblock());
        db->writer().exec("DELETE FROM tst_1_0_keygenerator");  // no record key for a submission
    }
    {
        auto batch = db->beginTransaction();
        a->setCUSTOMER("X");
        a->UPDATE_ORDER();
        EXPECT_THROW(a->submitPending(), mobile::SynchronizeRequiredError);
        EXPECT_FALSE(a->isSubmitted());
        batch.commit();
    }
    a = SUP_TSTORDER::find(1);
    EXPECT_TRUE(a->isPending());
    EXPECT_FALSE(a->isSubmitted());
    EXPECT_EQ(a->CUSTOMER(), "X");
    EXPECT_TRUE(SUP_TSTTSTDB::isReplayQueueEmpty());
    {
        using T = mobile::Transaction;
        auto batch = db->beginTransaction();
        b->setCUSTOMER("Y");
        b->UPDATE_ORDER();
        {
            T operation(db, T::Inner::Join, T::Nested::Joined);
            EXPECT_TRUE(operation.nested());
            deliverOrder(3, "C");
        }  // undone after its write
        EXPECT_THROW(batch.commit(), mobile::PersistenceError);
    }
    EXPECT_FALSE(SUP_TSTORDER::find(3));
    EXPECT_FALSE(SUP_TSTORDER::find(2)->isPending());
}

TEST_F(DatabaseTest, TruncateTableReadsAsDeleteFrom) {
    deliverOrder(1, "A");
    {
        std::lock_guard lock(db->dblock());
        db->writer().exec("truncate table tst_1_0_order");
    }
    EXPECT_TRUE(SUP_TSTORDER::findAll().empty());
    EXPECT_EQ(mobile::Connection::translate("  TRUNCATE TABLE x"), "DELETE FROM x");
    EXPECT_EQ(mobile::Connection::translate("select 1"), "select 1");
}

// Statements are found again by where their text is kept: a text rewritten in place must still get its own.
TEST_F(DatabaseTest, AStatementIsFoundByItsTextWhereverTheTextLives) {
    std::lock_guard lock(db->dblock());
    auto& w = db->writer();
    std::string text = "SELECT 1";
    for (const char* next : {"SELECT 2", "SELECT 1", "SELECT 3"}) {
        const std::string expected(next + 7);
        text.replace(7, 1, expected);  // the same place and length, another statement
        for (int use = 0; use < 2; ++use) {
            auto s = w.prepare(text);
            ASSERT_TRUE(s.step());
            EXPECT_EQ(s.text(0), expected);
        }
    }
    const std::string copy = text;  // the same statement from another place
    auto s = w.prepare(copy);
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.text(0), "3");
}

TEST_F(DatabaseTest, PendingAnswersAreTruthful) {
    EXPECT_FALSE(SUP_TSTTSTDB::hasPendingOperations());
    EXPECT_FALSE(SUP_TSTTSTDB::checkAllReplayPending());
    auto o = deliverOrder(1, "A");
    EXPECT_FALSE(SUP_TSTTSTDB::hasPendingOperations());
    EXPECT_EQ(SUP_TSTTSTDB::countPendingOperations(), 0);
    o->UPDATE_ORDER();  // saved, not submitted
    EXPECT_TRUE(SUP_TSTTSTDB::hasPendingOperations());
    EXPECT_EQ(SUP_TSTTSTDB::countPendingOperations(), 1);
    deliverOrder(2, "B")->UPDATE_ORDER();
    EXPECT_EQ(SUP_TSTTSTDB::countPendingOperations(), 2);
    EXPECT_TRUE(SUP_TSTTSTDB::checkAllReplayPending());
    EXPECT_TRUE(SUP_TSTTSTDB::checkPending("ORDER"));
    EXPECT_FALSE(SUP_TSTTSTDB::checkPending("HEAD"));
    EXPECT_TRUE(SUP_TSTTSTDB::isReplayQueueEmpty());
    SUP_TSTTSTDB::submitPendingOperations();
    EXPECT_FALSE(SUP_TSTTSTDB::isReplayQueueEmpty());
    EXPECT_TRUE(SUP_TSTTSTDB::hasPendingOperations());  // submitted, waiting for its replay
    EXPECT_EQ(SUP_TSTTSTDB::countPendingOperations(), 2);
    SUP_TSTTSTDB::cancelPendingOperations();
    EXPECT_FALSE(SUP_TSTTSTDB::hasPendingOperations());
    EXPECT_EQ(SUP_TSTTSTDB::countPendingOperations(), 0);
}

TEST_F(DatabaseTest, SchemaVersionsAndMigrationRefusals) {
    EXPECT_EQ(db->schemaVersion(), 1);
    {
        std::lock_guard lock(db->dblock());
        db->writer().exec("PRAGMA user_version=7");
    }
    db->closeConnection();
    try {
        db->createDatabase();  // a file written by a newer version is not touched
        ADD_FAILURE();
    } catch (const mobile::PersistenceError& e) {
        EXPECT_EQ(e.code(), mobile::errc::kSchemaVersion);
    }
}

// A new key or a deleted file closes every connection; a read that another thread is stepping through keeps its
// connection until it ends, and the close waits for it, whether a finder or the application (through its package
// class's connection wrapper, whichever database the thread is bound to) steps through it.
TEST(PackageDatabaseTest, ClosingTheConnectionsWaitsForTheReadsOfOtherThreads) {
    using Row = std::function<void(std::int64_t)>;
    using Db = std::shared_ptr<mobile::Database>;
    const char* const kQuery = "SELECT x FROM reading_t ORDER BY x";
    const struct {
        const char* reader;
        std::function<void(const Db&, const Row&)> read;
    } kReaders[] = {
        {"a finder",
         [&](const Db& db, const Row& row) {
             mobile::Finder::run(*db, kQuery, {}, 0, mobile::Finder::kAll, [&](const mobile::Statement& s) { row(s.int64(0)); });
         }},
        {"the connection wrapper",
         [&](const Db& db, const Row& row) {
             const mobile::DatabaseScope bound(db);
             auto connection = SUP_JOQ00JOQ00DB::getConnectionWrapper();
             auto s = connection.prepare(kQuery);
             while (s.step()) row(s.int64(0));
         }},
    };
    for (const auto& c : kReaders) {
        SCOPED_TRACE(c.reader);
        testsupport::TempDir tmp;
        auto db = SUP_JOQ00JOQ00DB::newInstance(tmp.path());
        db->createDatabase();
        {
            std::lock_guard lock(db->dblock());
            db->writer().exec("CREATE TABLE reading_t (x INTEGER)");
            db->writer().exec("INSERT INTO reading_t VALUES (1), (2), (3)");
        }
        std::promise<void> firstRow;
        std::promise<void> goOn;
        std::vector<std::int64_t> seen;
        std::thread reading([&] {
            c.read(db, [&](std::int64_t x) {
                seen.push_back(x);
                if (seen.size() == 1) {
                    firstRow.set_value();
                    goOn.get_future().wait();
                }
            });
        });
        firstRow.get_future().wait();
        std::atomic<bool> closed{false};
        std::thread closing([&] {
            db->closeConnection();
            closed = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(closed) << "the connection was closed under the read";
        goOn.set_value();
        reading.join();
        closing.join();
        EXPECT_TRUE(closed);
        EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3}));
    }
}

}  // namespace FILE_LOCAL
}  // namespace
