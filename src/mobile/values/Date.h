#pragma once
// A calendar date as the back end sends it ("YYYY-MM-DD"), without time zone.
#include <compare>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace mobile {

class Date {
public:
    constexpr Date() = default;  // 0001-01-01
    // Raises a PersistenceError for a day that does not exist.
    Date(int year, int month, int day);

    static std::optional<Date> parse(std::string_view text);  // exactly "YYYY-MM-DD"
    static Date fromText(std::string_view text);              // as parse, raising on bad text
    static bool valid(int year, int month, int day);

    int year() const { return year_; }
    int month() const { return month_; }
    int day() const { return day_; }
    std::string toString() const;
    // Room for any date's text: "YYYY-MM-DD" in the usual range, wider years otherwise.
    static constexpr std::size_t kTextSize = 40;
    // Writes the text of toString() into `out` (kTextSize chars) and returns its end.
    char* write(char* out) const;

    bool operator==(const Date&) const = default;
    auto operator<=>(const Date&) const = default;

private:
    // Held narrow (every date is checked to years 1-9999): a value keeps a date-time beside its kind in 24 bytes.
    std::int16_t year_ = 1;
    std::int8_t month_ = 1;
    std::int8_t day_ = 1;
};

std::ostream& operator<<(std::ostream& out, const Date& d);

}  // namespace mobile
