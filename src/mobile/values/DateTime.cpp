/*
 * Joins a Date and a Time into one local timestamp, leaving range checks and digit work to those
 * two classes. Parsing splits the text around position 10, and writing joins both texts with a
 * blank. Conversion to and from SystemTime goes through the C library's local-time calls.
 */
#include "mobile/values/DateTime.h"

#include "mobile/core/PersistenceError.h"

#include <ctime>

namespace mobile {

std::optional<DateTime> DateTime::parse(std::string_view text) {
    if (text.size() == 10) {
        auto d = Date::parse(text);
        if (!d) return std::nullopt;
        return DateTime(*d, Time());
    }
    // 16 is date, separator and the short time, as in "2024-05-01T10:30"; Time::parse refuses a
    // tail of any length but 5 or 8.
    if (text.size() < 16 || (text[10] != ' ' && text[10] != 'T')) return std::nullopt;
    auto d = Date::parse(text.substr(0, 10));
    auto t = Time::parse(text.substr(11));
    if (!d || !t) return std::nullopt;
    return DateTime(*d, *t);
}

DateTime DateTime::fromText(std::string_view text) {
    auto v = parse(text);
    if (!v) throw PersistenceError(errc::kBadValue, "not a date-time", {std::string(text)});
    return *v;
}

DateTime DateTime::fromSystemTime(SystemTime t) {
    std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&secs, &tm);
    return DateTime(Date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), Time(tm.tm_hour, tm.tm_min, tm.tm_sec));
}

DateTime DateTime::now() { return fromSystemTime(Clock::current().now()); }

SystemTime DateTime::toSystemTime() const {
    std::tm tm{};
    tm.tm_year = date_.year() - 1900;
    tm.tm_mon = date_.month() - 1;
    tm.tm_mday = date_.day();
    tm.tm_hour = time_.hour();
    tm.tm_min = time_.minute();
    tm.tm_sec = time_.second();
    // -1 lets mktime work out whether daylight saving applies at that local time; 0 would claim
    // standard time.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

char* DateTime::write(char* out) const {
    char* p = date_.write(out);
    *p++ = ' ';
    return time_.write(p);
}

std::string DateTime::toString() const {
    char buf[kTextSize];
    return std::string(buf, write(buf));
}

std::ostream& operator<<(std::ostream& out, const DateTime& t) { return out << t.toString(); }

}  // namespace mobile
