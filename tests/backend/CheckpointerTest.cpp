// The writer's log goes back into the store on the checkpointing thread, never on the writer's commit: a commit
// past the threshold wakes the thread, which copies the log while a reader's snapshot stays valid.
#include "backend/Checkpointer.h"
#include "backend/Sqlite.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {
namespace FILE_LOCAL {

// Enough rows to pass SQLite's own threshold of 1000 log pages.
void writeRows(backend::Database& db, int from, int count) {
    backend::Transaction tx(db);
    auto insert = db.prepare("INSERT INTO t (id, body) VALUES (?, ?)");
    for (int i = from; i < from + count; ++i) {
        insert.reset();
        insert.bind(1, static_cast<std::int64_t>(i)).bind(2, std::string(2000, 'x')).run();
    }
    tx.commit();
}

TEST(Checkpointer, TheLogIsCopiedBackOnItsOwnThreadOnly) {
    struct Case {
        const char* name;
        int threshold;  // pages
        bool copied;
    };
    for (const Case& c : {Case{"past the threshold", 100, true}, Case{"below it", 1'000'000, false}}) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const auto file = dir.path() / "store.sqlite";
        backend::Checkpointer checkpointer(file, c.threshold);
        {
            backend::Database writer(file);
            writer.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, body TEXT)");
            checkpointer.watch(writer);
            const auto before = std::filesystem::file_size(file);
            // A reader holds a snapshot through the first writes: its rows stay readable throughout.
            backend::Database reader(file);
            reader.exec("BEGIN");
            auto count = reader.prepare("SELECT COUNT(*) FROM t");
            ASSERT_TRUE(count.step());
            EXPECT_EQ(count.integer(0), 0);
            writeRows(writer, 0, 1500);  // about 1500 log pages: SQLite alone would checkpoint here
            count.reset();
            ASSERT_TRUE(count.step());
            EXPECT_EQ(count.integer(0), 0);
            count.reset();
            reader.exec("COMMIT");
            writeRows(writer, 1500, 10);

            if (c.copied) {
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                // A run may copy only part of the log (one woken while a commit was still going in): the next ends it.
                auto copied = [&] { return checkpointer.runs() > 0 && std::filesystem::file_size(file) > before + 1000 * 2000; };
                for (int next = 2000; !copied() && std::chrono::steady_clock::now() < deadline;) {
                    writeRows(writer, next++, 1);  // each commit past the threshold wakes it
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                EXPECT_GT(std::filesystem::file_size(file), before + 1000 * 2000);
                EXPECT_GT(checkpointer.runs(), 0);
            } else {
                EXPECT_EQ(std::filesystem::file_size(file), before) << "the writer checkpointed on its own";
                EXPECT_EQ(checkpointer.runs(), 0);
            }
        }
    }
}

// A writer that never pauses: the log stays under the ceiling (plus one transaction), since the commits past it
// checkpoint themselves (here the thread is never woken, so the bound holds whatever it does).
TEST(Checkpointer, AWriterThatNeverPausesKeepsTheLogBounded) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "store.sqlite";
    constexpr int kCeiling = 400;  // pages
    backend::Checkpointer checkpointer(file, 1'000'000'000, kCeiling);
    backend::Database writer(file);
    writer.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, body TEXT)");
    checkpointer.watch(writer);
    auto pageSize = writer.prepare("PRAGMA page_size");
    ASSERT_TRUE(pageSize.step());
    const auto page = static_cast<std::uintmax_t>(pageSize.integer(0));
    pageSize.reset();
    for (int i = 0; i < 40; ++i) writeRows(writer, i * 100, 100);  // about 4000 pages in all
    EXPECT_LT(std::filesystem::file_size(file.string() + "-wal"), (kCeiling + 200) * page);
    EXPECT_EQ(checkpointer.runs(), 0);
    EXPECT_GT(checkpointer.writerCheckpoints(), 0) << "the commits that checkpointed on the writer's time went uncounted";

    // A commit past the ceiling while a statement of the writer is still reading: the checkpoint cannot run on
    // that connection, and the commit, which happened, is not reported as failed.
    auto reading = writer.prepare("SELECT id FROM t");
    ASSERT_TRUE(reading.step());
    EXPECT_NO_THROW(writeRows(writer, 10'000, 1000));  // about 500 pages
    reading.reset();
    auto count = writer.prepare("SELECT COUNT(*) FROM t WHERE id >= 10000");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.integer(0), 1000);
}

}  // namespace FILE_LOCAL
}  // namespace
