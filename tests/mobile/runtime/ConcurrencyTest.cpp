// Threads: readers never wait for the writer, two clients (two databases of one package) in one
// process, and many threads reading and writing one package database at once.
#include "runtime/RuntimeFixture.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

using ConcurrencyTest = RuntimeTest;

TEST_F(ConcurrencyTest, ReadersAreNotBlockedByALongWriteTransaction) {
    deliverOrder(1, "A");
    std::promise<void> writing, readDone;
    std::thread writer([&] {
        mobile::DatabaseScope bind(db);
        auto tx = db->beginTransaction();
        deliverOrder(2, "B");
        writing.set_value();
        // Bounded so that a reader that wrongly waits for this transaction fails instead of hanging.
        readDone.get_future().wait_for(std::chrono::seconds(30));
        tx.commit();
    });
    writing.get_future().wait();
    auto seen = SUP_TSTORDER::findAll();  // on this thread's read connection, while the writer holds the lock
    readDone.set_value();
    writer.join();
    EXPECT_EQ(seen.size(), 1u);  // only what was committed
    EXPECT_EQ(SUP_TSTORDER::findAll().size(), 2u);
}

TEST_F(ConcurrencyTest, TwoClientsInOneProcess) {
    testsupport::TempDir other;
    auto second = SUP_TSTTSTDB::newInstance(other.path());
    second->createDatabase();
    giveServerIds(*second, 1000, 999999);  // the same ranges: the two devices do not share ids or rows
    auto work = [](std::shared_ptr<mobile::Database> d, const std::string& key) {
        mobile::DatabaseScope bind(d);
        for (int i = 0; i < 20; ++i) {
            auto o = SUP_TSTORDER::getInstance();
            o->setORDER_KEY(key + std::to_string(i));
            o->CREATE_ORDER();
            o->submitPending();
        }
        return SUP_TSTORDER::findAll().size();
    };
    auto a = std::async(std::launch::async, work, db, "A");
    auto b = std::async(std::launch::async, work, second, "B");
    EXPECT_EQ(a.get(), 20u);
    EXPECT_EQ(b.get(), 20u);
    EXPECT_EQ(SUP_TSTORDER::findAll().size(), 20u);  // this thread's scope is the first client
    EXPECT_TRUE(SUP_TSTORDER::findByPrimaryKey("A3"));
    EXPECT_FALSE(SUP_TSTORDER::findByPrimaryKey("B3"));
    mobile::DatabaseScope bind(second);
    EXPECT_TRUE(SUP_TSTORDER::findByPrimaryKey("B3"));
    EXPECT_EQ(mobile::DatabaseDirectory::current(SUP_TSTPackage::metaData()), second);
}

TEST_F(ConcurrencyTest, ManyThreadsReadAndWriteOnePackage) {
    constexpr int kWriters = 4, kReaders = 4, kRounds = 25;
    for (int w = 0; w < kWriters; ++w) deliverOrder(100 + w, "W" + std::to_string(w));
    std::atomic<bool> stop{false};
    std::mutex readsMutex;
    std::condition_variable readDone;
    int reads = 0;
    const auto readsSoFar = [&] {
        std::lock_guard lock(readsMutex);
        return reads;
    };
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w) {
        threads.emplace_back([&, w] {
            mobile::DatabaseScope bind(db);
            auto o = SUP_TSTORDER::find(100 + w);
            const int readsBefore = readsSoFar();
            for (int r = 0; r < kRounds; ++r) {
                // Halfway, the readers have read beside this writer's writes: on a busy machine the writes could
                // otherwise all end before a reader was first scheduled. Bounded, so that readers that never read
                // fail the test instead of hanging it.
                if (r == kRounds / 2) {
                    std::unique_lock lock(readsMutex);
                    EXPECT_TRUE(readDone.wait_for(lock, std::chrono::seconds(30), [&] {
                        return reads >= readsBefore + kReaders;
                    })) << "nothing was read beside the writes";
                }
                o->setCUSTOMER("round " + std::to_string(r));
                if (o->isSubmitted() || !o->pending())
                    o->UPDATE_ORDER();
                else
                    o->SET_STATUS("S" + std::to_string(r), std::nullopt);
                o->submitPending();
                auto line = SUP_TSTORDER_ITEM::getInstance();
                line->setSKU("SKU" + std::to_string(r));
                line->setORDER1(o);
                line->ADD_ITEM();
            }
        });
    }
    for (int r = 0; r < kReaders; ++r) {
        threads.emplace_back([&] {
            mobile::DatabaseScope bind(db);
            while (!stop.load()) {
                for (auto& o : SUP_TSTORDER::findAll()) EXPECT_FALSE(o->ORDER_KEY().empty());
                SUP_TSTORDER_ITEM::getPendingObjects();
                {
                    std::lock_guard lock(readsMutex);
                    ++reads;
                }
                readDone.notify_all();
            }
        });
    }
    for (int w = 0; w < kWriters; ++w) threads[static_cast<std::size_t>(w)].join();
    stop.store(true);
    for (std::size_t t = kWriters; t < threads.size(); ++t) threads[t].join();
    EXPECT_EQ(SUP_TSTORDER::findAll().size(), static_cast<std::size_t>(kWriters));
    EXPECT_EQ(SUP_TSTORDER_ITEM::getPendingObjects().size(), static_cast<std::size_t>(kWriters * kRounds));
    for (int w = 0; w < kWriters; ++w) EXPECT_EQ(SUP_TSTORDER::find(100 + w)->CUSTOMER(), "round " + std::to_string(kRounds - 1));
}

// A thread that ends lets go of the read connections it opened, of each database it read, and leaves the others';
// a few wait idle, warm, for the next thread that reads, and a database gone before the thread ends is no concern
// of it.
TEST_F(ConcurrencyTest, AThreadThatEndsLeavesItsReadConnectionsToTheNextThread) {
    deliverOrder(1, "A");
    testsupport::TempDir other, goneFolder;
    auto second = SUP_TSTTSTDB::newInstance(other.path());
    second->createDatabase();
    auto gone = SUP_TSTTSTDB::newInstance(goneFolder.path());
    gone->createDatabase();
    auto tables = [](mobile::Database& d) {
        auto s = d.reader().prepare("SELECT COUNT(*) FROM sqlite_master");
        return s.step() ? s.int64(0) : -1;
    };
    const std::int64_t expected = tables(*db);  // this thread's own, which stays
    ASSERT_GT(expected, 0);
    // Threads that read, each ended before the next starts unless `together`.
    auto readOn = [&](int threads, bool together, const std::function<void()>& whileTheyWait = {}) {
        std::vector<std::thread> running;
        std::promise<void> goOn;
        std::shared_future<void> released = goOn.get_future().share();
        std::atomic<int> read{0};
        for (int i = 0; i < threads; ++i) {
            running.emplace_back([&, released] {
                EXPECT_EQ(tables(*db), expected);
                tables(*second);
                if (gone) tables(*gone);
                ++read;
                if (together) released.wait();
            });
            if (!together) running.back().join();
        }
        if (together) {
            while (read < threads) std::this_thread::yield();
            EXPECT_EQ(db->openReaders(), 1u + threads);
            if (whileTheyWait) whileTheyWait();
            goOn.set_value();
        }
        for (auto& t : running)
            if (t.joinable()) t.join();
    };
    readOn(1, false);
    EXPECT_EQ(db->openReaders(), 1u);
    EXPECT_EQ(db->idleReaders(), 1u);
    EXPECT_EQ(second->openReaders(), 0u);
    EXPECT_EQ(second->idleReaders(), 1u);
    // Three at once: one takes the idle connection, two open their own; ended, at most the bound stays. One of the
    // databases they read is gone before they end.
    readOn(3, true, [&] {
        EXPECT_EQ(db->idleReaders(), 0u);
        gone.reset();
    });
    EXPECT_EQ(db->openReaders(), 1u);
    EXPECT_EQ(db->idleReaders(), mobile::Database::kIdleReaders);
    readOn(2, false);
    EXPECT_EQ(second->idleReaders(), mobile::Database::kIdleReaders);
    // A thread may let its connection go before it ends; its next read takes another.
    db->releaseReader();
    EXPECT_EQ(db->openReaders(), 0u);
    EXPECT_EQ(tables(*db), expected);
    EXPECT_EQ(db->openReaders(), 1u);
    // Closing the database closes the idle ones too.
    second->closeConnection();
    EXPECT_EQ(second->idleReaders(), 0u);
}
