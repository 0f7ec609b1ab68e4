/*
 * Generates repeatable sales rows for points of sale and writes them to the back end. For each
 * point, one random generator seeded from its key first chooses the lines it sells, then drives a
 * monthly series and a daily series, which put their rows into a map by entity. The loader merges
 * the maps of the requested points and upserts entity by entity. The order of the random draws is
 * part of the result: a draw added, removed or moved changes whatever is drawn after it. Monthly
 * and daily figures are drawn separately, so they need not add up to each other.
 */
#include "backend/handlers/sales/SalesDemoData.h"

#include "backend/handlers/pdvlist/PdvListLayouts.h"
#include "backend/handlers/sales/SalesFigures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <stdexcept>

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;
using sales::Amounts;
using sales::Figures;
namespace chr = std::chrono;

// The size also decides the sales pattern: 1000 centilitres or more is sold as a barrel, in few
// units at a high price.
struct Product {
    const char* code;
    const char* name;
    int centilitres;  // per unit
};

struct Brand {
    const char* code;
    const char* name;
    std::vector<Product> products;
};

// Product codes must stay unique across brands, because the year-to-date totals are keyed by
// product code alone. At least six brands are needed, since up to six are picked by resizing a
// list of pointers, which would be padded with nulls if it were shorter. Editing the list changes
// the data a given seed produces.
const std::vector<Brand>& beerBrands() {
    static const std::vector<Brand> brands{
        {"B01",
         "Aurora",
         {{"1000101", "Aurora Tercio 33 cl", 33},
          {"1000102", "Aurora Barril 30 l", 3000},
          {"1000103", "Aurora Caña 20 cl", 20},
          {"1000104", "Aurora Lata 33 cl", 33}}},
        {"B02",
         "Montaña Roja",
         {{"1000201", "Montaña Roja Tercio 33 cl", 33},
          {"1000202", "Montaña Roja Barril 50 l", 5000},
          {"1000203", "Montaña Roja Botellín 25 cl", 25}}},
        {"B03",
         "Cierzo",
         {{"1000301", "Cierzo Tostada Tercio 33 cl", 33},
          {"1000302", "Cierzo Barril 30 l", 3000},
          {"1000303", "Cierzo Sin Alcohol 33 cl", 33}}},
        {"B04",
         "Brisa del Sur",
         {{"1000401", "Brisa Lager Tercio 33 cl", 33},
          {"1000402", "Brisa Barril 30 l", 3000},
          {"1000403", "Brisa Radler Lata 33 cl", 33}}},
        {"B05",
         "Alba",
         {{"1000501", "Alba Especial Tercio 33 cl", 33},
          {"1000502", "Alba Barril 20 l", 2000},
          {"1000503", "Alba Tostada Botella 1 l", 100}}},
        {"B06",
         "Roble Viejo",
         {{"1000601", "Roble Viejo Doble Malta 33 cl", 33},
          {"1000602", "Roble Viejo Barril 30 l", 3000},
          {"1000603", "Roble Viejo Trigo 50 cl", 50}}},
    };
    return brands;
}

// Non-beer sales stop at the brand, so one unit size serves the whole category.
struct Category {
    const char* code;
    const char* name;
    std::vector<std::pair<const char*, const char*>> brands;  // code, name
    int centilitres;
};

const std::vector<Category>& nonBeerCategories() {
    static const std::vector<Category> categories{
        {"REF", "Refrescos", {{"R01", "Cola Sol"}, {"R02", "Naranja Viva"}, {"R03", "Limón Claro"}}, 33},
        {"AGU", "Aguas", {{"A01", "Fuente Fría"}, {"A02", "Manantial"}}, 50},
        {"ZUM", "Zumos", {{"Z01", "Huerta"}, {"Z02", "Valle Verde"}}, 20},
        {"VIN", "Vinos", {{"V01", "Viña Alta"}, {"V02", "Ribera Sur"}}, 75},
        {"CAF", "Cafés", {{"C01", "Tostadero"}, {"C02", "Café Real"}}, 1},
    };
    return categories;
}

// One line a point of sale sells: a beer product of a brand, or a non-beer brand of a category.
struct Line {
    std::string group, groupName;  // brand, or category
    std::string code, name;        // product, or brand
    int centilitres = 0;
    std::int64_t baseUnits = 0;  // units a month
    int priceCents = 0;          // per unit
    int discountPerMille = 0;
    int costPerMille = 0;
};

struct PointLines {
    std::vector<Line> beer, nonBeer;
};

// Picks what the point sells by shuffling each catalogue and cutting it to a random length, then
// gives each line its own volume, price, discount and cost. Both series use the same choice, so
// their rows speak of the same products.
PointLines chooseLines(std::mt19937& rng) {
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    PointLines out;
    std::vector<const Brand*> brands;
    // Plain pointers are enough here because the catalogue is a static that is never modified.
    for (const auto& b : beerBrands()) brands.push_back(&b);
    std::shuffle(brands.begin(), brands.end(), rng);
    brands.resize(static_cast<std::size_t>(between(3, 6)));
    std::vector<std::pair<const Brand*, const Product*>> offer;
    for (const Brand* b : brands)
        for (const auto& p : b->products) offer.push_back({b, &p});
    std::shuffle(offer.begin(), offer.end(), rng);
    // Three to six brands of three or four products offer 9 to 19 products, so the cap matters
    // when, for example, 15 are wanted and only 9 are offered. The minimum of 6 is never below the
    // number of brands, so the one-per-brand pass cannot exceed it.
    const std::size_t wanted = static_cast<std::size_t>(std::min<int>(between(6, 15), static_cast<int>(offer.size())));
    // Every chosen brand sells at least one product.
    std::vector<std::pair<const Brand*, const Product*>> chosen;
    for (const Brand* b : brands)
        for (auto& o : offer)
            if (o.first == b) {
                chosen.push_back(o);
                // A null brand marks the product as taken, so the filling pass below does not
                // choose it twice. It must be set after the copy into the chosen list.
                o.first = nullptr;
                break;
            }
    for (const auto& o : offer)
        if (o.first && chosen.size() < wanted) chosen.push_back(o);
    for (const auto& [b, p] : chosen) {
        Line l{b->code, b->name, p->code, p->name, p->centilitres};
        l.baseUnits = p->centilitres >= 1000 ? between(2, 12) : between(60, 900);
        l.priceCents = p->centilitres >= 1000 ? between(9000, 16000) : between(90, 260);
        l.discountPerMille = between(20, 180);
        l.costPerMille = between(450, 650);
        out.beer.push_back(std::move(l));
    }
    std::vector<Line> candidates;
    for (const auto& c : nonBeerCategories())
        for (const auto& [code, name] : c.brands) candidates.push_back({c.code, c.name, code, name, c.centilitres});
    std::shuffle(candidates.begin(), candidates.end(), rng);
    // The catalogue has eleven non-beer brands, so the cap takes effect only if it shrinks below
    // eight; without it the resize would add blank lines.
    candidates.resize(static_cast<std::size_t>(std::min<int>(between(3, 8), static_cast<int>(candidates.size()))));
    for (auto& l : candidates) {
        l.baseUnits = between(40, 600);
        l.priceCents = between(80, 400);
        l.discountPerMille = between(0, 120);
        l.costPerMille = between(300, 600);
        out.nonBeer.push_back(std::move(l));
    }
    return out;
}

// A period's figures of a line: `share` of its month (in per mille), with a seasonal factor and noise.
Figures figuresOf(const Line& l, int month, int sharePerMille, std::mt19937& rng) {
    auto factor = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    static const int kSeason[12] = {80, 80, 90, 100, 110, 125, 140, 140, 115, 100, 85, 95};  // percent
    // Every amount is in hundredths. 100 units of 33 cl at 150 cents give 10000 for units, 3300
    // for litres (33.00) and 15000 for gross; a discount of 50 per mille is then 750 and a cost of
    // 500 per mille 7500. Discount and cost are both taken from the gross.
    auto amounts = [&](std::int64_t units) {
        Amounts a;
        a.units = units * 100;
        a.litres = units * l.centilitres;  // centilitres are hundredths of litres
        a.gross = units * l.priceCents;
        a.discount = a.gross * l.discountPerMille / 1000;
        a.cost = a.gross * l.costPerMille / 1000;
        return a;
    };
    // Each division truncates before the next factor applies. A base of 100 units in July (140)
    // with noise of 110 gives 140, then 154 for a full month; a share of 116 per mille leaves 17.
    // Small barrel lines can truncate to 0 on a delivery day, so the result is raised to 1.
    const std::int64_t units =
        std::max<std::int64_t>(1, l.baseUnits * kSeason[month - 1] / 100 * factor(80, 120) / 100 * sharePerMille / 1000);
    Figures f;
    f.now = amounts(units);
    // The comparison period is derived from this period's units, at 80 to 125 percent, and not
    // simulated by itself: 17 units give between 13 and 21.
    f.previous = amounts(std::max<std::int64_t>(1, units * factor(80, 125) / 100));
    return f;
}

std::string twoDigits(unsigned n) {
    return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

std::string monthCode(chr::year_month ym) {
    return std::to_string(static_cast<int>(ym.year())) + twoDigits(static_cast<unsigned>(ym.month()));
}

std::string dayCode(chr::day d) { return twoDigits(static_cast<unsigned>(d)); }

chr::year_month_day parseDay(const std::string& text) {
    int y = 0;
    unsigned m = 0, d = 0;
    if (std::sscanf(text.c_str(), "%d-%u-%u", &y, &m, &d) != 3)
        throw std::invalid_argument("a day is written yyyy-MM-dd: " + text);
    chr::year_month_day out{chr::year{y}, chr::month{m}, chr::day{d}};
    // The calendar check catches what the pattern lets through, such as 30 February.
    if (!out.ok()) throw std::invalid_argument("no such day: " + text);
    return out;
}

// Rows of one entity, keyed by the back end's own surrogate keys (the same row gets the same key).
class Rows {
public:
    // Keeps a reference to the caller's map, which must outlive this object.
    Rows(std::map<std::string, std::vector<json>>& out, std::string pdvKey) : out_(out), pdv_(std::move(pdvKey)) {}

    // The identity must be unique within the entity and point of sale, because the surrogate key
    // is made from those three. The returned reference points into a vector that may reallocate,
    // so a row must be filled in before the next one is added to the same entity.
    json& add(const std::string& entity, const std::string& identity) {
        json row{{"ID_PDV", pdv_}};
        row["surrogateKey"] = backEndSurrogateKey(entity, pdv_, identity);
        return out_[entity].emplace_back(std::move(row));
    }

private:
    std::map<std::string, std::vector<json>>& out_;
    std::string pdv_;
};

// Monthly beer rows use the first set and monthly non-beer rows the second. The gross set serves
// just two daily entities, the day's categories and the year-to-date non-beer lines; the other
// daily rows use the plain one.
const sales::MeasureSet kFull{true, false, false}, kFullWithContribution{true, true, false}, kDaily{},
    kDailyGross{false, false, true};

// A subtotal per group of lines and one "-" total, in the order the groups are first met.
struct Subtotals {
    std::vector<std::pair<std::string, std::string>> groups;  // code, name
    std::map<std::string, Figures> byGroup;
    Figures total;

    void add(const Line& l, const Figures& f) {
        // This test must precede the next line, whose lookup creates the entry and would make each
        // group look already known.
        if (!byGroup.count(l.group)) groups.push_back({l.group, l.groupName});
        byGroup[l.group] += f;
        total += f;
    }
};

// Expects the months in ascending order, since the year-to-date totals restart whenever the year
// changes. They start from the first month given, not from January: for June to August, the August
// total covers three months.
void monthlySeries(Rows& rows, const PointLines& lines, const std::vector<chr::year_month>& months, std::mt19937& rng) {
    std::map<std::string, Figures> runningBeer, runningNonBeer;  // by line, within a year
    Subtotals runningBrands, runningCategories;
    int year = 0;
    for (const auto& ym : months) {
        if (static_cast<int>(ym.year()) != year) {
            year = static_cast<int>(ym.year());
            runningBeer.clear();
            runningNonBeer.clear();
            runningBrands = {};
            runningCategories = {};
        }
        const std::string mes = monthCode(ym);
        const int month = static_cast<int>(static_cast<unsigned>(ym.month()));
        Subtotals brands, categories;
        for (const auto& l : lines.beer) {
            const Figures f = figuresOf(l, month, 1000, rng);
            brands.add(l, f);
            runningBrands.add(l, f);
            // The running total takes in this month before the rows are built, because the pairs
            // below copy the figures; the year-to-date row therefore includes its own month.
            runningBeer[l.code] += f;
            for (auto [entity, figures] :
                 {std::pair{"PDV_VTAS_SKU_DW", f}, std::pair{"PDV_VTAS_ACCUM_AGNO_SKU_DW", runningBeer[l.code]}}) {
                json& r = rows.add(entity, l.group + "|" + l.code + "|" + mes);
                r.update({{"CODMARCA", l.group},
                          {"CODPRODU", l.code},
                          {"CODIGMES", mes},
                          {"DESPRODU", l.name},
                          {"DESMARCA", l.groupName}});
                sales::writeMeasures(r, figures, kFull);
            }
        }
        auto brandRows = [&](const char* entity, const Subtotals& s) {
            for (const auto& [code, name] : s.groups) {
                json& r = rows.add(entity, code + "|" + mes);
                r.update({{"CODMARCA", code}, {"CODIGMES", mes}, {"DESMARCA", name}});
                sales::writeMeasures(r, s.byGroup.at(code), kFull);
            }
            // The total shares the entity with the group rows and is told apart by the code "-",
            // which no brand or category may use.
            json& t = rows.add(entity, "-|" + mes);
            t.update({{"CODMARCA", "-"}, {"CODIGMES", mes}, {"DESMARCA", "Total"}});
            sales::writeMeasures(t, s.total, kFull);
        };
        brandRows("PDV_VTAS_MARCA_DW", brands);
        brandRows("PDV_VTAS_ACCUM_AGNO_MARCA_DW", runningBrands);

        for (const auto& l : lines.nonBeer) {
            const Figures f = figuresOf(l, month, 1000, rng);
            categories.add(l, f);
            runningCategories.add(l, f);
            // Category and brand code together form the key, as in "REFR01".
            runningNonBeer[l.group + l.code] += f;
            for (auto [entity, figures] : {std::pair{"PDV_VTAS_SKU_NOCERV_DW", f},
                                           std::pair{"PDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW", runningNonBeer[l.group + l.code]}}) {
                json& r = rows.add(entity, l.group + "|" + l.code + "|" + mes);
                r.update({{"CODCATEG", l.group},
                          {"CODMARCA", l.code},
                          {"CODIGMES", mes},
                          {"DESCATEG", l.groupName},
                          {"DESMARCA", l.name}});
                sales::writeMeasures(r, figures, kFullWithContribution);
            }
        }
        auto categoryRows = [&](const char* entity, const Subtotals& s) {
            for (const auto& [code, name] : s.groups) {
                json& r = rows.add(entity, code + "|" + mes);
                r.update({{"CODCATEG", code}, {"CODIGMES", mes}, {"DESCATEG", name}});
                sales::writeMeasures(r, s.byGroup.at(code), kFullWithContribution);
            }
            json& t = rows.add(entity, "-|" + mes);
            t.update({{"CODCATEG", "-"}, {"CODIGMES", mes}, {"DESCATEG", "Total"}});
            sales::writeMeasures(t, s.total, kFullWithContribution);
        };
        categoryRows("PDV_VTAS_CATEG_NOCERV_DW", categories);
        categoryRows("PDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW", runningCategories);
    }
}

// Works like the monthly series but on delivery days in ascending order, with year-to-date totals
// that start at the first day given in each year. The share comes to 116 per mille (7000 / 30 is
// 233, halved), and is the same for points with one weekly delivery as for those with two.
void dailySeries(Rows& rows, const PointLines& lines, const std::vector<chr::year_month_day>& days, std::mt19937& rng) {
    // Each delivery day carries the share of the month's sales that one delivery brings.
    const int share = 1000 * 7 / 30 / 2;
    std::map<std::string, Figures> runningBeer, runningNonBeer;
    Subtotals runningBrands, runningCategories;
    int year = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const auto& d = days[i];
        if (static_cast<int>(d.year()) != year) {
            year = static_cast<int>(d.year());
            runningBeer.clear();
            runningNonBeer.clear();
            runningBrands = {};
            runningCategories = {};
        }
        const std::string mes = monthCode(d.year() / d.month()), dia = dayCode(d.day());
        const int month = static_cast<int>(static_cast<unsigned>(d.month()));
        // The day's brand, category and year-to-date rows are kept for the month's last delivery day only.
        const bool lastOfMonth = i + 1 == days.size() || days[i + 1].month() != d.month();
        // These subtotals cover a single delivery day, so the brand and category rows kept for a
        // month show its last delivery day and not the month's sum.
        Subtotals brands, categories;
        for (const auto& l : lines.beer) {
            const Figures f = figuresOf(l, month, share, rng);
            brands.add(l, f);
            runningBrands.add(l, f);
            runningBeer[l.code] += f;
            json& r = rows.add("PDV_VTAS_SKU_D_DW", l.group + "|" + l.code + "|" + mes + dia);
            r.update({{"CODMARCA", l.group},
                      {"CODPRODU", l.code},
                      {"CODIGMES", mes},
                      {"DESPRODU", l.name},
                      {"DESMARCA", l.groupName},
                      {"CODIGDIA", dia}});
            sales::writeMeasures(r, f, kDaily);
            if (lastOfMonth) {
                // The identity leaves out the day, which is enough because this row is written
                // once a month; CODIGDIA tells up to which delivery day the total runs.
                json& a = rows.add("PDV_VTAS_ACCUM_AGNO_SKU_D_DW", l.group + "|" + l.code + "|" + mes);
                a.update({{"CODMARCA", l.group},
                          {"CODPRODU", l.code},
                          {"CODIGMES", mes},
                          {"DESPRODU", l.name},
                          {"DESMARCA", l.groupName},
                          {"CODIGDIA", dia}});
                sales::writeMeasures(a, runningBeer[l.code], kDaily);
            }
        }
        for (const auto& l : lines.nonBeer) {
            const Figures f = figuresOf(l, month, share, rng);
            categories.add(l, f);
            runningCategories.add(l, f);
            runningNonBeer[l.group + l.code] += f;
            json& r = rows.add("PDV_VTAS_SKU_NOCERV_D_DW", l.group + "|" + l.code + "|" + mes + dia);
            r.update({{"CODCATEG", l.group},
                      {"CODMARCA", l.code},
                      {"CODIGMES", mes},
                      {"DESCATEG", l.groupName},
                      {"DESMARCA", l.name},
                      {"CODIGDIA", dia}});
            sales::writeMeasures(r, f, kDaily);
            if (lastOfMonth) {
                json& a = rows.add("PDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW", l.group + "|" + l.code + "|" + mes);
                a.update({{"CODCATEG", l.group},
                          {"CODMARCA", l.code},
                          {"CODIGMES", mes},
                          {"DESCATEG", l.groupName},
                          {"DESMARCA", l.name},
                          {"CODIGDIA", dia}});
                sales::writeMeasures(a, runningNonBeer[l.group + l.code], kDailyGross);
            }
        }
        // The days skipped here have already been added to the running totals, so the year-to-date
        // rows still count them.
        if (!lastOfMonth) continue;
        auto groupRows = [&](const char* entity, const char* codeColumn, const char* nameColumn, const Subtotals& s,
                             const sales::MeasureSet& set) {
            auto one = [&](const std::string& code, const std::string& name, const Figures& f) {
                json& r = rows.add(entity, code + "|" + mes);
                r.update({{codeColumn, code}, {"CODIGMES", mes}, {nameColumn, name}, {"CODIGDIA", dia}});
                sales::writeMeasures(r, f, set);
            };
            for (const auto& [code, name] : s.groups) one(code, name, s.byGroup.at(code));
            one("-", "Total", s.total);
        };
        groupRows("PDV_VTAS_MARCA_D_DW", "CODMARCA", "DESMARCA", brands, kDaily);
        groupRows("PDV_VTAS_ACCUM_AGNO_MARCA_D_DW", "CODMARCA", "DESMARCA", runningBrands, kDaily);
        groupRows("PDV_VTAS_CATEG_NOCERV_D_DW", "CODCATEG", "DESCATEG", categories, kDailyGross);
        groupRows("PDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW", "CODCATEG", "DESCATEG", runningCategories, kDaily);
    }
}

// Mixes the key into the seed so that each point gets its own sequence, whatever other points are
// loaded. Seed 1 with key "AB" gives 1 * 31 + 65 = 96, then 96 * 31 + 66 = 3042. Long keys wrap
// around, which is well defined for unsigned values.
unsigned seedFor(unsigned seed, const std::string& pdvKey) {
    unsigned h = seed;
    for (unsigned char c : pdvKey) h = h * 31u + c;
    return h;
}

}  // namespace FILE_LOCAL
}  // namespace

std::map<std::string, std::vector<nlohmann::json>> salesDemoRows(const std::string& pdvKey, const SalesDemoOptions& options) {
    std::mt19937 rng(FILE_LOCAL::seedFor(options.seed, pdvKey));
    const FILE_LOCAL::PointLines lines = FILE_LOCAL::chooseLines(rng);
    const auto today = FILE_LOCAL::parseDay(options.today);

    std::vector<FILE_LOCAL::chr::year_month> months;
    const std::chrono::year_month current = today.year() / today.month();
    // Whole past months, oldest first, without the current one: with today in September and two
    // months asked, July and August.
    for (int i = options.months; i >= 1; --i) months.push_back(current - std::chrono::months{i});

    // One or two delivery weekdays, the same every week.
    const unsigned first = std::uniform_int_distribution<unsigned>(1, 5)(rng);
    const bool twice = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
    std::vector<FILE_LOCAL::chr::year_month_day> days;
    const std::chrono::sys_days end{today};
    // The window ends the day before today, so today never has a delivery.
    for (std::chrono::sys_days d = end - std::chrono::days{7 * options.dailyWeeks}; d < end; d += std::chrono::days{1}) {
        const unsigned wd = std::chrono::weekday{d}.c_encoding();
        // Weekdays count from Sunday as 0, and the first delivery falls on Monday to Friday. The
        // second comes three weekdays later, wrapped past the weekend: Monday pairs with Thursday,
        // Tuesday with Friday, Wednesday with Monday, Thursday with Tuesday and Friday with
        // Wednesday.
        if (wd == first || (twice && wd == first + 3 - (first > 2 ? 5 : 0))) days.emplace_back(d);
    }

    std::map<std::string, std::vector<nlohmann::json>> out;
    FILE_LOCAL::Rows rows(out, pdvKey);
    FILE_LOCAL::monthlySeries(rows, lines, months, rng);
    FILE_LOCAL::dailySeries(rows, lines, days, rng);
    return out;
}

// Builds the rows of all points before writing any, so a bad date in the options throws with the
// back end untouched. With no keys the date is not even parsed.
SalesDemoSummary loadSalesDemoData(Backend& backend, const SalesDemoOptions& options) {
    SalesDemoSummary summary;
    std::map<std::string, std::vector<nlohmann::json>> all;
    for (const auto& key : options.pdvKeys)
        for (auto& [entity, rows] : salesDemoRows(key, options)) {
            auto& into = all[entity];
            into.insert(into.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        }
    for (auto& [entity, rows] : all) {
        backend.upsertRows("MIRVO", entity, rows);
        // Counts the rows handed over, not those that were new; a key listed twice counts twice.
        summary.rowsByEntity[entity] = static_cast<int>(rows.size());
        summary.rows += static_cast<int>(rows.size());
    }
    return summary;
}

}  // namespace backend
