#pragma once
// Calendar fields, date arithmetic, week rules, fixed formats and relative texts of a date. Each call makes
// its own Gregorian calendar with no locale (weeks run Sunday to Saturday, weekday 1 is Sunday) in the
// device's time zone, or its own formatter in that zone; nothing is kept between calls.
#include "foundation/Calendar.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

class NSDateHelper {
public:
    // The platform's predefined date and time styles.
    enum class DateStyle { None, Short, Medium, Long, Full };

    explicit NSDateHelper(QDateTime date) : date_(std::move(date)) {}
    const QDateTime& date() const { return date_; }

    // Year, month and day run together: "%lu%02lu%02lu".
    QString getFormatYearMonthDay() const;
    // The number of Sunday-to-Saturday rows the month of the date fills.
    std::int32_t getWeekNumOfMonth() const;
    // 1 plus the number of week starts (Sundays) of the date's year counted back from the end of its week.
    std::int32_t getWeekOfYear() const;
    QDateTime dateAfterDay(std::int64_t days) const;
    QDateTime dateafterMonth(std::int32_t months) const;

    std::uint64_t getDay() const;
    std::uint64_t getMonth() const;
    std::uint64_t getYear() const;
    std::int32_t getHour() const;
    std::int32_t getMinute() const;
    // Of the date given; the receiver is not used.
    std::int32_t getHour(const QDateTime& date) const;
    std::int32_t getMinute(const QDateTime& date) const;

    // Whole calendar days from the date to now (meant for past dates).
    std::uint64_t daysAgo() const;
    // Days from the midnight that begins the date's day to now: any time today 0, yesterday 1.
    std::uint64_t daysAgoAgainstMidnight() const;
    QString stringDaysAgo() const;
    QString stringDaysAgoAgainstMidnight(bool flag) const;
    // 1 Sunday to 7 Saturday.
    std::uint64_t weekday() const;

    QString stringWithFormat(const QString& format) const;
    QString string() const;
    QString stringWithDateStyle(DateStyle dateStyle, DateStyle timeStyle) const;

    QDateTime beginningOfWeeky() const;
    QDateTime beginningOfDay() const;
    QDateTime searchFirstDayOfWeek() const;
    // Monday 00:00 of the running week, from now; on a Sunday the next day. The receiver is not used.
    QDateTime getFirstDayOfWeek() const;
    QDateTime beginningOfMonth() const;
    QDateTime endOfMonth() const;
    // Monday to Saturday: the next Sunday; a Sunday: the Sunday seven days later. Time of day kept.
    QDateTime endOfWeek() const;

    static std::optional<QDateTime> dateFromString(const QString& text);
    static std::optional<QDateTime> dateFromString(const QString& text, const QString& format);
    static QString stringFromDate(const QDateTime& date, const QString& format);
    static QString stringFromDate(const QDateTime& date);
    static QString stringForDisplayFromDate(const QDateTime& date, bool prefixed);
    static QString stringForDisplayFromDate(const QDateTime& date);

    static QString dateFormatString() { return QStringLiteral("yyyy-MM-dd"); }
    static QString timeFormatString() { return QStringLiteral("HH:mm:ss"); }
    static QString timestampFormatString() { return QStringLiteral("yyyy-MM-dd HH:mm:ss"); }
    static QString dbFormatString() { return timestampFormatString(); }

    // The calendar every member uses: Gregorian, weeks from Sunday, in the device's time zone.
    static foundation::Calendar calendar();

private:
    QDateTime date_;
};
