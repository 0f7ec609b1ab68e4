/*
 * Tests a clock moved by hand and one that runs in real time through the same calls: schedule a
 * callback at an instant, cancel it by the returned handle. The virtual clock's tests compare
 * exact instants, while the system clock's tests really wait, so they poll an atomic for a bounded
 * time and allow margins.
 */
#include "mobile/core/PersistenceError.h"
#include "mobile/core/SystemClock.h"
#include "mobile/core/VirtualClock.h"
#include "mobile/values/DateTime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using namespace std::chrono_literals;

namespace {
namespace FILE_LOCAL {

mobile::SystemTime t0() { return mobile::fromSecondsSinceEpoch(1'700'000'000); }

TEST(VirtualClock, RunsDueTimersInTimeOrderOnlyWhenAdvanced) {
    mobile::VirtualClock clock(t0());
    std::vector<int> fired;
    // Scheduled latest first, so the expected 20, 120 can only come from due times, not from
    // insertion order.
    clock.schedule(t0() + 120s, [&] { fired.push_back(120); });
    clock.schedule(t0() + 20s, [&] { fired.push_back(20); });
    auto cancelled = clock.schedule(t0() + 60s, [&] { fired.push_back(60); });
    clock.cancel(cancelled);

    clock.advance(19s);
    EXPECT_TRUE(fired.empty());
    // 19 s + 101 s = 120 s: a timer due exactly at the instant reached runs too.
    clock.advance(101s);
    EXPECT_EQ(fired, (std::vector<int>{20, 120}));
    EXPECT_EQ(clock.now(), t0() + 120s);
}

TEST(VirtualClock, CallbackSeesItsOwnDueTimeAndMayReschedule) {
    mobile::VirtualClock clock(t0());
    std::vector<mobile::SystemTime> seen;
    std::function<void()> tick = [&] {
        seen.push_back(clock.now());
        // The size is read after the push, so runs fall at +5, +10 and +15 s and the third
        // schedules nothing.
        if (seen.size() < 3) clock.schedule(clock.now() + 5s, tick);
    };
    clock.schedule(t0() + 5s, tick);
    // One sleep must also run the timers that callbacks add during it, then still end at the full
    // hour.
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

// A clock started on a chosen local instant reads that day and runs on from it, and its timers wait their real
// lengths: a timer due a second after the shifted "now" must not fire at once nor wait for the real date.
TEST(SystemClock, StartedOnASettingLivesOnThatDayAndKeepsItsTimers) {
    // The first two start one second before a boundary: the end of a leap day, and 02:00 on the
    // Sunday when much of Europe moves its clocks forward.
    for (const char* start : {"2028-02-29 23:59:59", "2027-03-28 01:59:59", "2026-12-28 09:00:00"}) {
        SCOPED_TRACE(start);
        mobile::SystemClock clock(start);
        const auto expected = mobile::DateTime::fromText(start).toSystemTime();
        EXPECT_LT(std::chrono::abs(clock.now() - expected), 2s);
        std::atomic<bool> ran{false};
        const auto armed = std::chrono::steady_clock::now();
        clock.schedule(clock.now() + 200ms, [&] { ran = true; });
        for (int i = 0; i < 400 && !ran; ++i) std::this_thread::sleep_for(5ms);
        EXPECT_TRUE(ran);
        // Measured on the steady clock, which the chosen start does not shift; 150 ms leaves a
        // margin below the timer's 200 ms.
        EXPECT_GE(std::chrono::steady_clock::now() - armed, 150ms);
    }
    EXPECT_THROW(mobile::SystemClock("next monday"), mobile::PersistenceError);
}

}  // namespace FILE_LOCAL
}  // namespace
