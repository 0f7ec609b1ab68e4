#pragma once
#include "foundation/DateComponents.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Calendar;
U_NAMESPACE_END

namespace foundation {

// The Gregorian calendar in a time zone (default: defaultTimeZoneId()), with a first weekday (1 Sunday to
// 7 Saturday) and a minimum number of days in the first week of a year: Monday and 4 by default, as ISO 8601
// and the Spanish locale count weeks. Safe to share between threads.
class Calendar {
public:
    explicit Calendar(const QString& timeZoneId = {}, int firstWeekday = 2, int minimumDaysInFirstWeek = 4);
    ~Calendar();
    Calendar(const Calendar& other);
    Calendar& operator=(const Calendar& other);

    static Calendar iso8601(const QString& timeZoneId = {}) { return Calendar(timeZoneId, 2, 4); }

    void setFirstWeekday(int weekday);
    void setMinimumDaysInFirstWeek(int days);
    // An unknown zone id is logged and the default zone is used.
    void setTimeZone(const QString& timeZoneId);
    int firstWeekday() const;
    int minimumDaysInFirstWeek() const;
    QString timeZoneId() const;

    DateComponents components(const QDateTime& date) const;
    int component(CalendarUnit unit, const QDateTime& date) const;
    // Fields that are not given take their lowest value (month 1, day 1, 00:00:00). Out-of-range values roll
    // over (day 0 is the last day of the month before). With yearForWeekOfYear and weekOfYear the date is that
    // week's `weekday` (default: the first weekday). Empty when no year is given.
    std::optional<QDateTime> dateFromComponents(const DateComponents& components) const;

    // Adds years, months, weeks (weekOfYear), days, hours, minutes and seconds in that order. A month that is too
    // short keeps its last day (31 January + 1 month = 28 February); adding days keeps the wall-clock time
    // across a change of daylight-saving time.
    QDateTime dateByAddingComponents(const DateComponents& amounts, const QDateTime& date) const;
    QDateTime dateByAddingDays(int days, const QDateTime& date) const;
    QDateTime dateByAddingWeeks(int weeks, const QDateTime& date) const;
    QDateTime dateByAddingMonths(int months, const QDateTime& date) const;

    QDateTime startOfDayForDate(const QDateTime& date) const;
    // The day, week (from the first weekday), month or year that holds the date.
    DateInterval rangeOfUnit(CalendarUnit unit, const QDateTime& date) const;
    // Whole units from one date to another (negative when `to` is earlier); days count calendar days when both
    // dates are at the start of their days.
    int difference(CalendarUnit unit, const QDateTime& from, const QDateTime& to) const;

    bool isDate(const QDateTime& date, const QDateTime& other, CalendarUnit granularity) const;
    // Against "now" of the process clock.
    bool isDateInToday(const QDateTime& date) const;

private:
    std::unique_ptr<icu::Calendar> calendar_;
    mutable std::mutex mutex_;
    QString zone_;
};

}  // namespace foundation
