/*
 * Checks the formatter in both directions: from an instant to Spanish text in a given zone, and
 * from text back to an instant. A table of patterns covers formatting, with instants chosen around
 * the new year and both daylight-saving changes. Parsing reads the text as wall-clock time in the
 * formatter's zone and gives an empty result unless the whole text fits the pattern and names a
 * time that exists.
 */
#include "foundation/DateFormatter.h"

#include "foundation/FoundationTestSupport.h"

#include <gtest/gtest.h>
#include <QTimeZone>

namespace {

using namespace testsupport;

using foundation::DateFormatter;

// The date is a UTC instant, and the expected text is what a clock in the given zone shows at that
// instant.
struct FormatCase {
    const char* pattern;
    QDateTime date;
    const char* zone;
    const char* expected;
};

class DateFormatterFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DateFormatterFormatTest, FormatsWithSpanishNamesInTheGivenZone) {
    const FormatCase& c = GetParam();
    DateFormatter formatter(QString::fromUtf8(c.pattern), QStringLiteral("es_ES"), QString::fromUtf8(c.zone));
    EXPECT_EQ(formatter.stringFromDate(c.date).toStdString(), c.expected);
}

// The two October rows give the same text for instants an hour apart: 00:30 UTC is 02:30 CEST and
// 01:30 UTC is 02:30 CET. Formatted text therefore can't always be turned back into one instant.
INSTANTIATE_TEST_SUITE_P(
    Patterns, DateFormatterFormatTest,
    ::testing::Values(FormatCase{"dd/MM/yyyy HH:mm", utc(2026, 12, 3, 9, 5, 7), "Europe/Madrid", "03/12/2026 10:05"},
                      FormatCase{"MMMM yyyy", utc(2026, 12, 3, 9), "Europe/Madrid", "diciembre 2026"},
                      FormatCase{"EEEE", utc(2026, 12, 3, 9), "Europe/Madrid", "jueves"},
                      FormatCase{"EEEE d 'de' MMMM", utc(2026, 12, 3, 9), "Europe/Madrid", "jueves 3 de diciembre"},
                      FormatCase{"yyyyMM", utc(2026, 12, 3, 9), "Europe/Madrid", "202612"},
                      FormatCase{"yyyy-MM-dd HH:mm:ss", utc(2026, 12, 3, 9, 5, 7), "Europe/Madrid", "2026-12-03 10:05:07"},
                      FormatCase{"HH:mm", utc(2026, 12, 3, 9, 5), "UTC", "09:05"},
                      // New year in Madrid an hour before it is in UTC.
                      FormatCase{"yyyyMM", utc(2026, 12, 31, 23, 30), "Europe/Madrid", "202701"},
                      // Daylight-saving time starts at 01:00 UTC on the last Sunday of March and ends on that of October.
                      FormatCase{"HH:mm", utc(2026, 3, 29, 0, 59), "Europe/Madrid", "01:59"},
                      FormatCase{"HH:mm", utc(2026, 3, 29, 1, 0), "Europe/Madrid", "03:00"},
                      FormatCase{"HH:mm", utc(2026, 10, 25, 0, 30), "Europe/Madrid", "02:30"},
                      FormatCase{"HH:mm", utc(2026, 10, 25, 1, 30), "Europe/Madrid", "02:30"}));

TEST(DateFormatter, NamesEveryWeekdayAndMonthInSpanish) {
    DateFormatter weekday(QStringLiteral("EEEE"), QStringLiteral("es_ES"), kMadrid);
    const char* days[] = {"lunes", "martes", "miércoles", "jueves", "viernes", "sábado", "domingo"};
    for (int i = 0; i < 7; ++i)  // 30 November 2026 is a Monday
        EXPECT_EQ(weekday.stringFromDate(utc(2026, 11, 30, 12).addDays(i)).toStdString(), days[i]);

    DateFormatter month(QStringLiteral("MMMM"), QStringLiteral("es_ES"), kMadrid);
    const char* months[] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                            "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
    // The 15th at noon UTC is far from either end of the month, so the zone offset can't change
    // the name.
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(month.stringFromDate(utc(2026, m, 15, 12)).toStdString(), months[m - 1]);
}

TEST(DateFormatter, ParsesTheWholeTextInItsZone) {
    DateFormatter formatter(QStringLiteral("dd/MM/yyyy HH:mm"), QStringLiteral("es_ES"), kMadrid);
    EXPECT_EQ(formatter.dateFromString(QStringLiteral("03/12/2026 10:05")), utc(2026, 12, 3, 9, 5));
    // The offset is that of the date parsed, not a fixed one: 10:05 is 09:05 UTC in December and
    // 08:05 UTC in July.
    EXPECT_EQ(formatter.dateFromString(QStringLiteral("15/07/2026 10:05")), utc(2026, 7, 15, 8, 5));

    DateFormatter monthYear(QStringLiteral("MMMM yyyy"), QStringLiteral("es_ES"), kMadrid);
    // A pattern without day or time gives the start of the month, 1 December at 00:00 in Madrid.
    EXPECT_EQ(monthYear.dateFromString(QStringLiteral("diciembre 2026")), utc(2026, 11, 30, 23));
}

TEST(DateFormatter, TextThatIsNoDateGivesNothing) {
    DateFormatter formatter(QStringLiteral("dd/MM/yyyy HH:mm"), QStringLiteral("es_ES"), kMadrid);
    // Fields out of range are refused and not rolled over as day 0 is in Calendar. Missing time
    // and trailing text fail too, and so does 02:30 on 29 March 2026, which Madrid's clocks skip
    // when they go from 02:00 to 03:00.
    for (const char* text : {"", "hola", "31/02/2026 10:00", "03/13/2026 10:00", "03/12/2026 24:30", "03/12/2026",
                             "03/12/2026 10:05 y algo más", "29/03/2026 02:30"})
        EXPECT_FALSE(formatter.dateFromString(QString::fromUtf8(text)).has_value()) << text;
}

TEST(DateFormatter, AnUnknownZoneFallsBackToTheDefaultAndAnInvalidDateGivesEmptyText) {
    DateFormatter formatter(QStringLiteral("yyyy"), QStringLiteral("es_ES"), QStringLiteral("Nowhere/Unknown"));
    // The instant tells the fallback apart from UTC, where the year would still be 2026.
    EXPECT_EQ(formatter.stringFromDate(utc(2026, 12, 31, 23, 30)), QStringLiteral("2027"));  // Madrid
    EXPECT_TRUE(formatter.stringFromDate(QDateTime()).isEmpty());
}

}  // namespace
