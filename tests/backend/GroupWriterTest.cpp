// The store's writer runs units of writing queued together in one transaction: each unit's failure rolls back only
// that unit, and no caller is answered before the commit that holds its unit.
#include "backend/GroupWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace FILE_LOCAL {

using backend::Database;
using backend::GroupWriter;

struct QueueStore {
    QueueStore() : writer(dir.path() / "store.sqlite"), reader(dir.path() / "store.sqlite") {
        writer.exec("CREATE TABLE t (v INTEGER PRIMARY KEY)");
        writer.exec("CREATE TABLE parent (id INTEGER PRIMARY KEY)");
        writer.exec("CREATE TABLE child (pid INTEGER REFERENCES parent (id) DEFERRABLE INITIALLY DEFERRED)");
    }
    std::set<std::int64_t> rows() {
        std::set<std::int64_t> out;
        auto s = reader.prepare("SELECT v FROM t");
        while (s.step()) out.insert(s.integer(0));
        return out;
    }
    testsupport::TempDir dir;
    Database writer;
    Database reader;
    std::mutex guard;
};

void insert(Database& db, std::int64_t v) { db.prepare("INSERT INTO t (v) VALUES (?)").bind(1, v).run(); }

// A unit that writes row v and is kept.
GroupWriter::Unit unitWriting(std::int64_t v) {
    return [v](Database& db) {
        insert(db, v);
        return true;
    };
}

void waitUntil(const std::function<bool()>& done) {
    while (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Holds the writer inside a first unit (which writes row 0) until `units` more are queued behind it, so that they
// all go in one transaction; returns each unit's outcome ("" when it returned, else what it threw).
std::vector<std::string> runTogether(GroupWriter& writer, const std::vector<GroupWriter::Unit>& units) {
    std::latch release(1);
    std::atomic<bool> holding{false};
    std::thread gate([&] {
        try {
            writer.run([&](Database& db) {
                insert(db, 0);
                holding = true;
                release.wait();
                return true;
            });
        } catch (const std::exception&) {
            // Its row tells: kept or not.
        }
    });
    waitUntil([&] { return holding.load(); });
    std::vector<std::future<std::string>> outcomes;
    for (const auto& unit : units) {
        const std::size_t before = writer.queued();
        outcomes.push_back(std::async(std::launch::async, [&writer, unit] {
            try {
                writer.run(unit);
                return std::string();
            } catch (const std::exception& e) {
                return std::string(e.what());
            }
        }));
        waitUntil([&] { return writer.queued() == before + 1; });  // queued in this order
    }
    release.count_down();
    gate.join();
    std::vector<std::string> out;
    for (auto& o : outcomes) out.push_back(o.get());
    return out;
}

TEST(GroupWriter, UnitsQueuedTogetherShareOneCommitAndAFailedOneLeavesNothing) {
    struct Case {
        const char* name;
        GroupWriter::Unit second;
        std::string outcome;  // of the second unit
    };
    const std::vector<Case> cases{
        {"throws after writing",
         [](Database& db) -> bool {
             insert(db, 2);
             throw std::runtime_error("refused");
         },
         "refused"},
        {"writes and is not kept",
         [](Database& db) {
             insert(db, 2);
             return false;
         },
         ""},
        {"meets an error of the store",
         [](Database& db) {
             insert(db, 2);
             insert(db, 1);  // the first unit's row: a constraint fails
             return true;
         },
         "UNIQUE constraint failed: t.v"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QueueStore store;
        GroupWriter writer(store.writer, store.guard, nullptr, 16);
        const auto outcomes = runTogether(writer, {unitWriting(1), c.second, unitWriting(3)});
        EXPECT_EQ(outcomes[0], "");
        EXPECT_NE(outcomes[1].find(c.outcome), std::string::npos) << outcomes[1];
        EXPECT_EQ(outcomes[2], "");
        EXPECT_EQ(store.rows(), (std::set<std::int64_t>{0, 1, 3}));
        EXPECT_EQ(writer.commits(), 1) << "the units did not share one transaction";
    }
}

TEST(GroupWriter, NoCallerIsAnsweredBeforeTheCommitThatHoldsItsUnit) {
    QueueStore store;
    GroupWriter writer(store.writer, store.guard, nullptr, 16);
    std::atomic<bool> firstAnswered{false};
    bool seenBeforeCommit = true, answeredBeforeCommit = true;
    std::latch release(1);
    std::atomic<bool> holding{false};
    std::thread gate([&] {
        writer.run([&](Database& db) {
            insert(db, 1);
            holding = true;
            release.wait();
            return true;
        });
        firstAnswered = true;
    });
    waitUntil([&] { return holding.load(); });
    std::thread second([&] {
        writer.run([&](Database& db) {
            // The first unit is done and kept, but its transaction has not committed.
            seenBeforeCommit = !store.rows().empty();
            answeredBeforeCommit = firstAnswered.load();
            insert(db, 2);
            return true;
        });
    });
    waitUntil([&] { return writer.queued() == 1; });
    release.count_down();
    gate.join();
    second.join();
    EXPECT_FALSE(seenBeforeCommit);
    EXPECT_FALSE(answeredBeforeCommit);
    EXPECT_EQ(store.rows(), (std::set<std::int64_t>{1, 2}));
    EXPECT_EQ(writer.commits(), 1);
}

TEST(GroupWriter, AFailureThatTakesTheTransactionFailsEveryUnitOfIt) {
    struct Case {
        const char* name;
        GroupWriter::Unit second;
        bool thirdKept;  // the unit after the failing one
    };
    const std::vector<Case> cases{
        // A deferred check fails only at the commit: every unit the commit was to hold is lost.
        {"the commit fails",
         [](Database& db) {
             db.exec("INSERT INTO child (pid) VALUES (7)");
             return true;
         },
         false},
        // As SQLite does on a full disk or an I/O error: the units kept before the failing one are gone too.
        {"a unit's failure rolls back the transaction",
         [](Database& db) -> bool {
             insert(db, 2);
             db.exec("ROLLBACK");
             throw std::runtime_error("disk full");
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QueueStore store;
        GroupWriter writer(store.writer, store.guard, nullptr, 16);
        const auto outcomes = runTogether(writer, {unitWriting(1), c.second, unitWriting(3)});
        EXPECT_NE(outcomes[0], "") << "a caller was answered for work that is not in the store";
        EXPECT_NE(outcomes[1], "");
        // Past a lost transaction the writer starts another; the units a failed commit was to hold all fail.
        EXPECT_EQ(outcomes[2] == "", c.thirdKept) << outcomes[2];
        EXPECT_EQ(store.rows(), c.thirdKept ? std::set<std::int64_t>{3} : std::set<std::int64_t>{});
        // The writer goes on with the next units.
        writer.run([](Database& db) {
            insert(db, 5);
            return true;
        });
        EXPECT_TRUE(store.rows().count(5));
    }
}

TEST(GroupWriter, PostedUnitsAreAnsweredAfterTheirCommitAndHeavyOnesDoNotShareOnePastTheBound) {
    QueueStore store;
    GroupWriter writer(store.writer, store.guard, nullptr, 16, 10);
    struct Heard {
        bool visible = false;       // its row was in the store when its caller heard of it
        std::int64_t commits = -1;  // commits by then
        bool failed = true;
    };
    std::vector<Heard> heard(4);
    std::latch answered(static_cast<std::ptrdiff_t>(heard.size()));
    std::latch release(1);
    std::atomic<bool> holding{false};
    std::thread gate([&] {
        writer.run([&](Database& db) {
            insert(db, 0);
            holding = true;
            release.wait();
            return true;
        });
    });
    waitUntil([&] { return holding.load(); });
    // Weights against a bound of 10: the first joins the gate's transaction, the second would pass the bound and
    // starts the next one, which the light and the small one join.
    const std::vector<std::size_t> weights{6, 6, 0, 3};
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const auto v = static_cast<std::int64_t>(i + 1);
        writer.post(
            unitWriting(v),
            [&, i, v](std::exception_ptr failure) {
                heard[i] = {store.rows().count(v) == 1, writer.commits(), failure != nullptr};
                answered.count_down();
            },
            weights[i]);
    }
    EXPECT_EQ(writer.queued(), weights.size());
    release.count_down();
    gate.join();
    answered.wait();
    const std::vector<std::int64_t> commitOf{1, 2, 2, 2};
    for (std::size_t i = 0; i < heard.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(heard[i].failed);
        EXPECT_TRUE(heard[i].visible) << "a posted unit was answered before its commit";
        EXPECT_EQ(heard[i].commits, commitOf[i]);
    }
    EXPECT_EQ(writer.commits(), 2);
}

}  // namespace FILE_LOCAL
}  // namespace
