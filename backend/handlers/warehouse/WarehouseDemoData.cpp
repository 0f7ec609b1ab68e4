/*
 * Makes up warehouse figures for distributors and points of sale and stores them in the back end.
 * For a partner and month, generate draws one Period for this year and one for the year before;
 * profitAndLossRows turns the pair into concept rows, and purchaseRows does the like for a
 * distributor's brands. The same two builders, fed with running sums, give the year-to-date
 * tables, so the months must come oldest first. Volumes and euros stay whole hundredths until they
 * are written as text. A partner's generator is seeded from its own key.
 */
#include "backend/handlers/warehouse/WarehouseDemoData.h"

#include "backend/handlers/pdvlist/PdvListLayouts.h"
#include "backend/handlers/sales/SalesFigures.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <stdexcept>

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;
namespace chr = std::chrono;

// warehouseConcepts must have this many entries in the same order as rules(), because the rows are
// built with one index into both.
constexpr std::size_t kConcepts = 19;

// How a concept's amount arises: a share of gross sales with a sign, or the sum of the lines above it.
enum class Kind { Income, Expense, Mixed, Subtotal };

// Both bounds are inclusive. generate applies the drawn share to the beer sales, amounts[0], not
// to gross().
struct ConceptRule {
    Kind kind;
    int lowPerMille, highPerMille;  // share of gross sales
};

// Index i holds the rule of concept i + 1, so index 4 is concept 05. Moving a Subtotal means
// changing subtotalFrom as well, which has the positions 4 and 13 written into it.
const std::array<ConceptRule, kConcepts>& rules() {
    static const std::array<ConceptRule, kConcepts> r{{
        {Kind::Income, 0, 0},       // 01: the beer sales themselves
        {Kind::Income, 80, 220},    // 02
        {Kind::Expense, 40, 90},    // 03
        {Kind::Expense, 15, 45},    // 04
        {Kind::Subtotal, 0, 0},     // 05 = 01..04
        {Kind::Expense, 480, 560},  // 06
        {Kind::Expense, 25, 50},    // 07
        {Kind::Expense, 10, 25},    // 08
        {Kind::Expense, 30, 60},    // 09
        {Kind::Expense, 20, 45},    // 10
        {Kind::Expense, 8, 20},     // 11
        {Kind::Expense, 5, 18},     // 12
        {Kind::Expense, 2, 8},      // 13
        {Kind::Subtotal, 0, 0},     // 14 = 05..13
        {Kind::Expense, 20, 40},    // 15
        {Kind::Expense, 6, 15},     // 16
        {Kind::Subtotal, 0, 0},     // 17 = 14..16
        {Kind::Mixed, 1, 6},        // 18
        {Kind::Mixed, 1, 4},        // 19
    }};
    return r;
}

// The lines a subtotal sums: from the previous subtotal (itself included) to the line before it.
std::size_t subtotalFrom(std::size_t i) { return i == 4 ? 0 : i == 13 ? 4 : 13; }

// One period of a partner: its volume and its concept amounts, in hundredths.
struct Period {
    std::int64_t hectolitres = 0;
    std::array<std::int64_t, kConcepts> amounts{};

    // Adds subtotals like any other line. That stays right because a subtotal is a plain sum: the
    // months' subtotals add up to the subtotal of the added months.
    Period& operator+=(const Period& o) {
        hectolitres += o.hectolitres;
        for (std::size_t i = 0; i < kConcepts; ++i) amounts[i] += o.amounts[i];
        return *this;
    }
    // Concepts 01 and 02, the base of the PORC_VB columns.
    std::int64_t gross() const { return amounts[0] + amounts[1]; }
};

// a / b in hundredths for hundredths a and b, rounded half away from zero; nothing when b is 0.
std::optional<std::int64_t> perUnit(std::int64_t a, std::int64_t b) {
    if (b == 0) return std::nullopt;
    // The hundredths of a and b cancel out in the division, so the factor brings them back: 20.00
    // by 3.00 is 2000 * 100 / 300 = 666 with remainder 200, and as 400 >= 300 it rounds up to 667,
    // that is 6.67.
    const std::int64_t num = a * 100;
    const std::int64_t q = num / b, r = num % b;
    const bool up = 2 * std::llabs(r) >= std::llabs(b);
    // The direction comes from the signs of num and b, since q can be 0: a = -1 and b = 200 give q
    // = 0 and r = -100, which must round to -1 and not to 1.
    return up ? q + ((num < 0) != (b < 0) ? -1 : 1) : q;
}

// A quotient that does not exist becomes a JSON null and so stays distinct from 0.
json text(const std::optional<std::int64_t>& hundredths) {
    return hundredths ? json(sales::decimalText(*hundredths)) : json(nullptr);
}

// Draws one month of one partner: first the volume, then the beer sales from it, then the other
// concepts in ascending order. month must be 1 to 12, as it indexes kSeason.
Period generate(std::mt19937& rng, std::int64_t baseHectolitres, int month) {
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Percent of the base volume, January first.
    static const int kSeason[12] = {80, 82, 92, 100, 112, 128, 142, 140, 115, 100, 86, 96};
    Period p;
    // A base of 100000 (1000.00 hectolitres) in July is 142000 after the season, and 127800 with a
    // draw of 90. The floor of 100, one hectolitre, keeps the volume above zero for the divisions
    // per hectolitre.
    p.hectolitres = std::max<std::int64_t>(100, baseHectolitres * kSeason[month - 1] / 100 * between(85, 115) / 100);
    // Beer sales: 95 to 125 euros a hectolitre.
    p.amounts[0] = p.hectolitres * between(9500, 12500) / 100;
    const std::int64_t beer = p.amounts[0];
    for (std::size_t i = 1; i < kConcepts; ++i) {
        const ConceptRule& r = rules()[i];
        // Beer sales of 12780000 with a draw of 500 per mille give 6390000, which an expense
        // stores as -6390000. Since expenses are negative, the subtotals need only add.
        const std::int64_t share = beer * between(r.lowPerMille, r.highPerMille) / 1000;
        switch (r.kind) {
            case Kind::Income:
                p.amounts[i] = share;
                break;
            case Kind::Expense:
                p.amounts[i] = -share;
                break;
            case Kind::Mixed:
                // One draw in three makes it an income, the others an expense.
                p.amounts[i] = between(0, 2) == 0 ? share : -share;
                break;
            case Kind::Subtotal: {
                std::int64_t sum = 0;
                // For i = 13 this adds the indexes 4 to 12, concepts 05 to 13. It relies on the
                // ascending loop: the earlier subtotal at index 4 is already filled and brings
                // concepts 01 to 04 with it, so they are not counted twice.
                for (std::size_t j = subtotalFrom(i); j < i; ++j) sum += p.amounts[j];
                p.amounts[i] = sum;
                break;
            }
        }
    }
    return p;
}

// Keeps the last two digits: 7 gives "07".
std::string twoDigits(unsigned n) {
    return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

// Year and month without a separator: March 2024 is "202403".
std::string monthCode(chr::year_month ym) {
    return std::to_string(static_cast<int>(ym.year())) + twoDigits(static_cast<unsigned>(ym.month()));
}

// The full months before today's month, oldest first: "2024-03-15" with a count of 3 gives
// December 2023, January 2024 and February 2024. The month of today is left out.
std::vector<chr::year_month> monthsBefore(const std::string& today, int count) {
    int y = 0;
    unsigned m = 0, d = 0;
    // The day must be there for the count of 3, though only year and month are used.
    if (std::sscanf(today.c_str(), "%d-%u-%u", &y, &m, &d) != 3)
        throw std::invalid_argument("a day is written yyyy-MM-dd: " + today);
    const chr::year_month current{chr::year{y}, chr::month{m}};
    std::vector<chr::year_month> out;
    // Subtracting chrono months carries over into the year before by itself.
    for (int i = count; i >= 1; --i) out.push_back(current - chr::months{i});
    return out;
}

// Mixes the key into the seed character by character: seed 1 and key "A" give 1 * 31 + 65 = 96.
// Unsigned arithmetic wraps on overflow, so long keys are fine, and a partner keeps its random
// sequence whatever other partners are loaded.
unsigned seedFor(unsigned seed, const std::string& key) {
    unsigned h = seed;
    for (unsigned char c : key) h = h * 31u + c;
    return h;
}

// How a profit and loss states its variation of euros against the year before: the distributor's as an amount,
// the point of sale's as a percentage of the year before's. The variation of euros per hectolitre is an amount in
// both, beside its percentage (PORC_VA_EH), so the two columns never repeat each other.
enum class Variation { Amount, Percent };

// The rows of a profit and loss: one per concept of each period, keyed by the owner's code column.
void profitAndLossRows(std::vector<json>& out, const std::string& entity, const char* codeColumn, const std::string& code,
                       const std::string& month, const Period& now, const Period& previous, Variation variation) {
    const auto& concepts = warehouseConcepts();
    for (std::size_t i = 0; i < kConcepts; ++i) {
        // previous must cover the same month, or the same months of the year, one year earlier.
        const std::int64_t e = now.amounts[i], ea = previous.amounts[i];
        const auto ehl = perUnit(e, now.hectolitres), ehla = perUnit(ea, previous.hectolitres);
        json row{{codeColumn, code}, {"CODCONCEP", concepts[i].first}, {"CODIGMES", month}, {"DESCONCEP", concepts[i].second}};
        // Month and concept together tell apart the rows that one code has in an entity.
        row["surrogateKey"] = backEndSurrogateKey(entity, code, month + concepts[i].first);
        row["EUROS"] = sales::decimalText(e);
        row["EUROS_HL"] = text(ehl);
        row["PORC_VB"] = sales::ratio(e, now.gross());
        row["EUROS_AA"] = sales::decimalText(ea);
        row["EUROS_HL_AA"] = text(ehla);
        row["PORC_VB_AA"] = sales::ratio(ea, previous.gross());
        // Divides by the size of the earlier amount, so the sign of the result is that of the
        // change itself: an expense going from -100 to -120 is -20 against 100, a negative
        // variation.
        row["VAR_EUROS"] =
            variation == Variation::Percent ? sales::ratio(e - ea, std::llabs(ea)) : json(sales::decimalText(e - ea));
        // Subtracts the two rounded figures, so the variation agrees with the EUROS_HL and
        // EUROS_HL_AA shown beside it. Either one missing leaves it null.
        row["VAR_EUROS_HL"] = ehl && ehla ? text(*ehl - *ehla) : json(nullptr);
        row["PORC_VA_EH"] = ehl && ehla ? sales::ratio(*ehl - *ehla, std::llabs(*ehla)) : json(nullptr);
        row["AGREGADO"] = rules()[i].kind == Kind::Subtotal ? "X" : "";
        out.push_back(std::move(row));
    }
}

const std::vector<std::pair<const char*, const char*>>& brands() {
    static const std::vector<std::pair<const char*, const char*>> b{
        {"M01", "Aurora"},        {"M02", "Montaña Roja"}, {"M03", "Cierzo"},     {"M04", "Brisa del Sur"},
        {"M05", "Alba"},          {"M06", "Roble Viejo"},  {"M07", "Faro Norte"}, {"M08", "Sierra Clara"},
        {"M09", "Lúpulo Dorado"}, {"M10", "Mar de Trigo"}, {"M11", "Veleta"},     {"M12", "Candil"},
        {"M13", "Trébol"},        {"M14", "Cumbre"},       {"M15", "Rocío"},      {"M16", "Almendro"},
        {"M17", "Ribera Fresca"}, {"M18", "Solana"},       {"M19", "Nogal"},      {"M20", "Azahar"},
    };
    return b;
}

// The three vectors run in parallel: position i in now and previous belongs to the brand at
// brands[i].
struct BrandVolumes {
    std::vector<std::size_t> brands;          // indexes into brands()
    std::vector<std::int64_t> now, previous;  // hundredths of a hectolitre, per chosen brand
};

void purchaseRows(std::vector<json>& out, const std::string& entity, const std::string& code, const std::string& month,
                  const BrandVolumes& v) {
    // Added up before any row is built, because the weight of a brand is its share of the total.
    std::int64_t total = 0, totalAa = 0;
    for (std::size_t i = 0; i < v.brands.size(); ++i) {
        total += v.now[i];
        totalAa += v.previous[i];
    }
    auto row = [&](const std::string& brand, const std::string& name, std::int64_t vol, std::int64_t volAa) {
        json r{{"CODDISTRIB", code}, {"CODMARCA", brand}, {"CODIGMES", month}, {"DESMARCA", name}};
        r["surrogateKey"] = backEndSurrogateKey(entity, code, month + brand);
        r["VOL"] = sales::decimalText(vol);
        r["PORC_PESO"] = sales::ratio(vol, total);
        r["VOL_AA"] = sales::decimalText(volAa);
        r["PORC_PESO_AA"] = sales::ratio(volAa, totalAa);
        r["VAR_VOL"] = sales::ratio(vol - volAa, volAa);  // a brand new this year has no variation
        out.push_back(std::move(r));
    };
    for (std::size_t i = 0; i < v.brands.size(); ++i)
        row(brands()[v.brands[i]].first, brands()[v.brands[i]].second, v.now[i], v.previous[i]);
    // The sum of the brands as a row of its own, under the code "-", which is no brand's code in
    // brands().
    row("-", "TOTAL", total, totalAa);
}

}  // namespace FILE_LOCAL
}  // namespace

// The position matters, not just the code: entry i takes its amounts and its subtotal mark from
// index i of a Period and of rules().
const std::vector<std::pair<std::string, std::string>>& warehouseConcepts() {
    static const std::vector<std::pair<std::string, std::string>> c{
        {"01", "Ventas brutas cerveza"},
        {"02", "Ventas brutas otras bebidas"},
        {"03", "Descuentos comerciales"},
        {"04", "Rappels y bonificaciones"},
        {"05", "Ventas netas"},
        {"06", "Coste de la mercancía"},
        {"07", "Transporte y distribución"},
        {"08", "Almacenaje"},
        {"09", "Personal de reparto"},
        {"10", "Personal comercial"},
        {"11", "Vehículos y combustible"},
        {"12", "Publicidad y promoción"},
        {"13", "Mermas y roturas"},
        {"14", "Margen de contribución"},
        {"15", "Gastos generales"},
        {"16", "Amortizaciones"},
        {"17", "Resultado de explotación"},
        {"18", "Resultado financiero"},
        {"19", "Otros ingresos y gastos"},
    };
    return c;
}

std::map<std::string, std::vector<nlohmann::json>> warehouseDistributorRows(const std::string& number, int index,
                                                                            const WarehouseDemoOptions& options) {
    std::map<std::string, std::vector<nlohmann::json>> out;
    // Hits the positions 6, 13, 20 and so on in the list. The empty map is how
    // loadWarehouseDemoData notices it.
    if (index % 7 == 6) return out;  // a distributor the warehouse has no figures for
    std::mt19937 rng(FILE_LOCAL::seedFor(options.seed, number));
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const auto months = FILE_LOCAL::monthsBefore(options.today, options.distributorMonths);
    const std::int64_t base = between(800, 6000) * 100;  // hectolitres a month, in hundredths

    // Brands the distributor buys, a few of them new this year.
    FILE_LOCAL::BrandVolumes chosen;
    // Shuffles the indexes of all brands and keeps the first 8 to 20, so no brand comes twice. The
    // upper bound must not exceed the number of brands, or resize would fill up with index 0.
    std::vector<std::size_t> all(FILE_LOCAL::brands().size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    std::shuffle(all.begin(), all.end(), rng);
    all.resize(static_cast<std::size_t>(between(8, 20)));
    chosen.brands = all;
    std::vector<int> weight, isNew;
    for (std::size_t i = 0; i < all.size(); ++i) {
        weight.push_back(between(5, 100));
        // About one brand in ten is new and has no volume the year before.
        isNew.push_back(between(0, 9) == 0 ? 1 : 0);
    }

    // Sums since the start of the year, with the same brands in the same positions as chosen.
    FILE_LOCAL::Period runningNow, runningPrevious;
    FILE_LOCAL::BrandVolumes runningBrands = chosen;
    runningBrands.now.assign(all.size(), 0);
    runningBrands.previous.assign(all.size(), 0);
    int year = 0;
    // loadWarehouseDemoData names the distributor at index 1 in its summary, so the two places
    // must change together.
    const bool shortYearToDate = index == 1;
    for (std::size_t m = 0; m < months.size(); ++m) {
        const auto ym = months[m];
        const int monthNumber = static_cast<int>(static_cast<unsigned>(ym.month()));
        // The year-to-date sums start afresh with a new year. In the first year they start at the
        // first month generated, which need not be January.
        if (static_cast<int>(ym.year()) != year) {
            year = static_cast<int>(ym.year());
            runningNow = {};
            runningPrevious = {};
            std::fill(runningBrands.now.begin(), runningBrands.now.end(), 0);
            std::fill(runningBrands.previous.begin(), runningBrands.previous.end(), 0);
        }
        const FILE_LOCAL::Period now = FILE_LOCAL::generate(rng, base, monthNumber);
        // The year before has a base of 85 to 110 percent of this year's, so the distributors grow
        // or shrink.
        const FILE_LOCAL::Period previous = FILE_LOCAL::generate(rng, base * between(85, 110) / 100, monthNumber);
        runningNow += now;
        runningPrevious += previous;
        const std::string code = FILE_LOCAL::monthCode(ym);
        FILE_LOCAL::profitAndLossRows(out["DIST_CR_DW"], "DIST_CR_DW", "CODDISTRIB", number, code, now, previous,
                                      FILE_LOCAL::Variation::Amount);

        // A copy of chosen has the brands but empty volumes, which the loop fills in brand order.
        FILE_LOCAL::BrandVolumes month = chosen;
        int weights = 0;
        for (int w : weight) weights += w;
        for (std::size_t i = 0; i < all.size(); ++i) {
            // Splits the month's volume by weight: 127800 with a weight of 50 out of 400 gives
            // 15975. The division cuts off fractions, which is why the TOTAL row adds the brands
            // up and does not use the period's volume. With at least 8 brands of weight 5 or more,
            // weights is never 0.
            const std::int64_t vol = now.hectolitres * weight[i] / weights;
            const std::int64_t volAa = isNew[i] ? 0 : previous.hectolitres * weight[i] * between(80, 120) / 100 / weights;
            month.now.push_back(vol);
            month.previous.push_back(volAa);
            runningBrands.now[i] += vol;
            runningBrands.previous[i] += volAa;
        }
        FILE_LOCAL::purchaseRows(out["DIST_MARCA_DW"], "DIST_MARCA_DW", number, code, month);
        if (shortYearToDate && m + 1 == months.size()) continue;  // the warehouse has not closed the last month yet
        // The running sums already include this month, so the row for a month holds the year up to
        // and including it.
        profitAndLossRows(out["DIST_ACCUM_AGNO_CR_DW"], "DIST_ACCUM_AGNO_CR_DW", "CODDISTRIB", number, code, runningNow,
                          runningPrevious, FILE_LOCAL::Variation::Amount);
        FILE_LOCAL::purchaseRows(out["DIST_ACCUM_AGNO_MARCA_DW"], "DIST_ACCUM_AGNO_MARCA_DW", number, code, runningBrands);
    }
    return out;
}

std::map<std::string, std::vector<nlohmann::json>> warehousePointOfSaleRows(const std::string& pdvKey,
                                                                            const WarehouseDemoOptions& options) {
    std::map<std::string, std::vector<nlohmann::json>> out;
    // The seed plus 1 keeps a point of sale from drawing the same sequence as a distributor with
    // the same key.
    std::mt19937 rng(FILE_LOCAL::seedFor(options.seed + 1, pdvKey));
    // 5 to 80 hectolitres a month, in hundredths, far below a distributor's 800 to 6000.
    const std::int64_t base = std::uniform_int_distribution<int>(5, 80)(rng) * 100;
    FILE_LOCAL::Period runningNow, runningPrevious;
    int year = 0;
    for (const auto& ym : FILE_LOCAL::monthsBefore(options.today, options.pdvMonths)) {
        if (static_cast<int>(ym.year()) != year) {
            year = static_cast<int>(ym.year());
            runningNow = {};
            runningPrevious = {};
        }
        const int monthNumber = static_cast<int>(static_cast<unsigned>(ym.month()));
        const FILE_LOCAL::Period now = FILE_LOCAL::generate(rng, base, monthNumber);
        // Same base as this year, so the two years differ only by their draws.
        const FILE_LOCAL::Period previous = FILE_LOCAL::generate(rng, base, monthNumber);
        runningNow += now;
        runningPrevious += previous;
        const std::string code = FILE_LOCAL::monthCode(ym);
        FILE_LOCAL::profitAndLossRows(out["PDV_CR_JOQ"], "PDV_CR_JOQ", "ID_PDV", pdvKey, code, now, previous,
                                      FILE_LOCAL::Variation::Percent);
        profitAndLossRows(out["PDV_ACCUM_AGNO_CR_JOQ"], "PDV_ACCUM_AGNO_CR_JOQ", "ID_PDV", pdvKey, code, runningNow,
                          runningPrevious, FILE_LOCAL::Variation::Percent);
    }
    return out;
}

// Collects the rows of all partners by entity first, so that the back end gets one upsert per
// entity.
WarehouseDemoSummary loadWarehouseDemoData(Backend& backend, const WarehouseDemoOptions& options) {
    WarehouseDemoSummary summary;
    std::map<std::string, std::vector<nlohmann::json>> all;
    // Takes the map by value so that the rows can be moved out of it, not copied.
    auto gather = [&](std::map<std::string, std::vector<nlohmann::json>> rows) {
        for (auto& [entity, list] : rows) {
            auto& into = all[entity];
            into.insert(into.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
        }
    };
    for (std::size_t i = 0; i < options.distributors.size(); ++i) {
        // The position in options.distributors decides who has no figures and who lacks the last
        // year-to-date month, so reordering the list changes both.
        auto rows = warehouseDistributorRows(options.distributors[i], static_cast<int>(i), options);
        if (rows.empty()) summary.withoutFigures.push_back(options.distributors[i]);
        if (i == 1) summary.shortYearToDate = options.distributors[i];
        gather(std::move(rows));
    }
    for (const auto& key : options.pdvKeys) gather(warehousePointOfSaleRows(key, options));
    for (auto& [entity, rows] : all) {
        backend.upsertRows("MIRVO", entity, rows);
        summary.rowsByEntity[entity] = static_cast<int>(rows.size());
        summary.rows += static_cast<int>(rows.size());
    }
    return summary;
}

}  // namespace backend
