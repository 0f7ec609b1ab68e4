#pragma once
// Exact decimal(28,8): money, volumes and quantities. No binary floating point anywhere; the text
// form is what the schema stores and JSON carries.
#include <compare>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace mobile {

__extension__ typedef __int128 DecimalMantissa;

class Decimal {
public:
    static constexpr int kScale = 8;
    static constexpr int kPrecision = 28;

    constexpr Decimal() = default;
    Decimal(std::int64_t whole);  // NOLINT: implicit, like the integers it stands for

    // "-12.345", "+3", ".5", "1e3", "1.5E-2". More than 8 fractional digits round half away from
    // zero; more than 20 integer digits, or anything that is not a number, is refused.
    static std::optional<Decimal> parse(std::string_view text);
    // As parse, raising a PersistenceError for text that is not a decimal(28,8).
    static Decimal fromText(std::string_view text);
    static Decimal fromMantissa(DecimalMantissa scaled);  // value * 10^8, range-checked

    // Shortest exact text: no exponent, no trailing fractional zeros, "0" for zero.
    std::string toString() const;
    // Room for any decimal's text: sign, 20 integer digits, point and 8 fractional digits.
    static constexpr std::size_t kTextSize = 32;
    // Writes the text of toString() into `out` (kTextSize chars) and returns its end.
    char* write(char* out) const;
    // The shortest exact text of a plain decimal text (-?D+(.D+)?, at most 20 integer and 8 fractional digits),
    // made without reading the decimal: what parse(text)->toString() gives. `text` itself when it is that already
    // (most are), else written into `room`. None, with `room` untouched, for any other text.
    static std::optional<std::string_view> shortestText(std::string_view text, std::string& room);
    // Exactly `places` fractional digits (0..8), rounding half away from zero.
    std::string toFixed(int places) const;

    DecimalMantissa mantissa() const { return m_; }
    bool isZero() const { return m_ == 0; }
    bool isNegative() const { return m_ < 0; }

    // Arithmetic raises a PersistenceError when the result leaves decimal(28,8).
    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator-() const;
    // Products and quotients round half away from zero at the 8th fractional digit.
    Decimal operator*(const Decimal& o) const;
    Decimal operator/(const Decimal& o) const;
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }

    bool operator==(const Decimal& o) const { return m_ == o.m_; }
    std::strong_ordering operator<=>(const Decimal& o) const {
        return m_ < o.m_ ? std::strong_ordering::less : (m_ > o.m_ ? std::strong_ordering::greater : std::strong_ordering::equal);
    }

private:
    // Stored on 8-byte alignment, not 16: a value of any kind (mobile::Value) is then 40 bytes instead of 48, and
    // an object's values take a sixth less memory.
    __extension__ typedef __int128 StoredMantissa __attribute__((aligned(8)));
    StoredMantissa m_ = 0;
};

std::ostream& operator<<(std::ostream& out, const Decimal& d);

}  // namespace mobile
