// The store's statements are kept by their connection for the next use of the same SQL: what a kept statement
// carried (bound values, an open read, a cursor) must not reach its next user.
#include "backend/Sqlite.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {
namespace FILE_LOCAL {

int statementsOf(const backend::Database& db) {
    int n = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db.handle(), nullptr); s; s = sqlite3_next_stmt(db.handle(), s)) ++n;
    return n;
}

struct Store {
    Store() : writer(dir.path() / "store.sqlite") {
        writer.exec("CREATE TABLE t (v INTEGER)");
        writer.exec("INSERT INTO t VALUES (1), (2), (3)");
    }
    testsupport::TempDir dir;
    backend::Database writer;
};

// Every connection of the store, reader or writer, is opened with the store's settings: its log, its durability,
// its foreign keys, and temporary journals (a savepoint's, a sort's) in memory instead of in files.
TEST(StoreConnections, EachOpensWithTheStoresSettings) {
    Store store;
    backend::Database reader(store.dir.path() / "store.sqlite");
    const std::pair<const char*, const char*> settings[] = {
        {"journal_mode", "wal"}, {"synchronous", "1"}, {"foreign_keys", "1"}, {"temp_store", "2"}};
    for (backend::Database* db : {&store.writer, &reader})
        for (const auto& [pragma, expected] : settings) {
            auto s = db->prepareText(std::string("PRAGMA ") + pragma);
            ASSERT_TRUE(s.step()) << pragma;
            EXPECT_EQ(s.text(0), expected) << pragma;
        }
}

// The mappings of the file itself in this process (its log's shared index is always mapped, and not counted).
int mappingsOf(const std::filesystem::path& file) {
    std::ifstream maps("/proc/self/maps");
    const std::string name = std::filesystem::canonical(file).string();
    int n = 0;
    for (std::string line; std::getline(maps, line);)
        if (line.size() >= name.size() && line.compare(line.size() - name.size(), name.size(), name) == 0) ++n;
    return n;
}

// A reader that maps the file drops the mapping at each read after another connection's write and maps it again;
// the unmapping stops every core the server runs on. Readers read the file instead, between writes as well.
TEST(StoreConnections, AReaderDoesNotMapTheFile) {
    Store store;
    const auto file = store.dir.path() / "store.sqlite";
    backend::Database reader(file);
    for (int round = 0; round < 3; ++round) {
        store.writer.prepare("INSERT INTO t VALUES (?)").bind(1, round).run();
        // Into the file itself: pages only in the log are never mapped.
        store.writer.exec("PRAGMA wal_checkpoint(TRUNCATE)");
        auto s = reader.prepare("SELECT count(*) FROM t");
        ASSERT_TRUE(s.step());
        EXPECT_EQ(s.integer(0), 4 + round);
        EXPECT_EQ(mappingsOf(file), 0) << "round " << round;
    }
}

TEST(StoreStatements, AKeptStatementCarriesNothingToItsNextUse) {
    Store store;
    backend::Database reader(store.dir.path() / "store.sqlite");
    {
        auto s = reader.prepare("SELECT ?1");
        s.bind(1, 5);
        ASSERT_TRUE(s.step());
        EXPECT_EQ(s.integer(0), 5);
    }
    {
        auto s = reader.prepare("SELECT ?1");
        ASSERT_TRUE(s.step());
        EXPECT_TRUE(s.isNull(0)) << "the last use's value stayed bound";
    }
    {
        // Left after its first row: a statement not reset would keep the read's snapshot open.
        auto s = reader.prepare("SELECT v FROM t ORDER BY v");
        ASSERT_TRUE(s.step());
    }
    EXPECT_TRUE(reader.atRest());
    store.writer.exec("INSERT INTO t VALUES (4)");
    auto count = reader.prepare("SELECT COUNT(*) FROM t");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.integer(0), 4) << "the reader still saw the snapshot of a statement done with";
    EXPECT_FALSE(reader.atRest()) << "a statement in use";
}

TEST(StoreStatements, TheSameQueryNestedInItselfKeepsItsOwnCursor) {
    Store store;
    std::vector<std::int64_t> seen;
    auto outer = store.writer.prepare("SELECT v FROM t WHERE v >= ? ORDER BY v");
    outer.bind(1, 1);
    while (outer.step()) {
        auto inner = store.writer.prepare("SELECT v FROM t WHERE v >= ? ORDER BY v");
        inner.bind(1, outer.integer(0));
        int rows = 0;
        while (inner.step()) ++rows;
        seen.push_back(outer.integer(0) * 10 + rows);
    }
    EXPECT_EQ(seen, (std::vector<std::int64_t>{13, 22, 31}));
}

TEST(StoreStatements, TheSameSqlIsPreparedOnceAndMadeUpSqlIsKeptWithinABound) {
    Store store;
    backend::Database reader(store.dir.path() / "store.sqlite");
    for (int i = 0; i < 20; ++i) {
        auto s = reader.prepare("SELECT COUNT(*) FROM t WHERE v > ?");
        s.bind(1, i);
        ASSERT_TRUE(s.step());
    }
    EXPECT_EQ(statementsOf(reader), 1);
    for (int i = 0; i < 1000; ++i) {
        auto s = reader.prepareText("SELECT " + std::to_string(i));
        ASSERT_TRUE(s.step());
        EXPECT_EQ(s.integer(0), i);
    }
    // The one written in the code, and within the bound of those made up.
    EXPECT_LE(statementsOf(reader), 1 + static_cast<int>(backend::Database::kKeptTexts));
}

// Tables registered anew make their statements anew, maybe where the last ones lay: each text gets its own.
TEST(StoreStatements, ATextMadeAtRunTimeIsNeverTakenForOneMadeBefore) {
    Store store;
    std::optional<backend::OwnedSql> sql;
    for (int i = 0; i < 3; ++i) {
        sql.emplace("SELECT " + std::to_string(i));
        auto s = store.writer.prepare(*sql);
        ASSERT_TRUE(s.step());
        EXPECT_EQ(s.integer(0), i);
    }
}

// Savepoints nest inside one another and share one name: each must end only its own work, however the ones around
// it end.
TEST(StoreSavepoints, EachEndsOnlyItsOwnWorkWhateverTheOthersDo) {
    struct Case {
        const char* name;
        bool keep[3];  // outer, middle, inner: released, or rolled back
        std::vector<std::int64_t> rows;
    };
    const Case cases[] = {
        {"all released", {true, true, true}, {1, 2, 3, 10, 20}},
        {"inner rolled back", {true, true, false}, {1, 2, 10, 20}},
        {"middle rolled back", {true, false, true}, {1, 10}},
        {"outer rolled back", {false, true, true}, {}},
        {"middle and inner rolled back", {true, false, false}, {1, 10}},
    };
    for (const auto& c : cases) {
        Store store;
        store.writer.exec("DELETE FROM t");
        auto insert = [&](std::int64_t v) { store.writer.prepare("INSERT INTO t VALUES (?)").bind(1, v).run(); };
        auto end = [](backend::Savepoint& s, bool keep) { keep ? s.release() : s.rollback(); };
        store.writer.exec("BEGIN IMMEDIATE");
        {
            backend::Savepoint outer(store.writer);
            insert(1);
            {
                backend::Savepoint middle(store.writer);
                insert(2);
                {
                    backend::Savepoint inner(store.writer);
                    insert(3);
                    end(inner, c.keep[2]);
                }
                insert(20);  // after the inner one ended, the middle one is still open
                end(middle, c.keep[1]);
            }
            insert(10);
            end(outer, c.keep[0]);
        }
        store.writer.exec("COMMIT");
        std::vector<std::int64_t> rows;
        auto read = store.writer.prepare("SELECT v FROM t ORDER BY v");
        while (read.step()) rows.push_back(read.integer(0));
        EXPECT_EQ(rows, c.rows) << c.name;
    }
}

}  // namespace FILE_LOCAL
}  // namespace
