/*
 * Turns a decimal into text with a comma before the fraction and, if asked, dots between
 * thousands. format rounds first through roundHalfEven and then takes the digits from the integer
 * mantissa, so no floating point enters the result.
 */
#include "app/common/ZDecimalFormatter.h"

#include <algorithm>
#include <string>

namespace {
namespace FILE_LOCAL {

mobile::DecimalMantissa power10(int n) {
    mobile::DecimalMantissa p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

}  // namespace FILE_LOCAL
}  // namespace

mobile::Decimal ZDecimalFormatter::roundHalfEven(const mobile::Decimal& value, int fractionDigits) {
    const int digits = std::clamp(fractionDigits, 0, mobile::Decimal::kScale);
    // The mantissa counts steps of 10^-kScale, so unit is the size of one step at the last digit
    // kept; at full scale it is 1 and the value comes back unchanged.
    const mobile::DecimalMantissa unit = FILE_LOCAL::power10(mobile::Decimal::kScale - digits);
    const mobile::DecimalMantissa m = value.mantissa();
    const bool negative = m < 0;
    // Working on the magnitude makes rounding symmetric: to no decimals, 2.5 and -2.5 give 2 and
    // -2, while 3.5 gives 4.
    const mobile::DecimalMantissa a = negative ? -m : m;
    mobile::DecimalMantissa q = a / unit;
    const mobile::DecimalMantissa r = a % unit;
    if (r * 2 > unit || (r * 2 == unit && q % 2 == 1)) ++q;
    const mobile::DecimalMantissa rounded = q * unit;
    return mobile::Decimal::fromMantissa(negative ? -rounded : rounded);
}

QString ZDecimalFormatter::format(const mobile::Decimal& value, int minFractionDigits, int maxFractionDigits, bool grouping) {
    const int maxDigits = std::clamp(maxFractionDigits, 0, mobile::Decimal::kScale);
    // The maximum wins over a larger minimum: a minimum of 3 with a maximum of 2 is taken as 2.
    const int minDigits = std::clamp(minFractionDigits, 0, maxDigits);
    const mobile::Decimal rounded = roundHalfEven(value, maxDigits);
    // A figure that shows as zero shows without a sign.
    const bool negative = rounded.isNegative();

    mobile::DecimalMantissa m = rounded.mantissa();
    if (m < 0) m = -m;
    const mobile::DecimalMantissa scale = FILE_LOCAL::power10(mobile::Decimal::kScale);
    mobile::DecimalMantissa whole = m / scale;
    mobile::DecimalMantissa fraction = m % scale;

    std::string integer;
    // The loop runs at least once, so a zero whole part still gives "0".
    do {
        integer.insert(integer.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
        whole /= 10;
    } while (whole > 0);
    // Going from the right keeps the remaining positions valid: 1234567 becomes 1234.567, then
    // 1.234.567.
    if (grouping)
        for (int i = static_cast<int>(integer.size()) - 3; i > 0; i -= 3) integer.insert(static_cast<std::size_t>(i), 1, '.');

    std::string digits;
    for (int i = 0; i < mobile::Decimal::kScale; ++i) {
        const mobile::DecimalMantissa place = FILE_LOCAL::power10(mobile::Decimal::kScale - 1 - i);
        digits.push_back(static_cast<char>('0' + static_cast<int>(fraction / place)));
        fraction %= place;
    }
    // Rounding has already made the digits cut here zero, so nothing is lost; zeros beyond the
    // minimum go next.
    digits.resize(static_cast<std::size_t>(maxDigits));
    while (static_cast<int>(digits.size()) > minDigits && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    out += integer;
    if (!digits.empty()) out += "," + digits;
    return QString::fromStdString(out);
}
