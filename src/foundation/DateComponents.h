#pragma once
#include <QDateTime>

#include <optional>

namespace foundation {

// Calendar fields of a date, or the amounts to add to one. Weekdays count 1 Sunday to 7 Saturday.
struct DateComponents {
    std::optional<int> year;
    std::optional<int> month;  // 1 January to 12 December
    std::optional<int> day;
    std::optional<int> hour;
    std::optional<int> minute;
    std::optional<int> second;
    std::optional<int> weekday;
    std::optional<int> weekOfYear;
    std::optional<int> weekOfMonth;
    std::optional<int> yearForWeekOfYear;

    bool operator==(const DateComponents&) const = default;
};

enum class CalendarUnit { Year, Month, WeekOfYear, Day, Hour, Minute, Second };

// A half-open span of time [start, end).
struct DateInterval {
    QDateTime start;
    QDateTime end;
    bool contains(const QDateTime& date) const { return date >= start && date < end; }
};

}  // namespace foundation
