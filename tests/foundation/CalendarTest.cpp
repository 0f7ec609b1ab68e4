/*
 * Checks calendar arithmetic by comparing fixed UTC instants with the fields, ranges and sums that
 * a zone-bound calendar gives for them. Instants go in and come out as UTC, while days, weeks and
 * months are cut by the zone's wall clock, so in a Madrid winter a day starts at 23:00 UTC of the
 * day before. Week numbering comes from two constructor arguments, the first weekday and the days
 * week 1 needs. The last test replaces the process clock and must put it back.
 */
#include "foundation/Calendar.h"
#include "foundation/Dates.h"

#include "mobile/core/VirtualClock.h"

#include "foundation/FoundationTestSupport.h"

#include <gtest/gtest.h>
#include <QTimeZone>

namespace {

using namespace testsupport;

using foundation::Calendar;
using foundation::CalendarUnit;
using foundation::DateComponents;

// One day with the week number and week year expected under two rules: ISO weeks, and weeks that
// start on Sunday where one day of January is enough for week 1.
struct WeekCase {
    QDate day;
    int isoWeek, isoYear;
    int sundayWeek, sundayYear;
};

class CalendarWeekTest : public ::testing::TestWithParam<WeekCase> {};

// Noon UTC is 13:00 in Madrid on these winter dates, so the zone can't move the day. 31 December
// 2026 shows both rules: its ISO week runs from 28 December to 3 January with four days in 2026,
// so it is week 53 of 2026, while the Sunday week from 27 December holds 1 January and is week 1
// of 2027.
TEST_P(CalendarWeekTest, NumbersWeeksAcrossTheYearBoundary) {
    const WeekCase& c = GetParam();
    const QDateTime noon(c.day, QTime(12, 0), QTimeZone::utc());
    const DateComponents iso = Calendar::iso8601(kMadrid).components(noon);
    EXPECT_EQ(iso.weekOfYear, c.isoWeek);
    EXPECT_EQ(iso.yearForWeekOfYear, c.isoYear);

    const DateComponents sunday = Calendar(kMadrid, 1, 1).components(noon);
    EXPECT_EQ(sunday.weekOfYear, c.sundayWeek);
    EXPECT_EQ(sunday.yearForWeekOfYear, c.sundayYear);
}

INSTANTIATE_TEST_SUITE_P(YearEnds, CalendarWeekTest,
                         ::testing::Values(WeekCase{QDate(2025, 12, 28), 52, 2025, 1, 2026},  // Sunday
                                           WeekCase{QDate(2025, 12, 29), 1, 2026, 1, 2026},   // Monday
                                           WeekCase{QDate(2026, 1, 1), 1, 2026, 1, 2026},     // Thursday
                                           WeekCase{QDate(2026, 1, 4), 1, 2026, 2, 2026},     // Sunday
                                           WeekCase{QDate(2026, 12, 31), 53, 2026, 1, 2027},  // Thursday
                                           WeekCase{QDate(2027, 1, 3), 53, 2026, 2, 2027},    // Sunday
                                           WeekCase{QDate(2027, 1, 4), 1, 2027, 2, 2027}));   // Monday

// One instant falls on two days: 23:05:07 UTC is 00:05:07 on the 4th in Madrid (UTC+1) and
// 18:05:07 on the 3rd in New York (UTC-5).
TEST(Calendar, GivesTheComponentsOfADateInItsZone) {
    const QDateTime date = utc(2026, 12, 3, 23, 5, 7);
    const DateComponents madrid = Calendar(kMadrid).components(date);
    EXPECT_EQ(madrid.year, 2026);
    EXPECT_EQ(madrid.month, 12);
    EXPECT_EQ(madrid.day, 4);
    EXPECT_EQ(madrid.hour, 0);
    EXPECT_EQ(madrid.minute, 5);
    EXPECT_EQ(madrid.second, 7);
    EXPECT_EQ(madrid.weekday, 6);  // Friday, counting from Sunday = 1

    const DateComponents newYork = Calendar(QStringLiteral("America/New_York")).components(date);
    EXPECT_EQ(newYork.day, 3);
    EXPECT_EQ(newYork.hour, 18);
    EXPECT_EQ(newYork.weekday, 5);
}

TEST(Calendar, BuildsDatesFromComponentsAndIsoWeeks) {
    const Calendar calendar = Calendar::iso8601(kMadrid);
    DateComponents day;
    day.year = 2026;
    day.month = 12;
    day.day = 3;
    day.hour = 10;
    // Fields left unset count as zero here, so 10:00 in Madrid becomes 09:00 UTC.
    EXPECT_EQ(calendar.dateFromComponents(day), utc(2026, 12, 3, 9));

    DateComponents rolled;  // day 0: the last day of the month before
    rolled.year = 2026;
    rolled.month = 3;
    rolled.day = 0;
    EXPECT_EQ(calendar.dateFromComponents(rolled), utc(2026, 2, 27, 23));

    // With no weekday given, a week yields its first day at midnight.
    DateComponents week;
    week.yearForWeekOfYear = 2026;
    week.weekOfYear = 53;
    EXPECT_EQ(calendar.dateFromComponents(week), utc(2026, 12, 27, 23));  // Monday 28 December, 00:00 Madrid

    // With no field set there is nothing to build from, so the result is empty and not some
    // default date.
    EXPECT_FALSE(calendar.dateFromComponents(DateComponents{}).has_value());
}

// The day is clamped to the target month, not carried into the next one: 31 January plus a month
// is 28 February, or the 29th in leap year 2024. The hour kept is the one in Madrid, so 12:00 CEST
// (10:00 UTC) in March becomes 12:00 CET (11:00 UTC) in February.
TEST(Calendar, AddingMonthsKeepsTheLastDayOfAShortMonth) {
    const Calendar calendar(kMadrid);
    EXPECT_EQ(calendar.dateByAddingMonths(1, utc(2026, 1, 31, 11)), utc(2026, 2, 28, 11));
    EXPECT_EQ(calendar.dateByAddingMonths(1, utc(2024, 1, 31, 11)), utc(2024, 2, 29, 11));
    EXPECT_EQ(calendar.dateByAddingMonths(-1, utc(2026, 3, 31, 10)), utc(2026, 2, 28, 11));  // CEST -> CET
    EXPECT_EQ(calendar.dateByAddingWeeks(1, utc(2026, 12, 28, 11)), utc(2027, 1, 4, 11));
}

TEST(Calendar, DaysAcrossADaylightSavingChangeKeepTheWallClockTime) {
    const Calendar calendar(kMadrid);
    const QDateTime saturdayNoon = utc(2026, 3, 28, 11);  // 12:00 CET
    const QDateTime sundayNoon = calendar.dateByAddingDays(1, saturdayNoon);
    EXPECT_EQ(sundayNoon, utc(2026, 3, 29, 10));  // 12:00 CEST, 23 hours later
    EXPECT_EQ(calendar.components(sundayNoon).hour, 12);

    // Hours are elapsed time, unlike days: 24 hours after 12:00 CET is 11:00 UTC on the 29th,
    // which reads 13:00 CEST.
    DateComponents hours;
    hours.hour = 24;
    EXPECT_EQ(calendar.components(calendar.dateByAddingComponents(hours, saturdayNoon)).hour, 13);

    const auto shortDay = calendar.rangeOfUnit(CalendarUnit::Day, sundayNoon);
    EXPECT_EQ(shortDay.start, utc(2026, 3, 28, 23));
    EXPECT_EQ(shortDay.start.secsTo(shortDay.end), 23 * 3600);
    const auto longDay = calendar.rangeOfUnit(CalendarUnit::Day, utc(2026, 10, 25, 12));
    EXPECT_EQ(longDay.start.secsTo(longDay.end), 25 * 3600);

    // The two midnights lie 47 hours apart, so dividing the seconds by 24 hours would give 1. Days
    // must be counted on the calendar.
    EXPECT_EQ(calendar.difference(CalendarUnit::Day, calendar.startOfDayForDate(saturdayNoon),
                                  calendar.startOfDayForDate(utc(2026, 3, 30, 12))),
              2);
}

TEST(Calendar, WeekAndMonthRangesFollowTheFirstWeekday) {
    const QDateTime thursday = utc(2026, 12, 3, 12);
    // The end of a range is the instant the next one starts, here Monday 7 December at 00:00 in
    // Madrid.
    const auto mondayWeek = Calendar(kMadrid, 2, 4).rangeOfUnit(CalendarUnit::WeekOfYear, thursday);
    EXPECT_EQ(mondayWeek.start, utc(2026, 11, 29, 23));  // Monday 30 November, 00:00 Madrid
    EXPECT_EQ(mondayWeek.end, utc(2026, 12, 6, 23));
    const auto sundayWeek = Calendar(kMadrid, 1, 1).rangeOfUnit(CalendarUnit::WeekOfYear, thursday);
    EXPECT_EQ(sundayWeek.start, utc(2026, 11, 28, 23));
    EXPECT_TRUE(sundayWeek.contains(thursday));

    const auto sundayItself = Calendar(kMadrid, 2, 4).rangeOfUnit(CalendarUnit::WeekOfYear, utc(2026, 12, 6, 22));
    EXPECT_EQ(sundayItself.start, utc(2026, 11, 29, 23));  // Sunday ends a Monday-first week

    const auto month = Calendar(kMadrid).rangeOfUnit(CalendarUnit::Month, thursday);
    EXPECT_EQ(month.start, utc(2026, 11, 30, 23));
    EXPECT_EQ(month.end, utc(2026, 12, 31, 23));
}

// The clock is set to 22:30 UTC, which is 23:30 on the 3rd in Madrid, half an hour before the
// local day changes.
TEST(Calendar, TodayComesFromTheProcessClock) {
    auto previous = mobile::Clock::currentShared();
    mobile::Clock::setCurrent(std::make_shared<mobile::VirtualClock>(foundation::toSystemTime(utc(2026, 12, 3, 22, 30))));
    const Calendar calendar(kMadrid);
    EXPECT_EQ(foundation::currentDate(), utc(2026, 12, 3, 22, 30));
    EXPECT_TRUE(calendar.isDateInToday(utc(2026, 12, 3, 8)));
    EXPECT_FALSE(calendar.isDateInToday(utc(2026, 12, 3, 23, 30)));  // already the 4th in Madrid
    // The clock is shared by the whole process, so later tests would stay on the virtual one
    // without this. The checks above are EXPECTs, which go on after a failure and still reach this
    // line.
    mobile::Clock::setCurrent(previous);
}

}  // namespace
