/*
 * Does calendar arithmetic on QDateTime values with one ICU Gregorian calendar per object. A query
 * loads its date into that calendar, reads or moves the fields and converts the result back. The
 * ICU object is thus working state that even const methods change, which is why they hold mutex_
 * from loading to reading. Methods built on other public ones, such as component or isDate, take
 * no lock themselves and leave it to the method they call. Time zone and week rules live in the
 * ICU calendar and shape every result.
 */
#include "foundation/Calendar.h"

#include "foundation/Dates.h"
#include "foundation/IcuSupport.h"
#include "mobile/log/Logger.h"

#include <unicode/gregocal.h>

#include <algorithm>

namespace foundation {

namespace {
namespace FILE_LOCAL {

UCalendarDateFields fieldOf(CalendarUnit unit) {
    switch (unit) {
        case CalendarUnit::Year:
            return UCAL_YEAR;
        case CalendarUnit::Month:
            return UCAL_MONTH;
        case CalendarUnit::WeekOfYear:
            return UCAL_WEEK_OF_YEAR;
        case CalendarUnit::Day:
            return UCAL_DATE;
        case CalendarUnit::Hour:
            return UCAL_HOUR_OF_DAY;
        // The 24-hour field; UCAL_HOUR would count only within the morning or afternoon half.
        case CalendarUnit::Minute:
            return UCAL_MINUTE;
        case CalendarUnit::Second:
            return UCAL_SECOND;
    }
    return UCAL_DATE;
}

// Tries the given zone, then the default one, then GMT, so that the caller has a zone to hand over
// to ICU.
std::unique_ptr<icu::TimeZone> zoneOrDefault(const QString& zoneId) {
    auto zone = icu_detail::zoneFor(zoneId);
    if (zone) return zone;
    MLOG_WARN("Zona horaria desconocida: %@; se usa %@", zoneId.toStdString(), defaultTimeZoneId().toStdString());
    zone = icu_detail::zoneFor(defaultTimeZoneId());
    return zone ? std::move(zone) : std::unique_ptr<icu::TimeZone>(icu::TimeZone::getGMT()->clone());
}

// Sets the calendar to the first instant of the unit that holds its current time.
void truncate(icu::Calendar& cal, CalendarUnit unit) {
    // Works upwards from the smallest field and stops at the requested unit. Wednesday 15 May
    // 2024, 14:37:20 becomes 14:00:00 for Hour, 1 May 00:00 for Month and 1 January 00:00 for
    // Year.
    cal.set(UCAL_MILLISECOND, 0);
    if (unit == CalendarUnit::Second) return;
    cal.set(UCAL_SECOND, 0);
    if (unit == CalendarUnit::Minute) return;
    cal.set(UCAL_MINUTE, 0);
    if (unit == CalendarUnit::Hour) return;
    cal.set(UCAL_HOUR_OF_DAY, 0);
    UErrorCode status = U_ZERO_ERROR;
    switch (unit) {
        case CalendarUnit::WeekOfYear: {
            // ICU counts Sunday as 1 up to Saturday as 7. With Monday (2) first, Wednesday gives
            // (4 - 2 + 7) % 7 = 2 days back and Sunday (1 - 2 + 7) % 7 = 6; the added 7 keeps the
            // result from going negative.
            const int back = (cal.get(UCAL_DAY_OF_WEEK, status) - cal.getFirstDayOfWeek(status) + 7) % 7;
            cal.add(UCAL_DATE, -back, status);
            break;
        }
        case CalendarUnit::Month:
            cal.set(UCAL_DATE, 1);
            break;
        case CalendarUnit::Year:
            cal.set(UCAL_DAY_OF_YEAR, 1);
            break;
        default:
            break;
    }
    // Resolve the fields now, so that a later add works from the truncated time.
    cal.setTime(cal.getTime(status), status);
}

}  // namespace FILE_LOCAL
}  // namespace

Calendar::Calendar(const QString& timeZoneId, int firstWeekday, int minimumDaysInFirstWeek)
    : zone_(timeZoneId.isEmpty() ? defaultTimeZoneId() : timeZoneId) {
    UErrorCode status = U_ZERO_ERROR;
    // ICU takes ownership of the zone, hence release(). The locale brings week rules of its own,
    // which the two setters below replace with the arguments.
    calendar_ =
        std::make_unique<icu::GregorianCalendar>(FILE_LOCAL::zoneOrDefault(zone_).release(), icu::Locale("es_ES"), status);
    setFirstWeekday(firstWeekday);
    setMinimumDaysInFirstWeek(minimumDaysInFirstWeek);
}

Calendar::~Calendar() = default;

// Only the source needs locking, as nobody else can hold the new object yet. The clone carries the
// zone and week rules along; the mutex is not copied.
Calendar::Calendar(const Calendar& other) {
    std::lock_guard lock(other.mutex_);
    calendar_.reset(other.calendar_->clone());
    zone_ = other.zone_;
}

// The two locks are held one after the other, never together, so that a = b in one thread and b =
// a in another cannot block each other.
Calendar& Calendar::operator=(const Calendar& other) {
    if (this != &other) {
        std::unique_ptr<icu::Calendar> copy;
        QString zone;
        {
            std::lock_guard lock(other.mutex_);
            copy.reset(other.calendar_->clone());
            zone = other.zone_;
        }
        std::lock_guard lock(mutex_);
        calendar_ = std::move(copy);
        zone_ = zone;
    }
    return *this;
}

// 1 is Sunday and 7 Saturday. Values outside are clamped, not refused: 0 becomes 1 and 9 becomes
// 7.
void Calendar::setFirstWeekday(int weekday) {
    std::lock_guard lock(mutex_);
    calendar_->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(std::clamp(weekday, 1, 7)));
}

// Decides which week is number 1: with 1, the week holding 1 January; with 4, the first week with
// at least four days in the new year, which together with Monday as first day gives the ISO 8601
// weeks.
void Calendar::setMinimumDaysInFirstWeek(int days) {
    std::lock_guard lock(mutex_);
    calendar_->setMinimalDaysInFirstWeek(static_cast<uint8_t>(std::clamp(days, 1, 7)));
}

void Calendar::setTimeZone(const QString& timeZoneId) {
    std::lock_guard lock(mutex_);
    zone_ = timeZoneId.isEmpty() ? defaultTimeZoneId() : timeZoneId;
    calendar_->adoptTimeZone(FILE_LOCAL::zoneOrDefault(zone_).release());
}

int Calendar::firstWeekday() const {
    std::lock_guard lock(mutex_);
    UErrorCode status = U_ZERO_ERROR;
    return calendar_->getFirstDayOfWeek(status);
}

int Calendar::minimumDaysInFirstWeek() const {
    std::lock_guard lock(mutex_);
    return calendar_->getMinimalDaysInFirstWeek();
}

QString Calendar::timeZoneId() const {
    std::lock_guard lock(mutex_);
    return zone_;
}

DateComponents Calendar::components(const QDateTime& date) const {
    std::lock_guard lock(mutex_);
    UErrorCode status = U_ZERO_ERROR;
    calendar_->setTime(icu_detail::toUDate(date), status);
    DateComponents c;
    c.year = calendar_->get(UCAL_EXTENDED_YEAR, status);
    // ICU counts months from 0, DateComponents from 1; dateFromComponents subtracts the 1 again.
    c.month = calendar_->get(UCAL_MONTH, status) + 1;
    c.day = calendar_->get(UCAL_DATE, status);
    c.hour = calendar_->get(UCAL_HOUR_OF_DAY, status);
    c.minute = calendar_->get(UCAL_MINUTE, status);
    c.second = calendar_->get(UCAL_SECOND, status);
    c.weekday = calendar_->get(UCAL_DAY_OF_WEEK, status);
    c.weekOfYear = calendar_->get(UCAL_WEEK_OF_YEAR, status);
    c.weekOfMonth = calendar_->get(UCAL_WEEK_OF_MONTH, status);
    // Can differ from the year near New Year: with Monday first and four minimum days, 30 December
    // 2024 lies in week 1 of 2025.
    c.yearForWeekOfYear = calendar_->get(UCAL_YEAR_WOY, status);
    return c;
}

// components fills each of the fields read here, so the optionals can be dereferenced unchecked.
int Calendar::component(CalendarUnit unit, const QDateTime& date) const {
    const DateComponents c = components(date);
    switch (unit) {
        case CalendarUnit::Year:
            return *c.year;
        case CalendarUnit::Month:
            return *c.month;
        case CalendarUnit::WeekOfYear:
            return *c.weekOfYear;
        case CalendarUnit::Day:
            return *c.day;
        case CalendarUnit::Hour:
            return *c.hour;
        case CalendarUnit::Minute:
            return *c.minute;
        case CalendarUnit::Second:
            return *c.second;
    }
    return 0;
}

std::optional<QDateTime> Calendar::dateFromComponents(const DateComponents& c) const {
    std::lock_guard lock(mutex_);
    UErrorCode status = U_ZERO_ERROR;
    // Drops the fields left by the previous call; otherwise its milliseconds, for instance, would
    // end up in this result.
    calendar_->clear();
    // Week year and week together win over year, month and day, which are then ignored. Without a
    // weekday the first day of the week is taken: week 1 of 2025 under the ISO rules gives 30
    // December 2024. In the other form a missing month or day counts as 1.
    if (c.yearForWeekOfYear && c.weekOfYear) {
        calendar_->set(UCAL_YEAR_WOY, *c.yearForWeekOfYear);
        calendar_->set(UCAL_WEEK_OF_YEAR, *c.weekOfYear);
        calendar_->set(UCAL_DAY_OF_WEEK, c.weekday.value_or(calendar_->getFirstDayOfWeek(status)));
    } else if (c.year) {
        calendar_->set(UCAL_EXTENDED_YEAR, *c.year);
        calendar_->set(UCAL_MONTH, c.month.value_or(1) - 1);
        calendar_->set(UCAL_DATE, c.day.value_or(1));
    } else {
        return std::nullopt;
    }
    calendar_->set(UCAL_HOUR_OF_DAY, c.hour.value_or(0));
    calendar_->set(UCAL_MINUTE, c.minute.value_or(0));
    calendar_->set(UCAL_SECOND, c.second.value_or(0));
    const UDate date = calendar_->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return icu_detail::fromUDate(date);
}

QDateTime Calendar::dateByAddingComponents(const DateComponents& amounts, const QDateTime& date) const {
    if (!date.isValid()) return {};
    std::lock_guard lock(mutex_);
    UErrorCode status = U_ZERO_ERROR;
    calendar_->setTime(icu_detail::toUDate(date), status);
    // The order is part of the result, because adding months pins the day to the month's end. 30
    // January 2024 plus one month and one day goes to 29 February and then 1 March; with the day
    // first it would end on 29 February. Fields outside this table, such as weekday, are ignored.
    const std::pair<const std::optional<int>*, UCalendarDateFields> steps[] = {
        {&amounts.year, UCAL_YEAR},    {&amounts.month, UCAL_MONTH},      {&amounts.weekOfYear, UCAL_WEEK_OF_YEAR},
        {&amounts.day, UCAL_DATE},     {&amounts.hour, UCAL_HOUR_OF_DAY}, {&amounts.minute, UCAL_MINUTE},
        {&amounts.second, UCAL_SECOND}};
    for (const auto& [amount, field] : steps)
        if (*amount && **amount != 0) calendar_->add(field, **amount, status);
    const UDate result = calendar_->getTime(status);
    return U_FAILURE(status) ? QDateTime() : icu_detail::fromUDate(result);
}

// Adds calendar days, not blocks of 24 hours, so the local time of day is kept across a clock
// change.
QDateTime Calendar::dateByAddingDays(int days, const QDateTime& date) const {
    DateComponents c;
    c.day = days;
    return dateByAddingComponents(c, date);
}

QDateTime Calendar::dateByAddingWeeks(int weeks, const QDateTime& date) const {
    DateComponents c;
    c.weekOfYear = weeks;
    return dateByAddingComponents(c, date);
}

QDateTime Calendar::dateByAddingMonths(int months, const QDateTime& date) const {
    DateComponents c;
    c.month = months;
    return dateByAddingComponents(c, date);
}

QDateTime Calendar::startOfDayForDate(const QDateTime& date) const { return rangeOfUnit(CalendarUnit::Day, date).start; }

// The end is the first instant of the next unit: for a date in May 2024, 1 May 00:00 to 1 June
// 00:00. It is reached by calendar addition, so a day on which the clocks go forward is 23 hours
// long. The start must be read before the addition, which moves the same calendar.
DateInterval Calendar::rangeOfUnit(CalendarUnit unit, const QDateTime& date) const {
    if (!date.isValid()) return {};
    std::lock_guard lock(mutex_);
    UErrorCode status = U_ZERO_ERROR;
    calendar_->setTime(icu_detail::toUDate(date), status);
    FILE_LOCAL::truncate(*calendar_, unit);
    DateInterval range;
    range.start = icu_detail::fromUDate(calendar_->getTime(status));
    if (unit == CalendarUnit::WeekOfYear)
        calendar_->add(UCAL_DATE, 7, status);
    else
        calendar_->add(FILE_LOCAL::fieldOf(unit), 1, status);
    range.end = icu_detail::fromUDate(calendar_->getTime(status));
    return range;
}

// Counts completed units, negative when "to" is earlier: from 10 January 12:00 to 12 January 11:00
// is 1 day, not 2. An invalid date or an ICU failure also gives 0, so 0 alone does not prove that
// the dates are close.
int Calendar::difference(CalendarUnit unit, const QDateTime& from, const QDateTime& to) const {
    if (!from.isValid() || !to.isValid()) return 0;
    std::lock_guard lock(mutex_);
    UErrorCode status = U_ZERO_ERROR;
    calendar_->setTime(icu_detail::toUDate(from), status);
    const UCalendarDateFields field = unit == CalendarUnit::WeekOfYear ? UCAL_WEEK_OF_YEAR : FILE_LOCAL::fieldOf(unit);
    const int32_t result = calendar_->fieldDifference(icu_detail::toUDate(to), field, status);
    return U_FAILURE(status) ? 0 : result;
}

// Compares calendar units, not distance, and for weeks depends on the first weekday: Sunday 12 and
// Monday 13 May 2024 share a week when Sunday is first, but not when Monday is.
bool Calendar::isDate(const QDateTime& date, const QDateTime& other, CalendarUnit granularity) const {
    return rangeOfUnit(granularity, date).contains(other);
}

// The limits of today are midnights in this calendar's own time zone.
bool Calendar::isDateInToday(const QDateTime& date) const { return isDate(date, currentDate(), CalendarUnit::Day); }

}  // namespace foundation
