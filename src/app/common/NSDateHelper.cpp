/*
 * Derives calendar fields, neighbouring dates and display texts from one stored instant. Week and
 * month bounds are reached by stepping a number of days found from weekday and getDay, and the
 * week counts are built on those bounds in turn. Steps keep the time of day, so the month bounds
 * and endOfWeek fall on midnight only when the date does. The relative texts read the current
 * time, so the same date can give another text later.
 */
#include "app/common/NSDateHelper.h"

#include "app/common/Utils.h"
#include "foundation/DateFormatter.h"
#include "foundation/Dates.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace {
namespace FILE_LOCAL {

foundation::DateFormatter formatter(const QString& pattern) {
    return foundation::DateFormatter(pattern, QString(), Utils::getTimeZone());
}

icu::DateFormat::EStyle icuStyle(NSDateHelper::DateStyle style) {
    switch (style) {
        case NSDateHelper::DateStyle::Short:
            return icu::DateFormat::kShort;
        case NSDateHelper::DateStyle::Medium:
            return icu::DateFormat::kMedium;
        case NSDateHelper::DateStyle::Long:
            return icu::DateFormat::kLong;
        case NSDateHelper::DateStyle::Full:
            return icu::DateFormat::kFull;
        case NSDateHelper::DateStyle::None:
            break;
    }
    // None ends here; ICU leaves a part styled kNone out of the text.
    return icu::DateFormat::kNone;
}

}  // namespace FILE_LOCAL
}  // namespace

foundation::Calendar NSDateHelper::calendar() { return foundation::Calendar(Utils::getTimeZone(), 1, 1); }

// Month and day are padded to two digits: 5 March 2024 gives 20240305.
QString NSDateHelper::getFormatYearMonthDay() const {
    return QStringLiteral("%1%2%3")
        .arg(getYear())
        .arg(getMonth(), 2, 10, QLatin1Char('0'))
        .arg(getDay(), 2, 10, QLatin1Char('0'));
}

// Both week numbers belong to the same year, so any offset in how that year is counted cancels
// out. March 2024 runs from Friday 1 to Sunday 31: weeks 9 and 14, so 14 - 9 + 1 = 6 rows.
std::int32_t NSDateHelper::getWeekNumOfMonth() const {
    return NSDateHelper(endOfMonth()).getWeekOfYear() - NSDateHelper(beginningOfMonth()).getWeekOfYear() + 1;
}

std::int32_t NSDateHelper::getWeekOfYear() const {
    // Count back whole weeks from the end of the date's week until the year changes. When 1 January is a
    // Sunday it is already counted as the second week; the count is kept as it is.
    const foundation::Calendar cal = calendar();
    const int year = cal.component(foundation::CalendarUnit::Year, date_);
    // This end may lie in the next year, but the first date tested is already a week earlier. For
    // 31 December 2024 the end is 5 January 2025, the first test sees 29 December, and the count
    // stops at 53.
    const QDateTime end = endOfWeek();
    std::int32_t n = 1;
    while (cal.component(foundation::CalendarUnit::Year, cal.dateByAddingDays(-7 * n, end)) == year) ++n;
    return n;
}

QDateTime NSDateHelper::dateAfterDay(std::int64_t days) const {
    return calendar().dateByAddingDays(static_cast<int>(days), date_);
}

QDateTime NSDateHelper::dateafterMonth(std::int32_t months) const { return calendar().dateByAddingMonths(months, date_); }

std::uint64_t NSDateHelper::getDay() const {
    return static_cast<std::uint64_t>(calendar().component(foundation::CalendarUnit::Day, date_));
}

std::uint64_t NSDateHelper::getMonth() const {
    return static_cast<std::uint64_t>(calendar().component(foundation::CalendarUnit::Month, date_));
}

std::uint64_t NSDateHelper::getYear() const {
    return static_cast<std::uint64_t>(calendar().component(foundation::CalendarUnit::Year, date_));
}

std::int32_t NSDateHelper::getHour() const { return getHour(date_); }
std::int32_t NSDateHelper::getMinute() const { return getMinute(date_); }

std::int32_t NSDateHelper::getHour(const QDateTime& date) const {
    return calendar().component(foundation::CalendarUnit::Hour, date);
}

std::int32_t NSDateHelper::getMinute(const QDateTime& date) const {
    return calendar().component(foundation::CalendarUnit::Minute, date);
}

// Meant for past dates because the result is unsigned: a difference of -1 would read as the
// largest 64-bit value.
std::uint64_t NSDateHelper::daysAgo() const {
    return static_cast<std::uint64_t>(
        static_cast<std::int64_t>(calendar().difference(foundation::CalendarUnit::Day, date_, foundation::currentDate())));
}

std::uint64_t NSDateHelper::daysAgoAgainstMidnight() const {
    const auto fmt = FILE_LOCAL::formatter(dateFormatString());
    // Writing the date without its time and parsing it back yields the midnight that begins its
    // day.
    const auto midnight = fmt.dateFromString(fmt.stringFromDate(date_));
    if (!midnight) return 0;
    const qint64 ms = foundation::currentDate().msecsTo(*midnight);
    const auto seconds = static_cast<std::int32_t>(ms / 1000);
    // The difference is negative for a past midnight and the division drops the part day. At
    // 15:00, yesterday's midnight is 39 hours back: -140400 / 86400 gives -1, returned as 1.
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(-(seconds / 86400)));
}

QString NSDateHelper::stringDaysAgo() const { return stringDaysAgoAgainstMidnight(true); }

QString NSDateHelper::stringDaysAgoAgainstMidnight(bool flag) const {
    const std::uint64_t days = flag ? daysAgoAgainstMidnight() : daysAgo();
    if (days == 0) return QStringLiteral("Today");
    if (days == 1) return QStringLiteral("Yesterday");
    return QStringLiteral("%1 days ago").arg(days);
}

// A missing weekday counts as Sunday, so the week arithmetic built on it still gets a value from 1
// to 7.
std::uint64_t NSDateHelper::weekday() const {
    return static_cast<std::uint64_t>(calendar().components(date_).weekday.value_or(1));
}

QString NSDateHelper::stringWithFormat(const QString& format) const {
    return FILE_LOCAL::formatter(format).stringFromDate(date_);
}

QString NSDateHelper::string() const { return stringWithFormat(timestampFormatString()); }

QString NSDateHelper::stringWithDateStyle(DateStyle dateStyle, DateStyle timeStyle) const {
    if (!date_.isValid()) return {};
    const QString locale = foundation::defaultLocaleId();
    std::unique_ptr<icu::DateFormat> fmt(icu::DateFormat::createDateTimeInstance(
        FILE_LOCAL::icuStyle(dateStyle), FILE_LOCAL::icuStyle(timeStyle), icu::Locale(locale.toStdString().c_str())));
    if (!fmt) return {};
    const QString zone = Utils::getTimeZone();
    // The formatter takes ownership of the zone object, so it must not be deleted here. QString
    // and ICU both hold UTF-16, which is why the buffers can be passed across with their lengths.
    fmt->adoptTimeZone(icu::TimeZone::createTimeZone(
        icu::UnicodeString(reinterpret_cast<const UChar*>(zone.utf16()), static_cast<int32_t>(zone.size()))));
    icu::UnicodeString out;
    fmt->format(static_cast<UDate>(date_.toMSecsSinceEpoch()), out);
    return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
}

QDateTime NSDateHelper::beginningOfWeeky() const {
    const foundation::Calendar cal = calendar();
    const foundation::DateInterval week = cal.rangeOfUnit(foundation::CalendarUnit::WeekOfYear, date_);
    if (week.start.isValid()) return week.start;
    // Used when the calendar gives no week range. A Wednesday is weekday 4, so it goes back 3 days
    // to Sunday and is then cut to midnight.
    return cal.startOfDayForDate(dateAfterDay(-static_cast<std::int64_t>(weekday() - 1)));
}

QDateTime NSDateHelper::beginningOfDay() const { return calendar().startOfDayForDate(date_); }

QDateTime NSDateHelper::searchFirstDayOfWeek() const { return NSDateHelper(beginningOfWeeky()).dateAfterDay(0); }

QDateTime NSDateHelper::getFirstDayOfWeek() const {
    return NSDateHelper(NSDateHelper(foundation::currentDate()).beginningOfWeeky()).dateAfterDay(1);
}

QDateTime NSDateHelper::beginningOfMonth() const { return dateAfterDay(1 - static_cast<std::int64_t>(getDay())); }

// Going to the first before adding the month avoids days the next month lacks: 31 January becomes
// 1 January, 1 February, then 31 January again.
QDateTime NSDateHelper::endOfMonth() const {
    return NSDateHelper(NSDateHelper(beginningOfMonth()).dateafterMonth(1)).dateAfterDay(-1);
}

// getWeekOfYear relies on this landing on a Sunday: Wednesday is weekday 4, so 4 days are added.
QDateTime NSDateHelper::endOfWeek() const { return dateAfterDay(8 - static_cast<std::int64_t>(weekday())); }

std::optional<QDateTime> NSDateHelper::dateFromString(const QString& text) { return dateFromString(text, dbFormatString()); }

std::optional<QDateTime> NSDateHelper::dateFromString(const QString& text, const QString& format) {
    return FILE_LOCAL::formatter(format).dateFromString(text);
}

QString NSDateHelper::stringFromDate(const QDateTime& date, const QString& format) {
    return NSDateHelper(date).stringWithFormat(format);
}

QString NSDateHelper::stringFromDate(const QDateTime& date) { return NSDateHelper(date).string(); }

QString NSDateHelper::stringForDisplayFromDate(const QDateTime& date, bool prefixed) {
    const foundation::Calendar cal = calendar();
    const QDateTime now = foundation::currentDate();
    const QDateTime midnight = cal.startOfDayForDate(now);
    QString pattern;
    // The quotes in the patterns keep the words literal; unquoted, their letters could be read as
    // date fields.
    if (date > midnight) {
        pattern = prefixed ? QStringLiteral("'at' h:mm a") : QStringLiteral("h:mm a");
    } else {
        // The limit is seven days before this moment, not before midnight. Tested ahead of the
        // year, it lets a date from last week show its weekday even across New Year; older dates
        // name their year only when it is an earlier one.
        if (date > cal.dateByAddingDays(-7, now)) {
            pattern = QStringLiteral("EEEE");
        } else if (cal.component(foundation::CalendarUnit::Year, date) < cal.component(foundation::CalendarUnit::Year, now)) {
            pattern = QStringLiteral("MMM d, yyyy");
        } else {
            pattern = QStringLiteral("MMM d");
        }
        if (prefixed) pattern.prepend(QStringLiteral("'on' "));
    }
    return FILE_LOCAL::formatter(pattern).stringFromDate(date);
}

QString NSDateHelper::stringForDisplayFromDate(const QDateTime& date) { return stringForDisplayFromDate(date, false); }
