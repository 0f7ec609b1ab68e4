// The request threads at their cap: a job offered while every thread is busy is refused at once, but a thread whose
// job has said it is ending (a connection handing itself back, its next request already in) counts as free.
#include "backend/WorkerPool.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

using namespace std::chrono_literals;
using backend::WorkerPool;

// A job that runs on the pool's one thread until told to return, saying it is ending as many times as asked
// first. What it says is seen before the test goes on.
struct HeldJob {
    explicit HeldJob(WorkerPool& pool, int endings) {
        auto started = std::make_shared<std::promise<void>>();
        auto seen = started->get_future();
        EXPECT_TRUE(pool.tryRun([&pool, endings, this, started] {
            for (int i = 0; i < endings; ++i) pool.jobEnding();
            started->set_value();
            while (!release) std::this_thread::sleep_for(1ms);
        }));
        EXPECT_EQ(seen.wait_for(10s), std::future_status::ready);
    }
    std::atomic<bool> release{false};
};

TEST(WorkerPool, AThreadWhoseJobIsEndingTakesTheNextJobOfferedAtTheCap) {
    struct Case {
        const char* what;
        int endings;  // times the running job says it is ending
        int taken;    // jobs then offered that are taken, the next one refused
    };
    const Case cases[] = {
        {"a job that says nothing keeps its thread busy", 0, 0},
        {"a job that is ending frees its thread for one job", 1, 1},
        {"saying it twice frees it once", 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorkerPool pool(1, "request");
        HeldJob running(pool, c.endings);
        std::atomic<int> ran{0};
        for (int i = 0; i < c.taken; ++i) EXPECT_TRUE(pool.tryRun([&ran] { ++ran; }));
        EXPECT_FALSE(pool.tryRun([&ran] { ++ran; }));
        running.release = true;
        pool.shutdown();
        EXPECT_EQ(ran.load(), c.taken);  // what was taken ran once the thread was back
    }
}

TEST(WorkerPool, SayingAJobIsEndingFromOutsideThePoolFreesNothing) {
    WorkerPool pool(1, "request");
    HeldJob running(pool, 0);
    WorkerPool other(1, "other");
    pool.jobEnding();  // from the test's thread
    std::promise<void> asked;
    ASSERT_TRUE(other.tryRun([&] {
        pool.jobEnding();  // from another pool's job
        asked.set_value();
    }));
    asked.get_future().wait();
    EXPECT_FALSE(pool.tryRun([] {}));
    running.release = true;
}

}  // namespace FILE_LOCAL
}  // namespace
