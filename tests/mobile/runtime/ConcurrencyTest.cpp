// Threads: readers never wait for the writer, two clients (two databases of one package) in one
// process, and many threads reading and writing one package database at once.
#include "runtime/RuntimeFixture.h"

#include <atomic>
#include <future>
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
    std::atomic<int> reads{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w) {
        threads.emplace_back([&, w] {
            mobile::DatabaseScope bind(db);
            auto o = SUP_TSTORDER::find(100 + w);
            for (int r = 0; r < kRounds; ++r) {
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
                reads.fetch_add(1);
            }
        });
    }
    for (int w = 0; w < kWriters; ++w) threads[static_cast<std::size_t>(w)].join();
    stop.store(true);
    for (std::size_t t = kWriters; t < threads.size(); ++t) threads[t].join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(SUP_TSTORDER::findAll().size(), static_cast<std::size_t>(kWriters));
    EXPECT_EQ(SUP_TSTORDER_ITEM::getPendingObjects().size(), static_cast<std::size_t>(kWriters * kRounds));
    for (int w = 0; w < kWriters; ++w) EXPECT_EQ(SUP_TSTORDER::find(100 + w)->CUSTOMER(), "round " + std::to_string(kRounds - 1));
}
