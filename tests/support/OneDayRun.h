#pragma once
// A test process lives on one day. Its seeded stores, the stand-in's data and the screens it checks all read "today"
// from the process clock, and a run started shortly before midnight saw that day turn between the seeding and its
// last cases, which then read yesterday's data as stale (a walk's planned visit already past). Such a process starts
// its clock an hour earlier, through the clock's own setting that every program of the process reads: the same day,
// weekday and week, as on a tablet used late that evening.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace testsupport {

// Longer than any test process runs, sanitizers included.
inline constexpr int kLongestTestProcessSeconds = 3600;

// The clock setting that keeps a process started at `now` on its local day to the end; none when it needs none.
inline std::optional<std::string> oneDayClockSetting(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    const int secondsToMidnight = 86400 - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    if (secondsToMidnight > kLongestTestProcessSeconds) return std::nullopt;
    const std::time_t start = now - kLongestTestProcessSeconds;
    localtime_r(&start, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text);
}

// Called first in a test main. A clock already set (a run on a chosen day) stays as it is.
inline void keepTheProcessOnOneDay() {
    const char* chosen = std::getenv("MIRVODA_CLOCK");
    if (chosen && *chosen) return;
    if (const auto setting = oneDayClockSetting(std::time(nullptr))) ::setenv("MIRVODA_CLOCK", setting->c_str(), 1);
}

}  // namespace testsupport
