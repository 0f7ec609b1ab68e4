#pragma once
// A date and time of day ("YYYY-MM-DD HH:MM:SS"), local wall-clock time as the back end sends it.
#include "mobile/core/Clock.h"
#include "mobile/values/Date.h"
#include "mobile/values/Time.h"

namespace mobile {

class DateTime {
public:
    constexpr DateTime() = default;
    DateTime(Date date, Time time) : date_(date), time_(time) {}

    // "YYYY-MM-DD HH:MM:SS"; a "T" in place of the blank and a bare date are accepted.
    static std::optional<DateTime> parse(std::string_view text);
    static DateTime fromText(std::string_view text);
    // The local wall-clock time of a point in time (the process's time zone).
    static DateTime fromSystemTime(SystemTime t);
    static DateTime now();            // from Clock::current()
    SystemTime toSystemTime() const;  // the point in time of this local wall-clock time

    const Date& date() const { return date_; }
    const Time& time() const { return time_; }
    std::string toString() const;
    static constexpr std::size_t kTextSize = Date::kTextSize + Time::kTextSize;
    // Writes the text of toString() into `out` (kTextSize chars) and returns its end.
    char* write(char* out) const;

    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime&) const = default;

private:
    Date date_;
    Time time_;
};

std::ostream& operator<<(std::ostream& out, const DateTime& t);

}  // namespace mobile
