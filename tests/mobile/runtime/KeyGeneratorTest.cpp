// Key generators: server ids only from ranges the back end filled, local ids unique across restarts
// and rollbacks, GUID texts.
#include "runtime/RuntimeFixture.h"

#include "SUP_TSTKeyGenerator.h"
#include "SUP_TSTLocalKeyGenerator.h"
#include "mobile/core/PersistenceError.h"
#include "mobile/keygen/KeyRangeTable.h"
#include "mobile/keygen/ServerKeyGenerator.h"

#include <sqlite3.h>

#include <set>

class KeyGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = SUP_TSTTSTDB::newInstance(tmp.path());
        db->createDatabase();
        scope = std::make_unique<mobile::DatabaseScope>(db);
    }
    void reopen() {
        scope.reset();
        db->closeConnection();
        db.reset();
        db = SUP_TSTTSTDB::newInstance(tmp.path());
        db->createDatabase();
        scope = std::make_unique<mobile::DatabaseScope>(db);
    }
    testsupport::TempDir tmp;
    std::shared_ptr<mobile::Database> db;
    std::unique_ptr<mobile::DatabaseScope> scope;
};

TEST_F(KeyGeneratorTest, ServerIdsNeedAFilledRange) {
    auto o = SUP_TSTORDER::getInstance();
    o->setORDER_KEY("K");
    try {
        o->CREATE_ORDER();
        ADD_FAILURE();
    } catch (const mobile::SynchronizeRequiredError& e) {
        EXPECT_EQ(e.code(), 23501);
        EXPECT_EQ(e.message(), "Illegal key generator status: the key generator must be populated first.");
    }
    EXPECT_TRUE(o->isNew());
    EXPECT_EQ(o->surrogateKey(), 0);
    // Local ids and GUIDs are there at once.
    EXPECT_GT(SUP_TSTLocalKeyGenerator::generateId(), 0);
    const std::string guid = SUP_TSTLocalKeyGenerator::generateGuid();
    EXPECT_EQ(guid.size(), 32u);
    EXPECT_EQ(guid.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_NE(guid, SUP_TSTLocalKeyGenerator::generateGuid());

    db->ensureServerKeyRanges();  // two empty ranges for the back end to fill
    db->ensureServerKeyRanges();
    auto s = db->reader().prepare("SELECT COUNT(*), MIN(last_id) FROM tst_1_0_keygenerator WHERE remote_id = '.'");
    s.step();
    EXPECT_EQ(s.int64(0), 2);
    EXPECT_EQ(s.int64(1), -1);
    s = mobile::Statement();
    EXPECT_THROW(SUP_TSTKeyGenerator::generateId(), mobile::SynchronizeRequiredError);
}

TEST_F(KeyGeneratorTest, RangesAreUsedUpInBatchOrder) {
    {
        std::lock_guard lock(db->dblock());
        db->writer().exec("INSERT INTO tst_1_0_keygenerator VALUES (10, 12, 10, 'dev', 1)");
        db->writer().exec("INSERT INTO tst_1_0_keygenerator VALUES (100, 100, 100, 'dev', 2)");
    }
    std::vector<std::int64_t> ids;
    for (int i = 0; i < 4; ++i) ids.push_back(SUP_TSTKeyGenerator::generateId());
    EXPECT_EQ(ids, (std::vector<std::int64_t>{10, 11, 12, 100}));
    EXPECT_THROW(SUP_TSTKeyGenerator::generateId(), mobile::SynchronizeRequiredError);
    reopen();  // the used ids stay used
    EXPECT_THROW(SUP_TSTKeyGenerator::generateId(), mobile::SynchronizeRequiredError);
}

// However the table's rows came to be: the next id is the lowest one a range offers above every id handed out,
// taken from the lower batch when two ranges offer the same.
TEST_F(KeyGeneratorTest, TheNextServerIdIsTheLowestOfferedAboveThoseHandedOut) {
    struct Case {
        const char* name;
        const char* rows;  // (first, last, next, remote, batch)
        std::int64_t id;
        std::int64_t batch, nextAfter;  // whose next id moves on past the block reserved, and to where
    };
    const Case cases[] = {
        {"two ranges offer the same id", "(1, 1000, 10, 'dev', 2), (1, 1000, 10, 'dev', 1)", 10, 1, 74},
        {"a range below ids already handed out", "(1, 100, 51, 'dev', 1), (1, 1000, 1, 'dev', 2)", 51, 1, 101},
        {"a used-up range is passed over", "(1, 50, 51, 'dev', 1), (100, 200, 100, 'dev', 2)", 100, 2, 164},
        {"an empty placeholder is passed over", "(0, -1, 0, '.', 1), (5, 10, 5, 'dev', 2)", 5, 2, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard lock(db->dblock());
            db->writer().exec("DELETE FROM tst_1_0_keygenerator");
            db->writer().exec(std::string("INSERT INTO tst_1_0_keygenerator VALUES ") + c.rows);
        }
        reopen();  // no block reserved from an earlier case
        EXPECT_EQ(SUP_TSTKeyGenerator::generateId(), c.id);
        auto s = db->reader().prepare("SELECT next_id FROM tst_1_0_keygenerator WHERE batch_id = ?");
        s.bindInt64(1, c.batch);
        ASSERT_TRUE(s.step());
        EXPECT_EQ(s.int64(0), c.nextAfter);
    }
}

// Server ids are request ids as well: the back end refuses one that is not above the last it applied, so they
// only grow, in whatever order the back end fills the batches and whatever values it sends.
TEST_F(KeyGeneratorTest, ServerIdsOnlyGrowWhateverOrderTheRangesAreFilledIn) {
    using Range = mobile::ServerKeyGenerator::FilledRange;
    struct Step {
        Range fill;
        int take;  // ids drawn after the fill
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::int64_t lastExpected;  // the last id drawn
    };
    const std::vector<Case> cases = {
        {"batch 1 refilled above batch 2, then both used up",
         {{{"dev", 1, 1, 100, 1}, 0}, {{"dev", 2, 101, 200, 101}, 90}, {{"dev", 1, 201, 300, 201}, 210}},
         300},
        {"a batch filled below ids already drawn keeps only the ids above them",
         {{{"dev", 1, 500, 600, 500}, 50}, {{"dev", 2, 100, 560, 100}, 0}, {{"dev", 1, 700, 710, 700}, 25}},
         710},
        {"the range holding the highest id is replaced by a lower one",
         {{{"dev", 1, 1000, 1100, 1000}, 20}, {{"dev", 2, 1200, 1300, 1200}, 0}, {{"dev", 1, 10, 50, 10}, 60}},
         1215},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        {
            std::lock_guard lock(db->dblock());
            db->writer().exec("DELETE FROM tst_1_0_keygenerator");
        }
        reopen();  // no block reserved from an earlier case
        const auto table = mobile::KeyRangeTable::from(SUP_TSTKeyGenerator::metaData());
        std::int64_t last = 0;
        for (const auto& step : c.steps) {
            {
                std::lock_guard lock(db->dblock());
                mobile::ServerKeyGenerator::fill(db->writer(), table, step.fill);
            }
            for (int i = 0; i < step.take; ++i) {
                const std::int64_t id = SUP_TSTKeyGenerator::generateId();
                ASSERT_GT(id, last);
                last = id;
            }
        }
        EXPECT_EQ(last, c.lastExpected);
        reopen();  // what was drawn stays below what comes after a restart
        try {
            EXPECT_GT(SUP_TSTKeyGenerator::generateId(), last);
        } catch (const mobile::SynchronizeRequiredError&) {
        }
    }
}

// Every block of ids is reserved with the same statements: a long run of changes must not leave the writer
// holding a prepared statement per block.
TEST_F(KeyGeneratorTest, DrawingManyBlocksKeepsTheWritersStatementsFew) {
    {
        std::lock_guard lock(db->dblock());
        db->writer().exec("INSERT INTO tst_1_0_keygenerator VALUES (1, 100000, 1, 'dev', 1)");
    }
    auto prepared = [&] {
        std::lock_guard lock(db->dblock());
        int n = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(db->writer().handle(), nullptr); s;
             s = sqlite3_next_stmt(db->writer().handle(), s))
            ++n;
        return n;
    };
    const std::int64_t block = mobile::ServerKeyGenerator::kBlock;
    for (std::int64_t i = 0; i < 2 * block; ++i) SUP_TSTKeyGenerator::generateId();
    const int before = prepared();
    std::int64_t last = 0;
    for (std::int64_t i = 0; i < 20 * block; ++i) {
        const std::int64_t id = SUP_TSTKeyGenerator::generateId();
        ASSERT_GT(id, last);
        last = id;
    }
    EXPECT_EQ(last, 22 * block);
    EXPECT_EQ(prepared(), before);
}

TEST_F(KeyGeneratorTest, LocalIdsNeverRepeatAcrossRestartsAndRollbacks) {
    std::set<std::int64_t> seen;
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(seen.insert(SUP_TSTLocalKeyGenerator::generateId()).second);
    {
        // Ids reserved inside work that is undone go back to the table: they may come again, but
        // ids handed out afterwards must be ones the table knows are taken.
        auto tx = db->beginTransaction();
        for (int i = 0; i < 100; ++i) SUP_TSTLocalKeyGenerator::generateId();
        tx.rollback();
    }
    std::int64_t committed = 0;
    for (int i = 0; i < 100; ++i) {
        committed = SUP_TSTLocalKeyGenerator::generateId();
        EXPECT_TRUE(seen.insert(committed).second);
    }
    reopen();
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(seen.insert(SUP_TSTLocalKeyGenerator::generateId()).second);
    EXPECT_GT(SUP_TSTLocalKeyGenerator::generateId(), committed);
}
