#include "foundation/Dispatch.h"
#include "foundation/SerialQueue.h"

#include "foundation/FoundationTestSupport.h"
#include "support/Gate.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <QThread>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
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

// The pool's tests start from a pool with nothing to do.
class BackgroundPool : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(foundation::waitForBackgroundThreads(10s)); }
    void TearDown() override { EXPECT_TRUE(foundation::waitForBackgroundThreads(10s)); }
};

std::string threadName() {
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

// The threads of the process whose name says they are the pool's, as the system sees them.
int namedPoolThreads() {
    int n = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string comm;
        std::getline(std::ifstream(task.path() / "comm"), comm);
        n += comm.rfind("worker-", 0) == 0;
    }
    return n;
}

// A task given after another has ended runs on the same thread, named as the pool's, whether the first returned or
// threw; what it threw is logged.
TEST_F(BackgroundPool, TheNextTaskRunsOnTheThreadTheLastOneLeftAndNamed) {
    const struct {
        const char* what;
        bool throws;
    } cases[] = {{"after a task that returned", false}, {"after a task that threw", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::LogCapture log;
        std::thread::id first, second;
        std::string firstName, name;
        const bool throws = c.throws;
        foundation::performInBackground([&first, &firstName, throws] {
            first = std::this_thread::get_id();
            firstName = threadName();
            if (throws) throw std::runtime_error("fallo de la tarea");
        });
        ASSERT_TRUE(foundation::waitForBackgroundThreads(10s));
        foundation::performInBackground([&] {
            second = std::this_thread::get_id();
            name = threadName();
        });
        ASSERT_TRUE(foundation::waitForBackgroundThreads(10s));
        // A new thread may get the id of one that ended, never its name.
        EXPECT_EQ(firstName, name) << "an idle thread is there for the next task";
        EXPECT_EQ(first, second);
        EXPECT_NE(second, std::this_thread::get_id());
        EXPECT_EQ(name.rfind("worker-", 0), 0u) << name;
        EXPECT_EQ(log.text().find("fallo de la tarea") != std::string::npos, c.throws) << log.text();
    }
    // An empty task handed to an idle thread is one that fails: the thread wakes for it and goes on.
    std::atomic<bool> ran{false};
    foundation::performInBackground({});
    foundation::performInBackground([&] { ran = true; });
    EXPECT_TRUE(foundation::waitForBackgroundThreads(10s));
    EXPECT_TRUE(ran);
}

// Bounded work runs at most the bound at once and the rest waits in order; Awaited work starts past the bound; once
// all is done, only the idle threads are left.
TEST_F(BackgroundPool, BoundedWorkWaitsForTheBoundAwaitedWorkDoesNot) {
    constexpr int kTasks = 3 * foundation::kBackgroundThreadBound;
    testsupport::Gate gate;
    std::mutex mutex;
    int running = 0, most = 0;
    std::vector<int> started;
    for (int i = 0; i < kTasks; ++i)
        foundation::performInBackground(
            [&, i] {
                {
                    std::lock_guard lock(mutex);
                    most = std::max(most, ++running);
                    started.push_back(i);
                }
                gate.wait();
                std::lock_guard lock(mutex);
                --running;
            },
            foundation::BackgroundWork::Bounded);
    const auto runningNow = [&] {
        std::lock_guard lock(mutex);
        return running;
    };
    ASSERT_TRUE(spinUntil([&] { return runningNow() == foundation::kBackgroundThreadBound; }));
    std::atomic<bool> awaitedRan{false};
    foundation::performInBackground([&] { awaitedRan = true; }, foundation::BackgroundWork::Awaited);
    EXPECT_TRUE(spinUntil([&] { return awaitedRan.load(); })) << "Awaited work waited behind the bound";
    EXPECT_EQ(runningNow(), foundation::kBackgroundThreadBound) << "the thread past the bound took queued work";
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(std::set<int>(started.begin(), started.end()).size(), started.size());
        EXPECT_LT(*std::max_element(started.begin(), started.end()), foundation::kBackgroundThreadBound)
            << "work given later ran before work that waited";
    }
    gate.open();
    ASSERT_TRUE(foundation::waitForBackgroundThreads(10s));
    EXPECT_EQ(most, foundation::kBackgroundThreadBound);
    EXPECT_EQ(started.size(), static_cast<size_t>(kTasks));
    EXPECT_EQ(foundation::backgroundThreads(), foundation::kIdleBackgroundThreads);
    EXPECT_TRUE(spinUntil([] { return namedPoolThreads() == foundation::kIdleBackgroundThreads; }))
        << namedPoolThreads() << " threads named as the pool's";
}

// Every thread the bound allows waits for work given after it (reads waiting for a lane, lanes waiting for another
// lane): that work still runs and they all end.
TEST_F(BackgroundPool, WorkThatWaitsForWorkGivenAfterItEnds) {
    using Kind = foundation::BackgroundWork;
    const struct {
        const char* what;
        Kind waiting;
        int waiters;
    } cases[] = {
        {"Bounded work filling the bound", Kind::Bounded, foundation::kBackgroundThreadBound},
        {"Awaited work beyond the bound", Kind::Awaited, foundation::kBackgroundThreadBound + 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::Gate awaited;
        std::atomic<int> ended{0};
        for (int i = 0; i < c.waiters; ++i)
            foundation::performInBackground(
                [&] {
                    awaited.wait();
                    ++ended;
                },
                c.waiting);
        // Queued behind the waiters, if any: it too runs once they may go.
        foundation::performInBackground([&] { ++ended; }, Kind::Bounded);
        foundation::performInBackground([&] { awaited.open(); }, Kind::Awaited);
        const bool allEnded = foundation::waitForBackgroundThreads(10s);
        EXPECT_TRUE(allEnded) << "the work waited for never ran";
        if (!allEnded) awaited.open();  // lets the stuck threads go, so that the other cases run
        ASSERT_TRUE(foundation::waitForBackgroundThreads(10s));
        EXPECT_EQ(ended, c.waiters + 1);
    }
}

// Awaited work holds no place of the bound, however much of it runs: busy lanes and a synchronization, more of them
// than the bound, do not hold up a read, whether the read fills the bound or waits for a place behind other reads.
TEST_F(BackgroundPool, AwaitedWorkTakesNoPlaceABoundedReadWaitsFor) {
    using Kind = foundation::BackgroundWork;
    const struct {
        const char* what;
        int readsAhead;  // reads holding places until the busy work ends
    } cases[] = {
        {"no read ahead", 0},
        {"the bound less one read ahead", foundation::kBackgroundThreadBound - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::Gate busyEnds;
        for (int i = 0; i < foundation::kBackgroundThreadBound + 1; ++i)
            foundation::performInBackground([&] { busyEnds.wait(); }, Kind::Awaited);
        for (int i = 0; i < c.readsAhead; ++i) foundation::performInBackground([&] { busyEnds.wait(); }, Kind::Bounded);
        std::atomic<bool> read{false};
        foundation::performInBackground([&] { read = true; }, Kind::Bounded);
        const bool ran = spinUntil([&] { return read.load(); }, 3000);
        busyEnds.open();
        EXPECT_TRUE(ran) << "the read waited for the busy work to end";
        ASSERT_TRUE(foundation::waitForBackgroundThreads(10s));
    }
}

// Waiting for the background work waits for queued work too, and for what each task held.
TEST_F(BackgroundPool, WaitingForTheBackgroundWaitsForQueuedWorkAndItsCaptures) {
    testsupport::Gate gate;
    std::atomic<int> ran{0};
    auto held = std::make_shared<int>(0);
    for (int i = 0; i < foundation::kBackgroundThreadBound + 3; ++i)
        foundation::performInBackground(
            [&, held] {
                gate.wait();
                ++ran;
            },
            foundation::BackgroundWork::Bounded);
    EXPECT_FALSE(foundation::waitForBackgroundThreads(0ms));
    gate.open();
    ASSERT_TRUE(foundation::waitForBackgroundThreads(10s));
    EXPECT_EQ(ran, foundation::kBackgroundThreadBound + 3);
    EXPECT_EQ(held.use_count(), 1) << "a task's captures outlived the wait";
}

// The end of the process's background work runs what was given to its end (a read queued behind the bound, work given
// by work, work that waits for the main thread) and leaves no thread of the pool, idle or ending, to outlive the
// statics; work given afterwards still runs.
TEST_F(BackgroundPool, EndingTheBackgroundWorkRunsItAllAndLeavesNoThread) {
    testsupport::Gate gate;
    std::atomic<int> ran{0};
    for (int i = 0; i < foundation::kBackgroundThreadBound + 2; ++i)
        foundation::performInBackground(
            [&] {
                gate.wait();
                ++ran;
            },
            foundation::BackgroundWork::Bounded);
    foundation::performInBackground([&] {
        gate.wait();
        foundation::performInBackground([&] { ++ran; });
        foundation::mainSync([&] { ++ran; });
    });
    gate.open();
    foundation::endBackgroundWork();
    EXPECT_EQ(ran, foundation::kBackgroundThreadBound + 4);
    EXPECT_EQ(foundation::backgroundThreads(), 0);
    EXPECT_EQ(namedPoolThreads(), 0) << "a thread of the pool outlived the end of the work";
    std::atomic<bool> later{false};
    foundation::performInBackground([&] { later = true; });
    ASSERT_TRUE(foundation::waitForBackgroundThreads(10s));
    EXPECT_TRUE(later);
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
