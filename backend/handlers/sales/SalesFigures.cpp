/*
 * Turns summed sales amounts into the text and percentages a row carries, using integers
 * throughout. In writeMeasures plain amounts go through decimalText and quotients through
 * roundedQuotient, whose result is again in hundredths. A zero divisor gives null, and
 * roundedQuotient relies on its callers to have tested for it.
 */
#include "backend/handlers/sales/SalesFigures.h"

#include <cstdlib>

namespace backend::sales {

std::string decimalText(std::int64_t hundredths) {
    const bool negative = hundredths < 0;
    // Negating in unsigned arithmetic keeps the smallest 64-bit value from overflowing.
    const std::uint64_t v = negative ? 0 - static_cast<std::uint64_t>(hundredths) : static_cast<std::uint64_t>(hundredths);
    std::string cents = std::to_string(v % 100);
    if (cents.size() < 2) cents.insert(0, "0");
    return (negative ? "-" : "") + std::to_string(v / 100) + "." + cents;
}

namespace {

// a * scale / b rounded half away from zero (b != 0). Demo amounts stay below 10^12 hundredths, so the
// product fits 64 bits.
std::int64_t roundedQuotient(std::int64_t a, std::int64_t scale, std::int64_t b) {
    const std::int64_t n = a * scale;
    std::int64_t q = n / b;
    const std::int64_t r = std::llabs(n % b);
    // Division truncates towards zero, so a remainder of half or more moves q one step away from
    // it: 1 against 32 at scale 10000 gives 312 remainder 16, hence 313, shown as 3.13.
    if (2 * r >= std::llabs(b)) q += ((n < 0) != (b < 0)) ? -1 : 1;
    return q;
}

}  // namespace

nlohmann::json ratio(std::int64_t a, std::int64_t b) {
    if (b == 0) return nullptr;
    // Both in hundredths: (a / b) * 100 as a percentage, kept in hundredths.
    return decimalText(roundedQuotient(a, 10000, b));
}

void writeMeasures(nlohmann::json& row, const Figures& f, const MeasureSet& set) {
    const Amounts& n = f.now;
    const Amounts& p = f.previous;
    row["UDS_VENTAS"] = decimalText(n.units);
    row["LITROS"] = decimalText(n.litres);
    row["VAR_LITROS"] = ratio(n.litres - p.litres, p.litres);
    if (set.full) {
        row["DESCUENTO"] = decimalText(n.discount);
        row["VENTA_BRUTA"] = decimalText(n.gross);
        row["DCTO_REAL"] = ratio(n.discount, n.gross);
        // Euros per litre: hundredths of euros over hundredths of litres.
        row["DCTO_LITROS"] = n.litres ? nlohmann::json(decimalText(roundedQuotient(n.discount, 100, n.litres))) : nullptr;
        // A difference in percentage points, each share rounded first: 10.00 now against 8.00
        // before gives 2.00.
        if (n.gross && p.gross)
            row["VAR_DCTO"] =
                decimalText(roundedQuotient(n.discount, 10000, n.gross) - roundedQuotient(p.discount, 10000, p.gross));
        else
            row["VAR_DCTO"] = nullptr;
    } else if (set.gross) {
        row["VENTA_BRUTA"] = decimalText(n.gross);
    }
    if (set.contribution) {
        const std::int64_t cb = n.gross - n.discount - n.cost, cbPrevious = p.gross - p.discount - p.cost;
        row["CONTR_BRUTA"] = decimalText(cb);
        // Dividing by the size of the earlier contribution keeps a rise positive: from -50.00 to
        // -25.00 gives 50.00, where the signed divisor would give -50.00.
        row["VAR_CB"] = ratio(cb - cbPrevious, cbPrevious < 0 ? -cbPrevious : cbPrevious);
    }
}

}  // namespace backend::sales
