/*
 * Dates are turned into day counts, moved to the Monday of their week and compared with the Monday
 * of ISO week 1, so week numbers come from whole-day subtraction divided by 7. The Monday is the
 * common base: the last day, the title and the labels are offsets from it. The week-numbering year
 * can differ from the calendar year around 1 January, which is why it is worked out apart.
 */
#include "app/agenda/WeekArithmetic.h"

#include "app/agenda/PlannerGeometry.h"

#include <array>
#include <chrono>

namespace {

namespace chr = std::chrono;

chr::sys_days sysDaysOf(const mobile::Date& d) {
    return chr::sys_days{chr::year{d.year()} / chr::month{static_cast<unsigned>(d.month())} /
                         chr::day{static_cast<unsigned>(d.day())}};
}

// Monday of ISO week 1 of an ISO year: the week of 4 January.
chr::sys_days isoWeekOne(int isoYear) {
    const chr::sys_days jan4 = chr::sys_days{chr::year{isoYear} / chr::January / 4};
    // Subtracting weekdays gives 0 to 6 days, never a negative count. 4 January 2019 is a Friday,
    // so 4 days come off and week 1 starts on 31 December 2018.
    return jan4 - (chr::weekday{jan4} - chr::Monday);
}

// The Thursday decides the year of a week. For Friday 1 January 2021 it is 31 December 2020, so
// the result is 2020.
int isoYearOf(const mobile::Date& d) {
    const chr::sys_days thursday = sysDaysOf(d) - (chr::weekday{sysDaysOf(d)} - chr::Monday) + chr::days{3};
    return static_cast<int>(chr::year_month_day{thursday}.year());
}

int isoWeeks(int isoYear) { return static_cast<int>((isoWeekOne(isoYear + 1) - isoWeekOne(isoYear)).count() / 7); }

}  // namespace

mobile::Date WeekArithmetic::addDays(const mobile::Date& d, int n) { return PlannerGeometry::dayOf(d, n); }

mobile::Date WeekArithmetic::getFirstDayFromDate(const mobile::Date& d) {
    // (weekday - Monday) is 6 for a Sunday: the Monday before it.
    return addDays(d, -static_cast<int>((chr::weekday{sysDaysOf(d)} - chr::Monday).count()));
}

mobile::Date WeekArithmetic::getLastDayFromDate(const mobile::Date& d) { return addDays(getFirstDayFromDate(d), 5); }

// For 18 March 2019, 77 days separate its Monday from 31 December 2018: 77 / 7 + 1 = 12.
int WeekArithmetic::getCurrentWeekFromDate(const mobile::Date& d) {
    return static_cast<int>((sysDaysOf(getFirstDayFromDate(d)) - isoWeekOne(isoYearOf(d))).count() / 7) + 1;
}

mobile::Date WeekArithmetic::getFirstDayOfWeekNumber(int week, int yearOfLastDay) {
    // The year's own numbering is tried first. Week 53 with 2021 is skipped there, as 2021 has 52
    // weeks, and found in 2020: Monday 28 December 2020, whose Saturday is 2 January 2021.
    for (const int isoYear : {yearOfLastDay, yearOfLastDay - 1, yearOfLastDay + 1}) {
        if (week < 1 || week > isoWeeks(isoYear)) continue;
        const mobile::Date first = addDays(getFirstDayFromDate(mobile::Date(isoYear, 1, 4)), (week - 1) * 7);
        if (addDays(first, 5).year() == yearOfLastDay) return first;
    }
    // A number no week of the year has: the nearest week of that year.
    const int clamped = week < 1 ? 1 : isoWeeks(yearOfLastDay);
    return addDays(getFirstDayFromDate(mobile::Date(yearOfLastDay, 1, 4)), (clamped - 1) * 7);
}

int WeekArithmetic::getNumDaysOfMonth(const mobile::Date& d) {
    const chr::year_month_day_last last{chr::year{d.year()} / chr::month{static_cast<unsigned>(d.month())} / chr::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

int WeekArithmetic::calcularNumeroSemanasEnFecha(const mobile::Date& d) { return isoWeeks(isoYearOf(d)); }

std::optional<QString> WeekArithmetic::getMonthString(int m) {
    static const std::array<const char*, 12> kMonths{"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                                     "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
    if (m < 1 || m > 12) return std::nullopt;
    return QString::fromUtf8(kMonths[static_cast<std::size_t>(m - 1)]);
}

std::optional<QString> WeekArithmetic::getDayString(int d) {
    static const std::array<const char*, 7> kDays{"Lun", "Mar", "Mie", "Jue", "Vie", "Sab", "Dom"};
    if (d < 1 || d > 7) return std::nullopt;
    return QString::fromUtf8(kDays[static_cast<std::size_t>(d - 1)]);
}

// The argument must be a Monday, since the Friday is simply four days on. Monday 30 December 2019
// with week 1 gives "Semana 1 (Dic 30 - Ene 3, 2020)".
QString WeekArithmetic::title(const mobile::Date& monday, int week) {
    const mobile::Date friday = addDays(monday, 4);
    return QStringLiteral("Semana %1 (%2 %3 - %4 %5, %6)")
        .arg(week)
        .arg(getMonthString(monday.month()).value_or(QString()))
        .arg(monday.day())
        .arg(getMonthString(friday.month()).value_or(QString()))
        .arg(friday.day())
        .arg(friday.year());
}

QStringList WeekArithmetic::dayLabels(const mobile::Date& monday) {
    QStringList labels;
    // The day name comes from the position and the number from the date, so they agree only when
    // counting starts on a Monday.
    for (int d = 0; d < 5; ++d)
        labels << QStringLiteral("%1 %2").arg(getDayString(d + 1).value_or(QString())).arg(addDays(monday, d).day());
    return labels;
}
