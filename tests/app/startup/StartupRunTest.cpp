// The start-up's runs: one at a time, a request during a run followed by one more run on the same thread when it
// is still needed, no run once stopped, and waits that end with the run, give up on time, and keep the main thread
// turning for a run that hands work to it.
#include "app/startup/StartupRun.h"
#include "foundation/Dispatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using State = StartupRun::State;

// A run's body that holds each run until the test lets it go, and records the threads the runs took.
class Gate {
public:
    void pass() {
        std::unique_lock lock(mutex_);
        threads_.push_back(std::this_thread::get_id());
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void waitForRuns(std::size_t n) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this, n] { return threads_.size() >= n; });
    }
    std::vector<std::thread::id> threads() {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    std::vector<std::thread::id> threads_;
};

TEST(StartupRun, ARequestDuringARunIsFollowedByOneMoreRunOnItsThreadWhileStillNeeded) {
    const struct {
        bool again;  // the run that ended still leaves the start-up to do
        std::size_t runs;
    } cases[] = {{true, 2}, {false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.again);
        Gate gate;
        StartupRun run(
            "de la prueba", [&gate] { gate.pass(); }, [again = c.again] { return again; });
        ASSERT_TRUE(run.start());
        gate.waitForRuns(1);
        EXPECT_FALSE(run.start()) << "a second run beside the first";
        EXPECT_TRUE(run.request());
        EXPECT_TRUE(run.request()) << "asked twice, still one more run";
        EXPECT_EQ(run.state(), State::Requested);
        gate.open();
        EXPECT_TRUE(run.wait(60s));
        EXPECT_EQ(run.state(), State::Idle);
        const auto threads = gate.threads();
        ASSERT_EQ(threads.size(), c.runs);
        EXPECT_EQ(threads.front(), threads.back()) << "the next run came on a thread of its own";
        // Idle again: a request starts a run of its own.
        EXPECT_TRUE(run.request());
        EXPECT_TRUE(run.wait(60s));
        EXPECT_EQ(gate.threads().size(), c.runs + 1);
    }
}

TEST(StartupRun, OnceStoppedNoRunStartsAndTheRunGoingEnds) {
    Gate gate;
    std::atomic<int> again{0};
    StartupRun run(
        "de la prueba", [&gate] { gate.pass(); }, [&again] { return ++again > 0; });
    ASSERT_TRUE(run.start());
    gate.waitForRuns(1);
    run.stop();
    EXPECT_EQ(run.state(), State::Stopping);
    EXPECT_TRUE(run.running());
    EXPECT_FALSE(run.request());
    EXPECT_FALSE(run.start());
    gate.open();
    EXPECT_TRUE(run.wait(60s));
    EXPECT_EQ(run.state(), State::Stopped);
    EXPECT_FALSE(run.request());
    EXPECT_EQ(gate.threads().size(), 1u);
    EXPECT_EQ(again.load(), 0) << "a stopped run asks for no next one";
}

TEST(StartupRun, AWaitGivesUpWhileTheRunGoesAndEndsWithIt) {
    Gate gate;
    StartupRun run(
        "de la prueba", [&gate] { gate.pass(); }, [] { return false; });
    EXPECT_TRUE(run.wait(0ms)) << "no run: nothing to wait for";
    ASSERT_TRUE(run.start());
    gate.waitForRuns(1);
    EXPECT_FALSE(run.wait(50ms));
    std::thread other([&run] { EXPECT_TRUE(run.wait(60s)); });  // off the main thread too
    gate.open();
    EXPECT_TRUE(run.wait(60s));
    other.join();
}

// A run hands work to the main thread and waits for it while the main thread waits for the run.
TEST(StartupRun, TheMainThreadsWaitRunsWhatTheRunHandsIt) {
    ASSERT_TRUE(foundation::isMainThread());
    std::atomic<int> handed{0};
    StartupRun run(
        "de la prueba",
        [&handed] {
            for (int i = 0; i < 3; ++i) foundation::mainSync([&handed] { ++handed; });
        },
        [] { return false; });
    ASSERT_TRUE(run.start());
    EXPECT_TRUE(run.wait(30s));
    EXPECT_EQ(handed.load(), 3);
}

}  // namespace
