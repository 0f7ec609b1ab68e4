#include "foundation/Dispatch.h"
#include "foundation/SerialQueue.h"

#include "foundation/FoundationTestSupport.h"

#include <gtest/gtest.h>
#include <QThread>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace testsupport;

using namespace std::chrono_literals;

QThread* mainThread() { return QCoreApplication::instance()->thread(); }

TEST(Dispatch, MainSyncOnTheMainThreadRunsInline) {
    ASSERT_TRUE(foundation::isMainThread());
    bool ran = false;
    foundation::mainSync([&] {
        ran = true;
        foundation::mainSync([&] { ran = ran && foundation::isMainThread(); });  // nested: still inline
    });
    EXPECT_TRUE(ran);
}

TEST(Dispatch, MainSyncFromABackgroundThreadRunsOnTheMainThreadAndPassesExceptionsBack) {
    QThread* ranOn = nullptr;
    std::string caught;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        EXPECT_FALSE(foundation::isMainThread());
        foundation::mainSync([&] { ranOn = QThread::currentThread(); });
        try {
            foundation::mainSync([] { throw std::runtime_error("fallo en el hilo principal"); });
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
        done = true;
    });
    EXPECT_TRUE(spinUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(ranOn, mainThread());
    EXPECT_EQ(caught, "fallo en el hilo principal");
}

TEST(Dispatch, MainAsyncKeepsOrderAndSurvivesAThrowingTask) {
    std::vector<int> order;
    foundation::mainAsync([&] { order.push_back(1); });
    foundation::mainAsync([] { throw std::runtime_error("ignorada"); });
    std::thread([&] { foundation::mainAsync([&] { order.push_back(2); }); }).join();
    EXPECT_TRUE(order.empty());  // never inline
    EXPECT_TRUE(spinUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Dispatch, PerformInBackgroundRunsOffTheMainThread) {
    std::atomic<bool> offMain{false};
    foundation::performInBackground([&] { offMain = !foundation::isMainThread(); });
    foundation::performInBackground([] { throw std::runtime_error("registrada, no fatal"); });
    EXPECT_TRUE(foundation::waitForBackgroundThreads(10s));
    EXPECT_TRUE(offMain.load());
}

TEST(SerialQueue, RunsTasksOneAtATimeInOrderOnOneThread) {
    std::vector<int> order;
    std::atomic<int> running{0}, overlap{0};
    std::set<std::thread::id> threads;
    {
        foundation::SerialQueue queue(QStringLiteral("home"));
        for (int i = 0; i < 50; ++i) {
            queue.async([&, i] {
                if (++running > 1) ++overlap;
                order.push_back(i);
                threads.insert(std::this_thread::get_id());
                --running;
            });
        }
    }  // the destructor runs what was queued
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
    EXPECT_EQ(overlap.load(), 0);
    EXPECT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

TEST(SerialQueue, SyncWaitsForTheTaskAndRunsInlineFromTheQueueItself) {
    foundation::SerialQueue queue(QStringLiteral("sync"));
    std::vector<int> order;
    queue.async([&] {
        std::this_thread::sleep_for(20ms);
        order.push_back(1);
    });
    queue.sync([&] {
        order.push_back(2);
        queue.sync([&] { order.push_back(3); });  // would wait for itself if queued
        EXPECT_TRUE(queue.isCurrent());
    });
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(queue.isCurrent());
    EXPECT_THROW(queue.sync([] { throw std::logic_error("x"); }), std::logic_error);
    bool after = false;
    queue.sync([&] { after = true; });  // the queue goes on after a throwing task
    EXPECT_TRUE(after);
}

TEST(SerialQueue, AQueueReleasedByItsOwnTaskEndsCleanly) {
    auto queue = std::make_shared<foundation::SerialQueue>(QStringLiteral("self"));
    std::atomic<bool> ran{false};
    auto* raw = queue.get();
    raw->async([q = std::move(queue), &ran]() mutable {
        ran = true;
        q.reset();  // last reference, dropped on the queue's own thread
    });
    EXPECT_TRUE(spinUntil([&] { return ran.load(); }));
}

}  // namespace
