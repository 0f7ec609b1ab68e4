/*
 * Checks year, month and day against the calendar and converts them to and from ten-character
 * text. Bad text makes parse return an empty optional, which fromText turns into a
 * PersistenceError. The constructor and parse both pass valid before storing the narrowed fields,
 * and toString formats through write.
 */
#include "mobile/values/Date.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/values/Digits.h"

#include <algorithm>
#include <cstdio>

namespace mobile {

namespace {
// Century years need to divide by 400: 2000 is a leap year, 1900 is not.
bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// m must be 1 to 12, as it indexes the table; valid tests the month before calling here.
int daysIn(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}
}  // namespace

bool Date::valid(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysIn(year, month);
}

Date::Date(int year, int month, int day) {
    // Checked while still int: narrowed first, a month of 257 would become 1 and pass.
    if (!valid(year, month, day))
        throw PersistenceError(errc::kBadValue, "not a calendar date",
                               {std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day)});
    year_ = static_cast<std::int16_t>(year);
    month_ = static_cast<std::int8_t>(month);
    day_ = static_cast<std::int8_t>(day);
}

std::optional<Date> Date::parse(std::string_view text) {
    // Finders read a date per row and column: fields read in place, checked once.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const char* p = text.data();
    const int century = readPair(p), yy = readPair(p + 2), m = readPair(p + 5), d = readPair(p + 8);
    // Refused before the pairs are combined: with "20x5" yy is -1, and 20 * 100 - 1 would give
    // 1999, a valid year.
    if (century < 0 || yy < 0 || m < 0 || d < 0) return std::nullopt;
    const int y = century * 100 + yy;
    if (!valid(y, m, d)) return std::nullopt;
    Date out;
    out.year_ = static_cast<std::int16_t>(y);
    out.month_ = static_cast<std::int8_t>(m);
    out.day_ = static_cast<std::int8_t>(d);
    return out;
}

Date Date::fromText(std::string_view text) {
    auto d = parse(text);
    if (!d) throw PersistenceError(errc::kBadValue, "not a date", {std::string(text)});
    return *d;
}

char* Date::write(char* out) const {
    // Every stored date and every bound one is written here: digits by hand for the usual range.
    if (year_ >= 0 && year_ <= 9999 && month_ >= 0 && month_ <= 99 && day_ >= 0 && day_ <= 99) {
        writePair(out, year_ / 100);
        writePair(out + 2, year_ % 100);
        out[4] = '-';
        writePair(out + 5, month_);
        out[7] = '-';
        writePair(out + 8, day_);
        return out + 10;
    }
    const int n = std::snprintf(out, kTextSize, "%04d-%02d-%02d", year_, month_, day_);
    // snprintf returns the length the full text needs, so the end is capped to stay inside the
    // buffer.
    return out + std::min<std::size_t>(static_cast<std::size_t>(n), kTextSize - 1);
}

std::string Date::toString() const {
    char buf[kTextSize];
    return std::string(buf, write(buf));
}

std::ostream& operator<<(std::ostream& out, const Date& d) { return out << d.toString(); }

}  // namespace mobile
