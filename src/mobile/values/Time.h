#pragma once
// A time of day ("HH:MM:SS"), local wall-clock time as the back end sends it.
#include <compare>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace mobile {

class Time {
public:
    constexpr Time() = default;              // 00:00:00
    Time(int hour, int minute, int second);  // raises a PersistenceError when out of range

    static std::optional<Time> parse(std::string_view text);  // "HH:MM:SS" (or "HH:MM")
    static Time fromText(std::string_view text);
    static bool valid(int hour, int minute, int second);

    int hour() const { return hour_; }
    int minute() const { return minute_; }
    int second() const { return second_; }
    std::string toString() const;
    // Room for any time's text: "HH:MM:SS" in the usual range, wider fields otherwise.
    static constexpr std::size_t kTextSize = 40;
    // Writes the text of toString() into `out` (kTextSize chars) and returns its end.
    char* write(char* out) const;

    bool operator==(const Time&) const = default;
    auto operator<=>(const Time&) const = default;

private:
    // Held narrow (every time is checked to its fields' ranges), as a date is.
    std::int8_t hour_ = 0;
    std::int8_t minute_ = 0;
    std::int8_t second_ = 0;
};

std::ostream& operator<<(std::ostream& out, const Time& t);

}  // namespace mobile
