// Week rules, calendar fields and display texts of the date helpers, with the clock fixed.
#include "app/common/NSDateHelper.h"
#include "foundation/DateFormatter.h"
#include "foundation/Dates.h"
#include "mobile/core/VirtualClock.h"

#include <gtest/gtest.h>
#include <QTimeZone>

namespace {

// Zone of the dates that at() builds. pattern() spells the same zone out in its own text, so the
// two must change together or the expected hours drift apart.
const QTimeZone kMadrid("Europe/Madrid");

// A time left out means noon, well away from the day's edges; a case about midnight has to pass 0,
// 0 itself.
QDateTime at(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), kMadrid);
}

// Builds the expected text with the formatter, so a test that uses it checks which pattern was
// picked and not how the day or month is spelled.
QString pattern(const QDateTime& date, const QString& p) {
    return foundation::DateFormatter(p, QString(), QStringLiteral("Europe/Madrid")).stringFromDate(date);
}

// Pins the clock to one known moment before each test and takes the pinned clock away afterwards;
// without that, the fixed time would stay set for whatever runs next.
class DateHelpers : public ::testing::Test {
protected:
    void SetUp() override { fixNow(at(2024, 3, 14, 15, 30)); }  // a Thursday
    void TearDown() override { mobile::Clock::setCurrent(nullptr); }
    // May be called again inside a test to move "now"; the new clock replaces the one from
    // SetUp().
    void fixNow(const QDateTime& now) {
        mobile::Clock::setCurrent(std::make_shared<mobile::VirtualClock>(foundation::toSystemTime(now)));
    }
};

// The expected numbers equal the Sundays from 1 January up to and including the Sunday that closes
// the week. For 30 December 2017 that Sunday is the 31st, the 53rd of its year; for the 31st
// itself it is 7 January 2018, which makes 54.
TEST_F(DateHelpers, WeekOfYearCountsSundaysBackFromTheEndOfTheWeek) {
    struct Case {
        QDateTime date;
        int week;
        const char* why;
    };
    const Case cases[] = {
        {at(2018, 1, 1), 1, "1 January on a Monday"},
        {at(2018, 1, 6), 1, "the Saturday of week 1"},
        {at(2018, 1, 7), 2, "the first Sunday of a year that began on a Monday"},
        {at(2017, 1, 1), 2, "1 January on a Sunday: the count starts at 2"},
        {at(2017, 1, 7), 2, "the rest of that first week"},
        {at(2017, 12, 30), 53, "the Saturday before the last Sunday"},
        {at(2017, 12, 31, 23, 59), 54, "31 December of a common year that began on a Sunday"},
        {at(2016, 12, 31), 53, "a leap year that began on a Friday"},
        {at(2024, 3, 14), 11, "a Thursday in March"},
    };
    for (const auto& c : cases) EXPECT_EQ(NSDateHelper(c.date).getWeekOfYear(), c.week) << c.why;
}

// Rows of a calendar page whose weeks start on Sunday. March 2024 begins on a Friday, so 5 blank
// days and 31 days make 36 cells, which need 6 rows; February 2015 begins on a Sunday and its 28
// days fill exactly 4.
TEST_F(DateHelpers, WeeksOfTheMonthAreTheRowsItFills) {
    struct Case {
        QDateTime date;
        int rows;
    };
    const Case cases[] = {
        {at(2015, 2, 10), 4}, {at(2015, 8, 20), 6}, {at(2024, 3, 1), 6}, {at(2017, 1, 15), 5}, {at(2024, 2, 29), 5}};
    for (const auto& c : cases)
        EXPECT_EQ(NSDateHelper(c.date).getWeekNumOfMonth(), c.rows) << c.date.toString(Qt::ISODate).toStdString();
}

TEST_F(DateHelpers, WeeksRunSundayToSaturday) {
    EXPECT_EQ(NSDateHelper(at(2024, 3, 10)).weekday(), 1u);  // Sunday
    EXPECT_EQ(NSDateHelper(at(2024, 3, 16)).weekday(), 7u);  // Saturday
    // The end of the week is the Sunday after it, at the same time of day; a date that is already
    // a Sunday moves on seven days instead of staying put.
    EXPECT_EQ(NSDateHelper(at(2024, 3, 10, 9, 15)).endOfWeek(), at(2024, 3, 17, 9, 15));
    EXPECT_EQ(NSDateHelper(at(2024, 3, 16, 9, 15)).endOfWeek(), at(2024, 3, 17, 9, 15));
    // Unlike the end of the week, its beginning drops the time and falls on midnight.
    EXPECT_EQ(NSDateHelper(at(2024, 3, 14, 9, 15)).beginningOfWeeky(), at(2024, 3, 10, 0, 0));
    EXPECT_EQ(NSDateHelper(at(2024, 3, 10, 0, 0)).searchFirstDayOfWeek(), at(2024, 3, 10, 0, 0));
    // Across the change to summer time (31 March 2024) the wall-clock time is kept.
    EXPECT_EQ(NSDateHelper(at(2024, 3, 28, 9, 15)).endOfWeek(), at(2024, 3, 31, 9, 15));
}

// The helper's own date plays no part: 2001 goes in and a Monday of March 2024 comes out, taken
// from the clock.
TEST_F(DateHelpers, FirstDayOfTheRunningWeekIsMondayFromNow) {
    const QDateTime anyDate = at(2001, 5, 5);
    EXPECT_EQ(NSDateHelper(anyDate).getFirstDayOfWeek(), at(2024, 3, 11, 0, 0));
    // Sunday opens its week here, so the Monday of that week is still to come: the 18th, not the
    // 11th.
    fixNow(at(2024, 3, 17, 20, 0));  // a Sunday: the next day
    EXPECT_EQ(NSDateHelper(anyDate).getFirstDayOfWeek(), at(2024, 3, 18, 0, 0));
}

TEST_F(DateHelpers, MonthsKeepTheTimeOfDay) {
    EXPECT_EQ(NSDateHelper(at(2024, 2, 17, 8, 45)).beginningOfMonth(), at(2024, 2, 1, 8, 45));
    EXPECT_EQ(NSDateHelper(at(2024, 2, 17, 8, 45)).endOfMonth(), at(2024, 2, 29, 8, 45));
    EXPECT_EQ(NSDateHelper(at(2023, 2, 17, 8, 45)).endOfMonth(), at(2023, 2, 28, 8, 45));
    // February has no 31st, so the day is cut to the last one of the month, the 29th in a leap
    // year.
    EXPECT_EQ(NSDateHelper(at(2024, 1, 31, 8, 45)).dateafterMonth(1), at(2024, 2, 29, 8, 45));
    EXPECT_EQ(NSDateHelper(at(2024, 1, 31, 8, 45)).dateAfterDay(-31), at(2023, 12, 31, 8, 45));
}

TEST_F(DateHelpers, FieldsAndFixedFormats) {
    const NSDateHelper d(at(2024, 1, 5, 7, 9, 3));
    EXPECT_EQ(d.getFormatYearMonthDay(), "20240105");
    EXPECT_EQ(d.getDay(), 5u);
    EXPECT_EQ(d.getMonth(), 1u);
    EXPECT_EQ(d.getYear(), 2024u);
    EXPECT_EQ(d.getHour(), 7);
    EXPECT_EQ(d.getMinute(), 9);
    // With an argument, the hour comes from that date and not from the helper's own.
    EXPECT_EQ(d.getHour(at(2020, 1, 1, 23, 1)), 23);
    EXPECT_EQ(d.string(), "2024-01-05 07:09:03");
    EXPECT_EQ(NSDateHelper::dateFromString(QStringLiteral("2024-01-05 07:09:03")), at(2024, 1, 5, 7, 9, 3));
    EXPECT_EQ(NSDateHelper::dateFromString(QStringLiteral("05/01/2024"), QStringLiteral("dd/MM/yyyy")), at(2024, 1, 5, 0, 0));
    EXPECT_EQ(NSDateHelper::dateFromString(QStringLiteral("2024-01-05")), std::nullopt);
    EXPECT_EQ(NSDateHelper::dateFromString(QStringLiteral("31/02/2024"), QStringLiteral("dd/MM/yyyy")), std::nullopt);
    EXPECT_EQ(NSDateHelper::dbFormatString(), "yyyy-MM-dd HH:mm:ss");
}

TEST_F(DateHelpers, RelativeTexts) {
    struct Case {
        QDateTime date;
        const char* text;
    };
    // Days are counted between midnights: 23:59 on the 13th is "Yesterday" though less than 16
    // hours have passed, and 18:00 on the 12th is already 2 days ago.
    const Case cases[] = {
        {at(2024, 3, 14, 0, 1), "Today"},     {at(2024, 3, 14, 15, 29), "Today"},     {at(2024, 3, 13, 23, 59), "Yesterday"},
        {at(2024, 3, 13, 0, 0), "Yesterday"}, {at(2024, 3, 12, 18, 0), "2 days ago"}, {at(2024, 2, 14, 15, 30), "29 days ago"},
    };
    for (const auto& c : cases) EXPECT_EQ(NSDateHelper(c.date).stringDaysAgo(), c.text) << c.text;
    // Counted in whole days from the date itself.
    EXPECT_EQ(NSDateHelper(at(2024, 3, 13, 23, 59)).stringDaysAgoAgainstMidnight(false), "Today");
    // From 15:00 on the 13th to 15:30 on the 14th is 24 and a half hours, one whole day.
    EXPECT_EQ(NSDateHelper(at(2024, 3, 13, 15, 0)).daysAgo(), 1u);
}

TEST_F(DateHelpers, DisplayTextPicksThePatternByAge) {
    struct Case {
        QDateTime date;
        const char* plain;
        const char* prefixed;
    };
    // The cases sit on both sides of each limit, with now at 15:30 on 14 March: today's midnight,
    // the same minute seven days earlier, and the start of the year.
    const Case cases[] = {
        {at(2024, 3, 14, 10, 5), "h:mm a", "'at' h:mm a"},  // earlier today
        {at(2024, 3, 20, 9, 0), "h:mm a", "'at' h:mm a"},   // in the future
        {at(2024, 3, 14, 0, 0), "EEEE", "'on' EEEE"},       // exactly midnight is not later than it
        {at(2024, 3, 7, 15, 31), "EEEE", "'on' EEEE"},      // within the last seven days
        {at(2024, 3, 7, 15, 30), "MMM d", "'on' MMM d"},    // exactly seven days back
        {at(2024, 1, 2, 10, 0), "MMM d", "'on' MMM d"},    {at(2023, 12, 30, 10, 0), "MMM d, yyyy", "'on' MMM d, yyyy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NSDateHelper::stringForDisplayFromDate(c.date), pattern(c.date, QString::fromUtf8(c.plain))) << c.plain;
        EXPECT_EQ(NSDateHelper::stringForDisplayFromDate(c.date, true), pattern(c.date, QString::fromUtf8(c.prefixed)))
            << c.prefixed;
    }
    // Day names come out in Spanish, while the prefix is fixed English text quoted inside the
    // pattern.
    EXPECT_EQ(NSDateHelper::stringForDisplayFromDate(at(2024, 3, 14, 0, 0)), "jueves");
    EXPECT_TRUE(NSDateHelper::stringForDisplayFromDate(at(2024, 3, 13, 9, 0), true).startsWith("on "));
}

}  // namespace
