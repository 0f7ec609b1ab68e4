/*
 * Converts between wall-clock dates and times and positions on the planner grid. Dates become
 * serial day counts for arithmetic, so month and year ends need no case of their own, and times
 * become seconds of the day. The heights build on one another: durationSeconds feeds
 * durationHeight, which blockHeight completes with a fallback. In the other direction timeAt and
 * dayIndexAt read a point, and snap joins the two.
 */
#include "app/agenda/PlannerGeometry.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace PlannerGeometry {
namespace {

std::chrono::sys_days daysOf(const mobile::Date& d) {
    return std::chrono::sys_days{std::chrono::year{d.year()} / std::chrono::month{static_cast<unsigned>(d.month())} /
                                 std::chrono::day{static_cast<unsigned>(d.day())}};
}

mobile::Date dateOf(std::chrono::sys_days days) {
    const std::chrono::year_month_day ymd{days};
    return mobile::Date(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                        static_cast<int>(static_cast<unsigned>(ymd.day())));
}

long long secondsOfDay(const std::optional<mobile::Time>& t) {
    return t ? t->hour() * 3600LL + t->minute() * 60LL + t->second() : 0;
}

}  // namespace

std::optional<mobile::DateTime> compose(const std::optional<mobile::Date>& date, const std::optional<mobile::Time>& time) {
    if (!date) return std::nullopt;
    return mobile::DateTime(*date, time.value_or(mobile::Time()));
}

std::optional<mobile::DateTime> startOf(const PlannerActivity& a) { return compose(a.dateIni, a.timeIni); }
std::optional<mobile::DateTime> endOf(const PlannerActivity& a) { return compose(a.dateFin, a.timeFin); }

long long secondsBetween(const mobile::DateTime& from, const mobile::DateTime& to) {
    const long long days = (daysOf(to.date()) - daysOf(from.date())).count();
    // The result is signed: from 23:00 to 01:00 the next day it is 86400 + 3600 - 82800 = 7200,
    // and with the two swapped -7200.
    return days * 86400 + secondsOfDay(to.time()) - secondsOfDay(from.time());
}

mobile::DateTime addSeconds(const mobile::DateTime& t, long long seconds) {
    long long total = secondsOfDay(t.time()) + seconds;
    long long days = total / 86400;
    total %= 86400;
    // Division truncates towards zero, so a negative total has to borrow a day: 00:10 less 1200
    // seconds leaves -600, which becomes 85800 on the day before, 23:50.
    if (total < 0) {
        total += 86400;
        --days;
    }
    return mobile::DateTime(
        dateOf(daysOf(t.date()) + std::chrono::days{days}),
        mobile::Time(static_cast<int>(total / 3600), static_cast<int>(total % 3600 / 60), static_cast<int>(total % 60)));
}

double durationSeconds(const PlannerActivity& a) {
    const auto s = startOf(a);
    const auto e = endOf(a);
    if (s && e && *s == *e) return 0;
    const long long start = secondsOfDay(a.timeIni);
    const long long end = secondsOfDay(a.timeFin);
    // Past the equality test the dates no longer count: 09:00 to 10:00 gives 3600 whatever days
    // they fall on, and equal times on different days give a full 86400.
    return static_cast<double>(start < end ? end - start : (86400 - start) + end);
}

double durationHeight(const PlannerActivity& a, const DefaultDurations& durations) {
    double height = 0;
    if (a.dateIni && a.dateFin) {
        const double minutes = durationSeconds(a) / 60.0;
        if (minutes > 0) height = minutes / 5.0 * kStep;
    }
    if (height == 0) {
        if (const auto it = durations.find(a.type); it != durations.end()) height = it->second / 5.0 * kStep;
    }
    if (height == 0 && a.type == "ZA20") height = kZA20Height;
    return height;
}

double blockHeight(const PlannerActivity& a, const DefaultDurations& durations) {
    const double h = durationHeight(a, durations);
    return h > 0 ? h : kDefaultHeight;
}

double topFor(const mobile::Time& t) { return t.hour() * kHourHeight + t.minute() / 5.0 * kStep; }

mobile::Time timeAt(double y) {
    // Stopping one point short of the end keeps the hour below 24: at 2015 the result is 23:55.
    const double clamped = std::clamp(y, 0.0, kGridHeight - 1);
    const int hour = static_cast<int>(clamped / kHourHeight);
    const int minute = static_cast<int>((clamped - kHourHeight * hour) / kStep) * 5;
    return mobile::Time(hour, std::min(minute, 55), 0);
}

GridPoint snap(const GridPoint& p) {
    const mobile::Time t = timeAt(p.y);
    const double y = static_cast<int>((60 * t.hour() + t.minute()) / 5) * kStep;
    // The row is clamped by timeAt but the column is not: (150, 890) snaps to (140, 889), while a
    // negative x gives a negative column.
    return {dayIndexAt(p.x) * kColumnWidth, y};
}

// Floor puts x = -10 in column -1; a plain cast would truncate it to 0, Monday.
int dayIndexAt(double x) { return static_cast<int>(std::floor(x / kColumnWidth)); }

int weekday(const mobile::Date& d) { return static_cast<int>(std::chrono::weekday{daysOf(d)}.c_encoding()) + 1; }

double columnX(int wd) { return (wd - 2) * kColumnWidth; }

mobile::Date dayOf(const mobile::Date& monday, int dayIndex) { return dateOf(daysOf(monday) + std::chrono::days{dayIndex}); }

}  // namespace PlannerGeometry
