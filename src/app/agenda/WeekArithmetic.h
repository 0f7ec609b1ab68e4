#pragma once
// The agenda's weeks: Monday to Friday shown, Saturday the last day. A Sunday belongs to the week that ends
// on it, for the first day, the last day and the week number alike, so one step always moves one week.
#include "mobile/values/Date.h"

#include <QString>
#include <QStringList>

#include <optional>

class WeekArithmetic {
public:
    WeekArithmetic() = delete;

    static mobile::Date addDays(const mobile::Date& d, int days);
    // The Monday of the date's week.
    static mobile::Date getFirstDayFromDate(const mobile::Date& d);
    // The Saturday five days after that Monday.
    static mobile::Date getLastDayFromDate(const mobile::Date& d);
    // ISO week number (week 1 holds the year's first Thursday).
    static int getCurrentWeekFromDate(const mobile::Date& d);
    // The Monday of the week numbered `week` whose Saturday lies in `year`, so that the number and year of a
    // week's last day lead back to it across year ends. When two weeks of the year carry the number (week 52
    // ending on 1 January and the one ending in December), the year's own one; the agenda itself steps from
    // its last day (getFirstDayFromDate), which names one week.
    static mobile::Date getFirstDayOfWeekNumber(int week, int year);
    static int getNumDaysOfMonth(const mobile::Date& d);
    // Weeks of the week-numbering year that holds the date.
    static int calcularNumeroSemanasEnFecha(const mobile::Date& d);
    static std::optional<QString> getMonthString(int month);
    static std::optional<QString> getDayString(int day);

    // "Semana 12 (Mar 18 - Mar 22, 2019)": the year is that of the Friday.
    static QString title(const mobile::Date& monday, int week);
    // "Lun 18" to "Vie 22", across a month's end.
    static QStringList dayLabels(const mobile::Date& monday);
};
