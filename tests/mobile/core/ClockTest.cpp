#include "mobile/core/SystemClock.h"
#include "mobile/core/VirtualClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using namespace std::chrono_literals;

namespace {

mobile::SystemTime t0() { return mobile::fromSecondsSinceEpoch(1'700'000'000); }

TEST(VirtualClock, RunsDueTimersInTimeOrderOnlyWhenAdvanced) {
    mobile::VirtualClock clock(t0());
    std::vector<int> fired;
    clock.schedule(t0() + 120s, [&] { fired.push_back(120); });
    clock.schedule(t0() + 20s, [&] { fired.push_back(20); });
    auto cancelled = clock.schedule(t0() + 60s, [&] { fired.push_back(60); });
    clock.cancel(cancelled);

    clock.advance(19s);
    EXPECT_TRUE(fired.empty());
    clock.advance(101s);
    EXPECT_EQ(fired, (std::vector<int>{20, 120}));
    EXPECT_EQ(clock.now(), t0() + 120s);
}

TEST(VirtualClock, CallbackSeesItsOwnDueTimeAndMayReschedule) {
    mobile::VirtualClock clock(t0());
    std::vector<mobile::SystemTime> seen;
    std::function<void()> tick = [&] {
        seen.push_back(clock.now());
        if (seen.size() < 3) clock.schedule(clock.now() + 5s, tick);
    };
    clock.schedule(t0() + 5s, tick);
    clock.sleepFor(1h);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2], t0() + 15s);
    EXPECT_EQ(clock.now(), t0() + 1h);
}

TEST(SystemClock, ScheduledCallbackRunsAndCancelStopsIt) {
    mobile::SystemClock clock;
    std::atomic<int> ran{0};
    clock.schedule(clock.now() + 10ms, [&] { ran++; });
    auto never = clock.schedule(clock.now() + 10s, [&] { ran += 100; });
    clock.cancel(never);
    for (int i = 0; i < 200 && ran.load() == 0; ++i) std::this_thread::sleep_for(5ms);
    EXPECT_EQ(ran.load(), 1);
}

}  // namespace
