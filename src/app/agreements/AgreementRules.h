#pragma once
// The rules of the special-agreement screens as pure functions: which agreements each segment lists, the live,
// in-force and age tests, the traffic lights and the summary light, and the number and date formats. The
// screens read an agreement into AgreementFigures and ask here; nothing here touches a database or a widget.
#include "mobile/values/Date.h"
#include "mobile/values/Decimal.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace agreements {

// Light levels; a level indexes kLightImages.
enum Light : int { kGrey = 0, kGreen = 1, kAmber = 2, kRed = 3 };
const char* lightImage(int level);  // "3gris", "3verde.png", "3ambar.png", "3rojo.png"

// What the rules read of one agreement.
struct AgreementFigures {
    std::string codacuer;
    std::optional<std::string> tipo, status;
    std::optional<mobile::Date> fechaIni, fechaFin;
    std::optional<mobile::Decimal> impacpro, rentabilidad;
    std::optional<std::int32_t> cuotasImpagadas;
};

// Segments of the dashboard.
enum Segment : int { kVivos = 0, kHistoricos = 1 };
// "Vivos" lists an absent or empty status and "A", "B", "C", "E"; "Históricos" every status but those four, so
// an absent or empty status is listed in both.
bool listedIn(const std::optional<std::string>& status, int segment);
// The list of a segment: the agreements it lists, in their order (a new list; the given one is not changed).
template <class List, class StatusOf>
List inSegment(const List& list, int segment, StatusOf statusOf) {
    List out;
    for (const auto& a : list)
        if (listedIn(statusOf(a), segment)) out.push_back(a);
    return out;
}
// The tabs' live test: exactly "A", "B", "C" or "E".
bool isVivo(const std::optional<std::string>& status);

// Whole Gregorian months from `from` to `to` (negative when `from` is later).
int wholeMonths(const mobile::Date& from, const mobile::Date& to);
// In force while fewer than six whole months have passed since the start; without a start, not in force. The
// one rule for the dashboard and both tabs.
bool isVigente(const std::optional<mobile::Date>& fechaIni, const mobile::Date& today);
// The earlier screen's age test: judged unless the end date lies more than six calendar months back.
bool isRecent(const std::optional<mobile::Date>& fechaFin, const mobile::Date& today);

// The integer part, truncated toward zero; absent counts as 0.
std::int64_t integerPart(const std::optional<mobile::Decimal>& d);

int amountLight(const std::optional<mobile::Decimal>& impacpro);                    // 12000 and more red, 6000 amber
int unpaidLight(const std::optional<std::int32_t>& cuotas);                         // over 3 red, 0 green
int profitabilityLight(const std::optional<mobile::Decimal>& rentabilidad);         // below -70 red, to -29 amber
int earlierProfitabilityLight(const std::optional<mobile::Decimal>& rentabilidad);  // below -50 red, to -29 amber
// By the month of the last amortisation against today's: this month or the one before green, two back amber,
// any other (older or later) red; none grey.
int lastAmortisationLight(const std::optional<mobile::Date>& last, const mobile::Date& today);
// The latest of the months, whatever their order; none for none.
std::optional<mobile::Date> latestMonth(const std::vector<mobile::Date>& months);

// The dashboard's lights of one agreement (amount and profitability grey unless in force).
int dashboardAmountLight(const AgreementFigures& a, const mobile::Date& today);
int dashboardProfitabilityLight(const AgreementFigures& a, const mobile::Date& today);

// The worst light over the live list, by type; the walk stops at red. `lastAmortisation` gives the
// last-amortisation light of an agreement (it reads its lines), asked only for the types that use it.
int summaryLight(const std::vector<AgreementFigures>& list, const mobile::Date& today,
                 const std::function<int(const AgreementFigures&)>& lastAmortisation);
// The earlier screen's summary: the amount light of the recent agreements only; stops at red.
int earlierSummaryLight(const std::vector<AgreementFigures>& list, const mobile::Date& today);

// The amount of `a` minus `b` on exact decimals, an absent operand counting as 0.
mobile::Decimal difference(const std::optional<mobile::Decimal>& a, const std::optional<mobile::Decimal>& b);

// Formats: "." every three digits, "," before the decimals, at least one integer digit; absent gives "".
std::string formatDecimal(const std::optional<mobile::Decimal>& d, int minFraction, int maxFraction);
inline std::string oneDecimal(const std::optional<mobile::Decimal>& d) { return formatDecimal(d, 1, 1); }
inline std::string upToTwoDecimals(const std::optional<mobile::Decimal>& d) { return formatDecimal(d, 1, 2); }
inline std::string twoDecimals(const std::optional<mobile::Decimal>& d) { return formatDecimal(d, 2, 2); }
std::string grouped(std::int64_t n);                                // the count format: "1.234"
std::string plainDecimal(const std::optional<mobile::Decimal>& d);  // as many decimals as it has, ungrouped: "1", "0,5", "1234"
std::string dayMonthYear(const std::optional<mobile::Date>& d);     // "dd/MM/yyyy"
// The earlier screen's agreement number: the value of its leading digits, 0 when it does not start with one.
std::string leadingNumber(const std::string& code);

}  // namespace agreements
