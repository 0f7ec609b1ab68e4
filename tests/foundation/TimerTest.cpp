/*
 * Checks one-shot, repeating and single-shot timers by moving a virtual clock instead of waiting.
 * The fixture installs that clock as the current one, tests create timers and call advance, and
 * callbacks record what fired and when. Moving the clock on the main thread fires inline; moving
 * it elsewhere queues the callback until the main loop turns. The last test uses real time.
 */
#include "foundation/Timer.h"

#include "foundation/FoundationTestSupport.h"
#include "mobile/core/VirtualClock.h"

#include <gtest/gtest.h>
#include <QThread>

#include <thread>

namespace {

using namespace testsupport;

using namespace std::chrono_literals;
using foundation::Timer;

// Installs a virtual clock for the test and puts the previous clock back afterwards.
class TimerTest : public ::testing::Test {
protected:
    // The previous clock is fetched before the virtual one replaces it, since TearDown needs it to
    // leave later tests unaffected.
    void SetUp() override {
        previous_ = mobile::Clock::currentShared();
        clock_ = std::make_shared<mobile::VirtualClock>(mobile::fromSecondsSinceEpoch(1'790'000'000));
        mobile::Clock::setCurrent(clock_);
    }
    void TearDown() override { mobile::Clock::setCurrent(previous_); }

    std::shared_ptr<mobile::VirtualClock> clock_;

private:
    std::shared_ptr<mobile::Clock> previous_;
};

TEST_F(TimerTest, AOneShotTimerFiresOnceWhenVirtualTimeReachesIt) {
    int fired = 0;
    auto timer = Timer::scheduledTimer(120s, false, nullptr, [&] { ++fired; });
    EXPECT_EQ(timer->fireDate(), clock_->now() + 120s);
    clock_->advance(119s);
    EXPECT_EQ(fired, 0);
    clock_->advance(1s);
    EXPECT_EQ(fired, 1);  // inline: the clock moved on the main thread
    clock_->advance(1h);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isValid());
}

// A single jump of 100 s covers the firings at 20, 40, 60, 80 and 100 s, so five are expected, and
// the last callback reads start + 100 s. After invalidation the clock must hold no pending timer.
TEST_F(TimerTest, ARepeatingTimerFiresOncePerIntervalUntilInvalidated) {
    int fired = 0;
    std::vector<mobile::SystemTime> seen;
    auto timer = Timer::scheduledTimer(20s, true, nullptr, [&] {
        ++fired;
        seen.push_back(clock_->now());
    });
    const auto start = clock_->now();
    clock_->advance(100s);
    EXPECT_EQ(fired, 5);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.back(), start + 100s);
    timer->invalidate();
    clock_->advance(100s);
    EXPECT_EQ(fired, 5);
    EXPECT_EQ(clock_->pendingTimers(), 0u);
}

// The weights 1, 100 and 1000 make a wrong total show which timer fired. The first two lose their
// owner; the third loses its handle.
TEST_F(TimerTest, ATimerWhoseOwnerOrHandleIsGoneNeverFires) {
    int fired = 0;
    auto owner = std::make_unique<QObject>();
    auto owned = Timer::scheduledTimer(10s, true, owner.get(), [&] { ++fired; });
    Timer::singleShot(10s, owner.get(), [&] { fired += 100; });
    auto dropped = Timer::scheduledTimer(10s, false, nullptr, [&] { fired += 1000; });
    dropped.reset();
    owner.reset();
    clock_->advance(1min);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(owned->isValid());
}

// No handle is kept and there is no owner, so the pending shot has to stay alive by itself until
// it fires.
TEST_F(TimerTest, ASingleShotNobodyKeepsStillFires) {
    int fired = 0;
    Timer::singleShot(60s, nullptr, [&] { ++fired; });
    clock_->advance(60s);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, ACallbackMayEndItsOwnTimer) {
    int fired = 0;
    // Declared before it is assigned so that the callback can reach it by reference. One minute
    // would allow twelve firings at 5 s each; the third one stops the series.
    std::unique_ptr<Timer> timer;
    timer = Timer::scheduledTimer(5s, true, nullptr, [&] {
        if (++fired == 3) timer->invalidate();
    });
    clock_->advance(1min);
    EXPECT_EQ(fired, 3);
}

TEST_F(TimerTest, TimeMovedOnAnotherThreadDeliversOnTheMainThread) {
    QThread* firedOn = nullptr;
    auto timer = Timer::scheduledTimer(30s, false, nullptr, [&] { firedOn = QThread::currentThread(); });
    // The join guarantees that the time has already moved, yet nothing has fired, because the main
    // thread has not turned its loop.
    std::thread([&] { clock_->advance(30s); }).join();
    EXPECT_EQ(firedOn, nullptr);  // queued for the main thread
    EXPECT_TRUE(spinUntil([&] { return firedOn != nullptr; }));
    EXPECT_EQ(firedOn, QCoreApplication::instance()->thread());
}

// Outside the fixture, so no virtual clock is installed here and the 10 ms really pass while the
// loop is turned.
TEST(TimerOnSystemClock, FiresOnTheMainThreadInRealTime) {
    QThread* firedOn = nullptr;
    auto timer = Timer::scheduledTimer(10ms, false, nullptr, [&] { firedOn = QThread::currentThread(); });
    EXPECT_TRUE(spinUntil([&] { return firedOn != nullptr; }));
    EXPECT_EQ(firedOn, QCoreApplication::instance()->thread());
}

}  // namespace
