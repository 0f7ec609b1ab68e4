/*
 * Checks hour, minute and second and converts them to and from colon-separated text. As with
 * dates, parse answers bad text with an empty optional and fromText raises instead. Text may leave
 * out the seconds on the way in, but write puts them out regardless.
 */
#include "mobile/values/Time.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/values/Digits.h"

#include <algorithm>
#include <cstdio>

namespace mobile {

// The last time accepted is 23:59:59; 24:00:00 and a leap second's 60 are refused.
bool Time::valid(int hour, int minute, int second) {
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

Time::Time(int hour, int minute, int second) {
    if (!valid(hour, minute, second))
        throw PersistenceError(errc::kBadValue, "not a time of day",
                               {std::to_string(hour) + ":" + std::to_string(minute) + ":" + std::to_string(second)});
    hour_ = static_cast<std::int8_t>(hour);
    minute_ = static_cast<std::int8_t>(minute);
    second_ = static_cast<std::int8_t>(second);
}

std::optional<Time> Time::parse(std::string_view text) {
    // The length is settled first, so the fixed positions read below exist.
    if (text.size() != 8 && text.size() != 5) return std::nullopt;
    if (text[2] != ':' || (text.size() == 8 && text[5] != ':')) return std::nullopt;
    const char* p = text.data();
    // "09:05" gives 9, 5 and 0; the third pair is read only from the 8-character form, as the
    // shorter one ends before it.
    const int h = readPair(p), m = readPair(p + 3), s = text.size() == 8 ? readPair(p + 6) : 0;
    if (h < 0 || m < 0 || s < 0 || !valid(h, m, s)) return std::nullopt;
    Time out;
    out.hour_ = static_cast<std::int8_t>(h);
    out.minute_ = static_cast<std::int8_t>(m);
    out.second_ = static_cast<std::int8_t>(s);
    return out;
}

Time Time::fromText(std::string_view text) {
    auto t = parse(text);
    if (!t) throw PersistenceError(errc::kBadValue, "not a time", {std::string(text)});
    return *t;
}

char* Time::write(char* out) const {
    // writePair looks each value up in a table of pairs for 0 to 99, so anything outside that
    // range must take the snprintf path.
    if (hour_ >= 0 && hour_ <= 99 && minute_ >= 0 && minute_ <= 99 && second_ >= 0 && second_ <= 99) {
        writePair(out, hour_);
        out[2] = ':';
        writePair(out + 3, minute_);
        out[5] = ':';
        writePair(out + 6, second_);
        return out + 8;
    }
    const int n = std::snprintf(out, kTextSize, "%02d:%02d:%02d", hour_, minute_, second_);
    return out + std::min<std::size_t>(static_cast<std::size_t>(n), kTextSize - 1);
}

// The fast path in write adds no terminating null, so the string is built from the returned end.
std::string Time::toString() const {
    char buf[kTextSize];
    return std::string(buf, write(buf));
}

std::ostream& operator<<(std::ostream& out, const Time& t) { return out << t.toString(); }

}  // namespace mobile
