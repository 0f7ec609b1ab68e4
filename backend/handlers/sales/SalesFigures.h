#pragma once
// The exact arithmetic of the demo's sales figures. Amounts are kept in hundredths, so that a brand's or a
// category's row is exactly the sum of its lines and a year-to-date row exactly the running sum of its
// months; the ratios of a row (discount share, discount per litre, variations) are computed from its own
// sums, as a data warehouse does, never summed.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace backend::sales {

// One period's amounts of one line, in hundredths (units, litres, euros).
struct Amounts {
    std::int64_t units = 0, litres = 0, discount = 0, gross = 0, cost = 0;

    Amounts& operator+=(const Amounts& o) {
        units += o.units;
        litres += o.litres;
        discount += o.discount;
        gross += o.gross;
        cost += o.cost;
        return *this;
    }
};

// This year's amounts beside the previous year's, for the variations.
struct Figures {
    Amounts now, previous;

    Figures& operator+=(const Figures& o) {
        now += o.now;
        previous += o.previous;
        return *this;
    }
};

// "12.34", "-0.50": hundredths as the exact decimal text the wire carries.
std::string decimalText(std::int64_t hundredths);
// a * 100 / b in hundredths, rounded half away from zero; null when b is 0.
nlohmann::json ratio(std::int64_t a, std::int64_t b);

// The measures a row shows. `full` adds DESCUENTO, VENTA_BRUTA, DCTO_REAL, DCTO_LITROS and VAR_DCTO;
// `contribution` adds CONTR_BRUTA and VAR_CB; `gross` adds VENTA_BRUTA alone (daily non-beer rows).
struct MeasureSet {
    bool full = false;
    bool contribution = false;
    bool gross = false;
};
void writeMeasures(nlohmann::json& row, const Figures& f, const MeasureSet& set);

}  // namespace backend::sales
