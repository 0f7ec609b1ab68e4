#include "mobile/values/Decimal.h"

#include "mobile/core/PersistenceError.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace mobile {

namespace {

using M = DecimalMantissa;

constexpr M pow10(int n) {
    M r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

constexpr M kOne = pow10(Decimal::kScale);
constexpr M kLimit = pow10(Decimal::kPrecision);  // |mantissa| must stay below 10^28

M checked(M v) {
    if (v >= kLimit || v <= -kLimit) throw PersistenceError(errc::kDecimalOverflow, "decimal value out of range", {});
    return v;
}

// Divides with rounding half away from zero.
M divRound(M num, M den) {
    bool neg = (num < 0) != (den < 0);
    M a = num < 0 ? -num : num;
    M b = den < 0 ? -den : den;
    M q = a / b;
    M r = a % b;
    if (r * 2 >= b) ++q;
    return neg ? -q : q;
}

// Every stored decimal is printed once per write: the digits come from 64-bit parts, as a 128-bit division by ten
// per digit is a library call.
std::string digits(M v) {
    constexpr std::uint64_t kPart = 10000000000000000000ULL;  // 10^19
    char buf[48];
    char* const end = buf + sizeof buf;
    char* p = end;
    while (v >= static_cast<M>(kPart)) {
        std::uint64_t low = static_cast<std::uint64_t>(v % kPart);
        v /= kPart;
        for (int i = 0; i < 19; ++i, low /= 10) *--p = static_cast<char>('0' + low % 10);
    }
    std::uint64_t u = static_cast<std::uint64_t>(v);
    do {
        *--p = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u > 0);
    return std::string(p, end);
}

// The text most stored decimals have, [+-]digits[.digits] with at most 19 digits of which at most 8 fractional,
// read in 64 bits: it is exactly those digits scaled up to eight places, which the full reading below also gives.
// False for any other text (blanks, exponents, more digits, rounding), which the full reading takes.
bool readPlain(std::string_view text, M& out) {
    const char* p = text.data();
    const char* const end = p + text.size();
    bool neg = false;
    if (p != end && (*p == '-' || *p == '+')) neg = *p++ == '-';
    std::uint64_t value = 0;
    auto readRun = [&] {
        const char* start = p;
        for (unsigned d; p != end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) value = value * 10 + d;
        return p - start;
    };
    const auto whole = readRun();
    std::ptrdiff_t fraction = 0;
    if (p != end && *p == '.') {
        ++p;
        fraction = readRun();
    }
    // 19 digits stay below 2^64; a longer run may wrap the sum, and is refused before the sum is used.
    if (p != end || whole + fraction == 0 || whole + fraction > 19 || fraction > Decimal::kScale) return false;
    static constexpr std::uint64_t kScaleUp[] = {100000000, 10000000, 1000000, 100000, 10000, 1000, 100, 10, 1};
    const M m = static_cast<M>(value) * kScaleUp[fraction];
    out = neg ? -m : m;
    return true;
}

// Every form parse() takes, in one pass without allocations.
[[gnu::noinline]] std::optional<M> readAnyForm(std::string_view text) {
    std::size_t i = 0, end = text.size();
    while (i < end && (text[i] == ' ' || text[i] == '\t')) ++i;
    while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    if (i == end) return std::nullopt;
    bool neg = false;
    if (text[i] == '+' || text[i] == '-') {
        neg = text[i] == '-';
        ++i;
    }
    // Significant digits (leading zeros dropped) and where the point stands among them.
    M digitsValue = 0;
    int significant = 0;  // digits kept in digitsValue
    long pointShift = 0;  // digits before the point among the significant ones, adjusted below
    bool seenDot = false, anyDigit = false, nonZero = false;
    int roundDigit = -1;  // the first digit that did not fit, for rounding
    bool stickyBeyond = false;
    for (; i < end; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (!nonZero && c == '0') {
                if (seenDot) --pointShift;  // a leading zero after the point moves the first digit right
                continue;
            }
            nonZero = true;
            if (significant < 38) {
                digitsValue = digitsValue * 10 + (c - '0');
                ++significant;
            } else if (roundDigit < 0) {
                roundDigit = c - '0';
            } else if (c != '0') {
                stickyBeyond = true;
            }
            if (!seenDot) ++pointShift;
        } else if (c == '.' && !seenDot) {
            seenDot = true;
        } else {
            break;
        }
    }
    if (!anyDigit) return std::nullopt;
    long exponent = 0;
    if (i < end) {
        if (text[i] != 'e' && text[i] != 'E') return std::nullopt;
        ++i;
        bool eneg = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            eneg = text[i] == '-';
            ++i;
        }
        if (i == end) return std::nullopt;
        for (; i < end; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            exponent = exponent * 10 + (text[i] - '0');
            if (exponent > 1000) return std::nullopt;
        }
        if (eneg) exponent = -exponent;
    }
    if (!nonZero) return M{0};
    // value = digitsValue * 10^(point - significant), point = digits before the decimal point
    const long point = pointShift + exponent;
    if (point > 20) return std::nullopt;                   // more than 20 integer digits
    long scaleUp = point - significant + Decimal::kScale;  // power of ten that turns digitsValue into the mantissa
    M m;
    if (scaleUp >= 0) {
        if (scaleUp > 38) return std::nullopt;
        m = digitsValue;
        for (long k = 0; k < scaleUp; ++k) {
            if (m >= kLimit) return std::nullopt;
            m *= 10;
        }
        if (roundDigit >= 5) {
            // digits beyond the 38 kept ones still count below the last place only when scaleUp is 0
            if (scaleUp == 0) ++m;
        }
    } else {
        // Drop -scaleUp digits, rounding half away from zero on the first dropped one.
        long drop = -scaleUp;
        if (drop > 40) return M{0};
        M divisor = 1;
        for (long k = 1; k < drop && k < 39; ++k) divisor *= 10;
        M head = drop <= 38 ? digitsValue / divisor : 0;  // still holds the first dropped digit
        int first = static_cast<int>(head % 10);
        m = head / 10;
        if (drop > 38) first = 0;
        (void)stickyBeyond;
        if (first >= 5) ++m;
    }
    if (m >= kLimit) return std::nullopt;
    return neg ? -m : m;
}

}  // namespace

Decimal::Decimal(std::int64_t whole) : m_(static_cast<M>(whole) * kOne) {}

Decimal Decimal::fromMantissa(M scaled) {
    Decimal d;
    d.m_ = checked(scaled);
    return d;
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
    // Finders read a decimal per row and column: the common form is read inline, any other out of line.
    M m;
    if (readPlain(text, m)) return fromMantissa(m);
    if (auto any = readAnyForm(text)) return fromMantissa(*any);
    return std::nullopt;
}

Decimal Decimal::fromText(std::string_view text) {
    // Row reads take every stored decimal here: the stored form straight, without an optional around it.
    if (M m; readPlain(text, m)) return fromMantissa(m);
    auto d = parse(text);
    if (!d) throw PersistenceError(errc::kBadValue, "not a decimal(28,8) value", {std::string(text)});
    return *d;
}

std::string Decimal::toFixed(int places) const {
    places = std::clamp(places, 0, kScale);
    M v = places == kScale ? m_ : divRound(m_, pow10(kScale - places));
    bool neg = v < 0;
    std::string s = digits(neg ? -v : v);
    if (places > 0) {
        if (static_cast<int>(s.size()) <= places) s.insert(0, static_cast<std::size_t>(places + 1) - s.size(), '0');
        s.insert(s.size() - static_cast<std::size_t>(places), ".");
    }
    if (neg) s.insert(0, "-");
    return s;
}

std::optional<std::string_view> Decimal::shortestText(std::string_view text, std::string& room) {
    std::size_t i = 0;
    const bool neg = !text.empty() && text[0] == '-';
    if (neg) ++i;
    const std::size_t intStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    std::string_view whole = text.substr(intStart, i - intStart);
    std::string_view fraction;
    if (whole.empty()) return std::nullopt;
    if (i < text.size()) {
        if (text[i] != '.') return std::nullopt;
        const std::size_t fracStart = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (i != text.size() || i == fracStart) return std::nullopt;
        fraction = text.substr(fracStart);
    }
    while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
    if (whole.size() > 20 || fraction.size() > static_cast<std::size_t>(kScale)) return std::nullopt;  // refused or rounded
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    const bool sign = neg && !(whole == "0" && fraction.empty());
    // Only ever shortened: as long as the text, it is the text.
    if ((sign ? 1 : 0) + whole.size() + (fraction.empty() ? 0 : 1 + fraction.size()) == text.size()) return text;
    room.clear();
    if (sign) room += '-';
    room.append(whole);
    if (!fraction.empty()) {
        room += '.';
        room.append(fraction);
    }
    return std::string_view(room);
}

// Every bound decimal and every one a replay record carries is written here: whole and fraction come from 64-bit
// parts, as a 128-bit division is a library call.
char* Decimal::write(char* out) const {
    const bool neg = m_ < 0;
    const M v = neg ? -m_ : m_;
    constexpr std::uint64_t kOne64 = 100000000;
    std::uint64_t fraction;
    char* p = out;
    if (neg) *p++ = '-';
    if (v <= static_cast<M>(UINT64_MAX)) {
        const auto u = static_cast<std::uint64_t>(v);
        fraction = u % kOne64;
        p = std::to_chars(p, out + kTextSize, u / kOne64).ptr;
    } else {
        const M whole = v / kOne;
        fraction = static_cast<std::uint64_t>(v % kOne);
        constexpr std::uint64_t kPart = 10000000000000000000ULL;  // 10^19: a whole part has at most 20 digits
        const auto high = static_cast<std::uint64_t>(whole / kPart), low = static_cast<std::uint64_t>(whole % kPart);
        if (high > 0) {
            p = std::to_chars(p, out + kTextSize, high).ptr;
            char digits[20];
            char* end = std::to_chars(digits, digits + sizeof digits, low).ptr;
            for (auto width = end - digits; width < 19; ++width) *p++ = '0';
            p = std::copy(digits, end, p);
        } else {
            p = std::to_chars(p, out + kTextSize, low).ptr;
        }
    }
    if (fraction == 0) return p;
    int places = kScale;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --places;
    }
    *p++ = '.';
    for (int i = places - 1; i >= 0; --i, fraction /= 10) p[i] = static_cast<char>('0' + fraction % 10);
    return p + places;
}

std::string Decimal::toString() const {
    char buf[kTextSize];
    return std::string(buf, write(buf));
}

Decimal Decimal::operator+(const Decimal& o) const { return fromMantissa(m_ + o.m_); }
Decimal Decimal::operator-(const Decimal& o) const { return fromMantissa(m_ - o.m_); }
Decimal Decimal::operator-() const { return fromMantissa(-m_); }

Decimal Decimal::operator*(const Decimal& o) const {
    // Both factors are below 10^28, so split one to keep the product inside 128 bits.
    M a = m_ < 0 ? -m_ : m_;
    M b = o.m_ < 0 ? -o.m_ : o.m_;
    bool neg = (m_ < 0) != (o.m_ < 0);
    M ah = a / kOne, al = a % kOne;
    // a*b/10^8 = ah*b + al*b/10^8
    if (ah != 0 && b > kLimit / ah) throw PersistenceError(errc::kDecimalOverflow, "decimal value out of range", {});
    M high = ah * b;
    M low = divRound(al * b, kOne);
    M r = checked(high + low);
    return fromMantissa(neg ? -r : r);
}

Decimal Decimal::operator/(const Decimal& o) const {
    if (o.m_ == 0) throw PersistenceError(errc::kBadValue, "decimal division by zero", {});
    // (a/10^8)/(b/10^8) * 10^8 = a*10^8/b, computed in two steps to stay within 128 bits.
    M a = m_ < 0 ? -m_ : m_;
    M b = o.m_ < 0 ? -o.m_ : o.m_;
    bool neg = (m_ < 0) != (o.m_ < 0);
    M q = a / b;
    M r = a % b;
    if (q >= kLimit) throw PersistenceError(errc::kDecimalOverflow, "decimal value out of range", {});
    M result = q * kOne;
    // long division of the remainder, one digit at a time, plus one digit for rounding
    M frac = 0;
    for (int i = 0; i < kScale; ++i) {
        r *= 10;
        frac = frac * 10 + r / b;
        r %= b;
    }
    r *= 10;
    if (r / b >= 5) ++frac;
    result = checked(result + frac);
    return fromMantissa(neg ? -result : result);
}

std::ostream& operator<<(std::ostream& out, const Decimal& d) { return out << d.toString(); }

}  // namespace mobile
