#include "app/agenda/WeekArithmetic.h"

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

using mobile::Date;

struct WeekCase {
    const char* day;
    const char* monday;
    const char* saturday;
    int week;
    bool numberIsUnique = true;  // false: the year of the Saturday has a later week of the same number
};

class WeekOfDateTest : public ::testing::TestWithParam<WeekCase> {};

// Every day, Sunday included, gives the Monday, Saturday and number of one week; the number and the year of
// the Saturday lead back to that Monday, and the next week is seven days on.
TEST_P(WeekOfDateTest, OneRuleForEveryDay) {
    const Date day = Date::fromText(GetParam().day);
    const Date monday = WeekArithmetic::getFirstDayFromDate(day);
    const Date saturday = WeekArithmetic::getLastDayFromDate(day);
    EXPECT_EQ(monday.toString(), GetParam().monday);
    EXPECT_EQ(saturday.toString(), GetParam().saturday);
    EXPECT_EQ(WeekArithmetic::getCurrentWeekFromDate(day), GetParam().week);
    EXPECT_EQ(WeekArithmetic::getCurrentWeekFromDate(saturday), GetParam().week);
    if (GetParam().numberIsUnique) {
        EXPECT_EQ(WeekArithmetic::getFirstDayOfWeekNumber(GetParam().week, saturday.year()), monday);
    }
    const Date next = WeekArithmetic::addDays(WeekArithmetic::getFirstDayFromDate(saturday), 7);
    EXPECT_EQ(WeekArithmetic::getFirstDayFromDate(WeekArithmetic::getLastDayFromDate(next)), next);
    EXPECT_EQ(WeekArithmetic::addDays(next, -7), monday);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WeekOfDateTest,
    ::testing::Values(WeekCase{"2019-03-18", "2019-03-18", "2019-03-23", 12},  // Monday
                      WeekCase{"2019-03-23", "2019-03-18", "2019-03-23", 12},  // Saturday
                      WeekCase{"2019-03-24", "2019-03-18", "2019-03-23", 12},  // Sunday: the week ending on it
                      WeekCase{"2014-12-31", "2014-12-29", "2015-01-03", 1},
                      WeekCase{"2015-01-04", "2014-12-29", "2015-01-03", 1},   // Sunday across the year end
                      WeekCase{"2015-12-31", "2015-12-28", "2016-01-02", 53},  // week 53 whose Saturday is in 2016
                      WeekCase{"2016-01-03", "2015-12-28", "2016-01-02", 53},
                      WeekCase{"2021-12-29", "2021-12-27", "2022-01-01", 52, false},  // week 52 whose Saturday is in 2022
                      WeekCase{"2018-12-31", "2018-12-31", "2019-01-05", 1},
                      WeekCase{"2020-12-31", "2020-12-28", "2021-01-02", 53},
                      WeekCase{"2017-01-30", "2017-01-30", "2017-02-04", 5}));

TEST(WeekArithmeticTest, TitleAndDayLabelsCrossMonthAndYearEnds) {
    EXPECT_EQ(WeekArithmetic::title(Date(2019, 3, 18), 12), "Semana 12 (Mar 18 - Mar 22, 2019)");
    EXPECT_EQ(WeekArithmetic::title(Date(2017, 1, 30), 5), "Semana 5 (Ene 30 - Feb 3, 2017)");
    EXPECT_EQ(WeekArithmetic::title(Date(2014, 12, 29), 1), "Semana 1 (Dic 29 - Ene 2, 2015)");
    EXPECT_EQ(WeekArithmetic::dayLabels(Date(2017, 1, 30)), (QStringList{"Lun 30", "Mar 31", "Mie 1", "Jue 2", "Vie 3"}));
}

TEST(WeekArithmeticTest, MonthsDaysAndWeeksOfTheYear) {
    EXPECT_EQ(WeekArithmetic::getMonthString(1), "Ene");
    EXPECT_EQ(WeekArithmetic::getMonthString(12), "Dic");
    EXPECT_FALSE(WeekArithmetic::getMonthString(0));
    EXPECT_FALSE(WeekArithmetic::getMonthString(13));
    EXPECT_EQ(WeekArithmetic::getDayString(7), "Dom");
    EXPECT_FALSE(WeekArithmetic::getDayString(8));
    EXPECT_EQ(WeekArithmetic::getNumDaysOfMonth(Date(2016, 2, 10)), 29);
    EXPECT_EQ(WeekArithmetic::getNumDaysOfMonth(Date(2017, 2, 10)), 28);
    EXPECT_EQ(WeekArithmetic::calcularNumeroSemanasEnFecha(Date(2015, 6, 1)), 53);
    EXPECT_EQ(WeekArithmetic::calcularNumeroSemanasEnFecha(Date(2016, 1, 2)), 53);  // still 2015's weeks
    EXPECT_EQ(WeekArithmetic::calcularNumeroSemanasEnFecha(Date(2019, 6, 1)), 52);
}

}  // namespace FILE_LOCAL
}  // namespace
