// A test process's clock stays on the day the process started, for as long as a test process runs.
#include "mobile/core/SystemClock.h"
#include "support/OneDayRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>

namespace {

std::time_t localInstant(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime work out whether summer time applies on that date; the zero
    // left by the initializer would claim standard time and could shift the June case by an hour.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// Packs the local date into one number, so 3 January 2027 gives 20270103 and two instants compare
// equal only on the same date.
int localDay(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

// The limit is tested from both sides: at 23:00:00 exactly 3600 seconds remain, so the clock goes
// back to 22:00:00; at 22:59:59 there are 3601, no setting is made, and the run ends at 23:59:59.
TEST(OneDayRunTest, AProcessReadsTheDayItStartedOnUntilItsLongestRunEnds) {
    struct Case {
        const char* what;
        std::time_t start;
    } const cases[] = {
        {"a Sunday night", localInstant(2027, 1, 3, 23, 59, 30)},
        {"the year's last minutes", localInstant(2026, 12, 31, 23, 30, 0)},
        {"an hour before midnight", localInstant(2027, 1, 3, 23, 0, 0)},
        {"a second more than that", localInstant(2027, 1, 3, 22, 59, 59)},
        {"midnight", localInstant(2027, 1, 4, 0, 0, 0)},
        {"the eve of the clock going forward", localInstant(2027, 3, 27, 23, 45, 0)},
        {"midday", localInstant(2027, 6, 15, 12, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto setting = testsupport::oneDayClockSetting(c.start);
        // What the process's clock reads when it starts: the setting's instant, or the real time.
        const std::time_t first =
            setting ? std::chrono::system_clock::to_time_t(mobile::SystemClock(setting->c_str()).now()) : c.start;
        const std::time_t last = first + testsupport::kLongestTestProcessSeconds;
        // Going back an hour must not land on the day before.
        EXPECT_EQ(localDay(first), localDay(c.start));
        EXPECT_EQ(localDay(last), localDay(c.start));
    }
}

}  // namespace
