/*
 * Turns an agreement's figures into light levels whose numeric order is their severity, so a
 * summary is a running maximum that can stop at red. Month arithmetic goes through one continuous
 * month count, and amounts and percentages are cut to whole numbers before they meet a threshold.
 * Missing values do not fail; each rule gives them a fixed meaning.
 */
#include "app/agreements/AgreementRules.h"

#include "app/common/ZDecimalFormatter.h"

#include <algorithm>

namespace agreements {

namespace {

// A continuous count makes year ends disappear: December 2023 is 24287 and January 2024 is 24288,
// one apart.
int monthIndex(const mobile::Date& d) { return d.year() * 12 + (d.month() - 1); }

bool isOneOf(const std::optional<std::string>& s, std::initializer_list<const char*> values) {
    return s && std::any_of(values.begin(), values.end(), [&](const char* v) { return *s == v; });
}

}  // namespace

const char* lightImage(int level) {
    static const char* const kImages[] = {"3gris", "3verde.png", "3ambar.png", "3rojo.png"};
    // Levels outside the table are pulled to its ends, so -1 gives the grey image and 7 the red
    // one.
    return kImages[std::clamp(level, 0, 3)];
}

bool isVivo(const std::optional<std::string>& status) { return isOneOf(status, {"A", "B", "C", "E"}); }

bool listedIn(const std::optional<std::string>& status, int segment) {
    if (segment == kVivos) return !status || status->empty() || isVivo(status);
    if (segment == kHistoricos) return !isVivo(status);
    return false;
}

// From 31 January to 28 February the count is 1, but day 28 is before 31, so the result is 0.
// Backwards, from 15 March to 20 January, -2 becomes -1.
int wholeMonths(const mobile::Date& from, const mobile::Date& to) {
    int months = monthIndex(to) - monthIndex(from);
    // A month is whole once its day has come round again.
    if (months > 0 && to.day() < from.day()) --months;
    if (months < 0 && to.day() > from.day()) ++months;
    return months;
}

// A start on 15 January is in force through 14 July (5 whole months) and no longer on 15 July (6).
// A start in the future gives zero or a negative count and so passes too.
bool isVigente(const std::optional<mobile::Date>& fechaIni, const mobile::Date& today) {
    return fechaIni && wholeMonths(*fechaIni, today) < 6;
}

bool isRecent(const std::optional<mobile::Date>& fechaFin, const mobile::Date& today) {
    if (!fechaFin) return true;
    // Six months back from 31 August 2024 is February with day 31, which does not exist, so the
    // day drops to 29 before the date is built. An end date exactly on that limit still counts as
    // recent.
    int index = monthIndex(today) - 6;
    const int year = index / 12, month = index % 12 + 1;
    int day = today.day();
    while (!mobile::Date::valid(year, month, day)) --day;
    return !(*fechaFin < mobile::Date(year, month, day));
}

std::int64_t integerPart(const std::optional<mobile::Decimal>& d) {
    if (!d) return 0;
    return static_cast<std::int64_t>(d->mantissa() / 100000000);  // the scale is 8; division truncates toward zero
}

// The cents are gone before the comparison: 11999.99 counts as 11999 and stays amber, 12000 is
// red.
int amountLight(const std::optional<mobile::Decimal>& impacpro) {
    const auto n = integerPart(impacpro);
    return n > 11999 ? kRed : n > 5999 ? kAmber : kGreen;
}

int unpaidLight(const std::optional<std::int32_t>& cuotas) {
    const int n = cuotas.value_or(0);
    return n > 3 ? kRed : n == 0 ? kGreen : kAmber;
}

// Truncation toward zero shifts the limits for fractions: -70.5 counts as -70 and is amber, -71 is
// red, and -28.9 counts as -28 and is green.
int profitabilityLight(const std::optional<mobile::Decimal>& rentabilidad) {
    const auto n = integerPart(rentabilidad);
    return n < -70 ? kRed : n <= -29 ? kAmber : kGreen;
}

// Differs from profitabilityLight only in the red limit: -60 is red here and amber there.
int earlierProfitabilityLight(const std::optional<mobile::Decimal>& rentabilidad) {
    const auto n = integerPart(rentabilidad);
    return n < -50 ? kRed : n <= -29 ? kAmber : kGreen;
}

int lastAmortisationLight(const std::optional<mobile::Date>& last, const mobile::Date& today) {
    if (!last) return kGrey;
    // Only calendar months count, not days: on 1 March, a last amortisation on 31 January is two
    // months back and amber.
    const int back = monthIndex(today) - monthIndex(*last);
    return back == 0 || back == 1 ? kGreen : back == 2 ? kAmber : kRed;
}

std::optional<mobile::Date> latestMonth(const std::vector<mobile::Date>& months) {
    std::optional<mobile::Date> out;
    for (const auto& m : months)
        if (!out || m > *out) out = m;
    return out;
}

int dashboardAmountLight(const AgreementFigures& a, const mobile::Date& today) {
    return isVigente(a.fechaIni, today) ? amountLight(a.impacpro) : kGrey;
}

int dashboardProfitabilityLight(const AgreementFigures& a, const mobile::Date& today) {
    return isVigente(a.fechaIni, today) ? profitabilityLight(a.rentabilidad) : kGrey;
}

int summaryLight(const std::vector<AgreementFigures>& list, const mobile::Date& today,
                 const std::function<int(const AgreementFigures&)>& lastAmortisation) {
    int s = kGrey;
    for (const auto& a : list) {
        // YFPE and ZPEX are judged by amount, YPRA by unpaid instalments. Every type but YPRA, an
        // absent one included, is also judged by profitability.
        const bool byAmount = isOneOf(a.tipo, {"YFPE", "ZPEX"});
        const bool ypra = isOneOf(a.tipo, {"YPRA"});
        if (byAmount)
            s = std::max(s, dashboardAmountLight(a, today));
        else if (ypra)
            s = std::max(s, unpaidLight(a.cuotasImpagadas));
        if (!ypra) s = std::max(s, dashboardProfitabilityLight(a, today));
        // Asked last and only below red, because the callback may read the store and could not
        // worsen a red light. An empty callback leaves this test out.
        if ((byAmount || ypra) && s < kRed && lastAmortisation) s = std::max(s, lastAmortisation(a));
        if (s == kRed) break;
    }
    return s;
}

// Looks at neither type nor status. When no agreement is recent the result stays grey.
int earlierSummaryLight(const std::vector<AgreementFigures>& list, const mobile::Date& today) {
    int s = kGrey;
    for (const auto& a : list) {
        if (!isRecent(a.fechaFin, today)) continue;
        s = std::max(s, amountLight(a.impacpro));
        if (s == kRed) break;
    }
    return s;
}

mobile::Decimal difference(const std::optional<mobile::Decimal>& a, const std::optional<mobile::Decimal>& b) {
    return a.value_or(mobile::Decimal()) - b.value_or(mobile::Decimal());
}

std::string grouped(std::int64_t n) {
    const bool negative = n < 0;
    // Negating after the conversion to unsigned keeps the lowest 64-bit value valid, where
    // negating the signed number would overflow.
    std::string digits = std::to_string(negative ? -static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A dot goes in wherever the digits still to come are a multiple of three: 1234567 gets
        // one before the 2 and one before the 5, giving 1.234.567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string formatDecimal(const std::optional<mobile::Decimal>& d, int minFraction, int maxFraction) {
    if (!d) return {};
    return ZDecimalFormatter::format(*d, minFraction, maxFraction).toStdString();
}

std::string plainDecimal(const std::optional<mobile::Decimal>& d) {
    // The stored text would show "0.5", which a Spanish reader takes for a grouped number.
    return d ? ZDecimalFormatter::format(*d, 0, 8, false).toStdString() : std::string();
}

std::string dayMonthYear(const std::optional<mobile::Date>& d) {
    if (!d) return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d->day(), d->month(), d->year());
    return buf;
}

// Works on text rather than converting, so a long code cannot overflow. "00123A" gives "123",
// while "000" and "A1" both give "0".
std::string leadingNumber(const std::string& code) {
    std::size_t end = 0;
    while (end < code.size() && std::isdigit(static_cast<unsigned char>(code[end]))) ++end;
    const std::string digits = code.substr(0, end);
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

}  // namespace agreements
