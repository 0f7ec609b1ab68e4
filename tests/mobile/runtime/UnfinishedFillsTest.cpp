// Work that commits before it is done: a piece committed inside a transaction is on disk while the transaction goes
// on, and tables noted as filled from empty are empty again, with what they lacked back, when the database is next
// opened, unless the work's last commit dropped the notes.
#include "runtime/RuntimeFixture.h"

#include "mobile/db/Transaction.h"
#include "mobile/db/UnfinishedFills.h"

#include <stdexcept>

namespace {
namespace FILE_LOCAL {

constexpr const char* kFillTable = "fill_rows";
constexpr const char* kFillIndex = "CREATE INDEX fill_rows_v ON fill_rows (v)";

class UnfinishedFillsTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        std::lock_guard lock(db->dblock());
        db->writer().exec(std::string("CREATE TABLE ") + kFillTable + " (k INTEGER PRIMARY KEY, v TEXT)");
        db->writer().exec(kFillIndex);
    }
    void insert(int k) {
        db->writer().exec(std::string("INSERT INTO ") + kFillTable + " VALUES (" + std::to_string(k) + ", 'v')");
    }
    // Read by a connection of another database object, as another process would.
    std::int64_t rowsOnDisk() {
        auto other = SUP_TSTTSTDB::newInstance(tmp.path());
        auto s = other->reader().prepare(std::string("SELECT COUNT(*) FROM ") + kFillTable);
        s.step();
        return s.int64(0);
    }
    // The database as the next start opens it.
    void reopen() {
        scope.reset();
        db.reset();
        db = SUP_TSTTSTDB::newInstance(tmp.path());
        db->createDatabase();
        scope = std::make_unique<mobile::DatabaseScope>(db);
    }
    bool indexed() { return count("SELECT COUNT(*) FROM sqlite_master WHERE name = 'fill_rows_v'") == 1; }
};

TEST_F(UnfinishedFillsTest, APieceIsOnDiskWhileItsTransactionGoesOnAndOutlivesItsUndoing) {
    struct Case {
        const char* name;
        bool commits;
        std::int64_t rows;  // after the transaction's end
    };
    const Case cases[] = {
        {"the transaction commits", true, 2},
        {"the transaction is rolled back after the piece", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard lock(db->dblock());
            db->writer().exec(std::string("DELETE FROM ") + kFillTable);
        }
        {
            mobile::Transaction tx(db);
            mobile::Transaction inner(db, mobile::Transaction::Inner::Savepoints, mobile::Transaction::Nested::Joined);
            insert(1);
            db->commitPiece();
            EXPECT_EQ(rowsOnDisk(), 1);
            insert(2);
            EXPECT_EQ(rowsOnDisk(), 1);
            inner.commit();
            if (c.commits) tx.commit();
        }
        EXPECT_EQ(rowsOnDisk(), c.rows);
    }
}

TEST_F(UnfinishedFillsTest, APieceIsRefusedInsideASavepointAndOutsideATransaction) {
    {
        std::lock_guard lock(db->dblock());
        EXPECT_THROW(db->commitPiece(), std::logic_error);
    }
    mobile::Transaction tx(db);
    mobile::Transaction savepoint(db);
    insert(1);
    EXPECT_THROW(db->commitPiece(), std::logic_error);
    savepoint.commit();
    tx.commit();
    EXPECT_EQ(rowsOnDisk(), 1);
}

TEST_F(UnfinishedFillsTest, TablesOfWorkThatDidNotEndAreEmptiedWhenTheDatabaseOpens) {
    struct Case {
        const char* name;
        bool indexBack;  // the fill built the index again before it stopped
        bool ended;      // its last commit dropped the notes
        std::int64_t rows;
        bool dropLater = false;  // noted with its index in place, dropped and noted again after a piece
    };
    const Case cases[] = {
        {"stopped while the index waited", false, false, 0},
        {"stopped after the index was built again", true, false, 0},
        {"ended", true, true, 3},
        {"stopped while the index dropped after a piece waited", false, false, 0, true},
        {"ended with the index dropped after a piece", true, true, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            mobile::Transaction tx(db);
            // As a download that fills an empty table: the index waits for the rows, from the first or a later one.
            if (c.dropLater) {
                mobile::UnfinishedFills::note(db->writer(), kFillTable, {});
                insert(1);
                db->commitPiece();
                db->writer().exec("DROP INDEX fill_rows_v");
                mobile::UnfinishedFills::note(db->writer(), kFillTable, {kFillIndex});
            } else {
                db->writer().exec("DROP INDEX fill_rows_v");
                mobile::UnfinishedFills::note(db->writer(), kFillTable, {kFillIndex});
                insert(1);
            }
            db->commitPiece();
            insert(2);
            insert(3);
            if (c.indexBack) {
                db->writer().exec(kFillIndex);
                mobile::UnfinishedFills::restored(db->writer(), kFillTable);
            }
            db->commitPiece();
            if (c.ended) {
                if (!c.indexBack) db->writer().exec(kFillIndex);
                mobile::UnfinishedFills::clear(db->writer());
                tx.commit();
            }
            // Not committed: stops here, as a killed process's transaction ends at its last piece.
        }
        reopen();
        EXPECT_EQ(rowsOnDisk(), c.rows);
        EXPECT_TRUE(indexed());
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + mobile::UnfinishedFills::kTable), 0);
        std::lock_guard lock(db->dblock());
        db->writer().exec(std::string("DELETE FROM ") + kFillTable);
    }
}

}  // namespace FILE_LOCAL
}  // namespace
