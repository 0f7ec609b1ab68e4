// The stand-in's sales demo as the dashboards read it: brand, category and "-" rows are exactly the sums of
// their lines, year-to-date rows the running sums of the year's months or delivery days, the daily subtotals
// belong to each month's last delivery day, codes have their fixed widths, and the same seed gives the same
// rows while another point of sale gets others.
#include "backend/handlers/sales/SalesDemoData.h"
#include "backend/handlers/sales/SalesFigures.h"
#include "mobile/values/Decimal.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace {
namespace FILE_LOCAL {

using nlohmann::json;
using Rows = std::map<std::string, std::vector<json>>;

backend::SalesDemoOptions options() {
    backend::SalesDemoOptions o;
    o.today = "2026-02-17";  // the months and days cross a year end
    o.seed = 7;
    return o;
}

mobile::Decimal dec(const json& v) { return v.is_null() ? mobile::Decimal() : *mobile::Decimal::parse(v.get<std::string>()); }

// Sums of `measures` of `lines` grouped by the key function.
std::map<std::string, std::map<std::string, mobile::Decimal>> sums(const std::vector<json>& lines,
                                                                   const std::vector<std::string>& measures,
                                                                   const std::function<std::string(const json&)>& key) {
    std::map<std::string, std::map<std::string, mobile::Decimal>> out;
    for (const auto& l : lines)
        for (const auto& m : measures) out[key(l)][m] += dec(l.value(m, json()));
    return out;
}

std::string s(const json& row, const char* column) { return row.at(column).get<std::string>(); }

TEST(SalesDemoData, SubtotalsAreTheSumsOfTheirLines) {
    const Rows rows = backend::salesDemoRows("0001000007", options());
    const std::vector<std::string> beer{"UDS_VENTAS", "LITROS", "DESCUENTO", "VENTA_BRUTA"};
    const std::vector<std::string> nonBeer{"UDS_VENTAS", "LITROS", "DESCUENTO", "VENTA_BRUTA", "CONTR_BRUTA"};
    const std::vector<std::string> daily{"UDS_VENTAS", "LITROS"};
    struct Case {
        const char* lines;
        const char* subtotals;
        const char* groupColumn;  // the line's column that names its subtotal
        std::vector<std::string> measures;
        bool byDay;  // the subtotals are those of the month's last delivery day
    };
    const std::vector<Case> cases = {
        {"PDV_VTAS_SKU_DW", "PDV_VTAS_MARCA_DW", "CODMARCA", beer, false},
        {"PDV_VTAS_ACCUM_AGNO_SKU_DW", "PDV_VTAS_ACCUM_AGNO_MARCA_DW", "CODMARCA", beer, false},
        {"PDV_VTAS_SKU_NOCERV_DW", "PDV_VTAS_CATEG_NOCERV_DW", "CODCATEG", nonBeer, false},
        {"PDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW", "PDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW", "CODCATEG", nonBeer, false},
        {"PDV_VTAS_SKU_D_DW", "PDV_VTAS_MARCA_D_DW", "CODMARCA", daily, true},
        {"PDV_VTAS_ACCUM_AGNO_SKU_D_DW", "PDV_VTAS_ACCUM_AGNO_MARCA_D_DW", "CODMARCA", daily, false},
        {"PDV_VTAS_SKU_NOCERV_D_DW", "PDV_VTAS_CATEG_NOCERV_D_DW", "CODCATEG", daily, true},
        {"PDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW", "PDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW", "CODCATEG", daily, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subtotals);
        const auto& lines = rows.at(c.lines);
        const auto& subtotals = rows.at(c.subtotals);
        ASSERT_FALSE(subtotals.empty());
        // The day a subtotal row belongs to; daily lines of other days are left out of its sums.
        std::set<std::string> subtotalDays;
        for (const auto& r : subtotals)
            if (c.byDay) subtotalDays.insert(s(r, "CODIGMES") + s(r, "CODIGDIA"));
        std::vector<json> counted;
        for (const auto& l : lines)
            if (!c.byDay || subtotalDays.count(s(l, "CODIGMES") + s(l, "CODIGDIA"))) counted.push_back(l);
        auto byGroup = sums(counted, c.measures, [&](const json& l) { return s(l, c.groupColumn) + "|" + s(l, "CODIGMES"); });
        auto total = sums(counted, c.measures, [&](const json& l) { return "-|" + s(l, "CODIGMES"); });
        byGroup.insert(total.begin(), total.end());
        std::size_t checked = 0;
        for (const auto& r : subtotals) {
            const std::string key = s(r, c.groupColumn) + "|" + s(r, "CODIGMES");
            ASSERT_TRUE(byGroup.count(key)) << key;
            for (const auto& m : c.measures) EXPECT_EQ(dec(r.value(m, json())), byGroup[key][m]) << key << " " << m;
            ++checked;
        }
        EXPECT_EQ(checked, byGroup.size()) << "a group without its subtotal row";
    }
}

TEST(SalesDemoData, YearToDateRowsAreRunningSumsWithinTheYear) {
    const Rows rows = backend::salesDemoRows("0001000007", options());
    for (const auto& [months, accumulated] : {std::pair{"PDV_VTAS_SKU_DW", "PDV_VTAS_ACCUM_AGNO_SKU_DW"},
                                              std::pair{"PDV_VTAS_SKU_NOCERV_DW", "PDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW"}}) {
        SCOPED_TRACE(accumulated);
        std::map<std::string, mobile::Decimal> running;  // product, year, up to month -> litres
        std::map<std::string, mobile::Decimal> expected;
        std::vector<json> sorted = rows.at(months);
        std::sort(sorted.begin(), sorted.end(), [](const json& a, const json& b) { return s(a, "CODIGMES") < s(b, "CODIGMES"); });
        for (const auto& r : sorted) {
            const std::string line = s(r, "CODMARCA") + "|" + (r.contains("CODPRODU") ? s(r, "CODPRODU") : s(r, "CODCATEG"));
            const std::string year = s(r, "CODIGMES").substr(0, 4);
            running[line + "|" + year] += dec(r.at("LITROS"));
            expected[line + "|" + s(r, "CODIGMES")] = running[line + "|" + year];
        }
        ASSERT_EQ(rows.at(accumulated).size(), expected.size());
        for (const auto& r : rows.at(accumulated)) {
            const std::string line = s(r, "CODMARCA") + "|" + (r.contains("CODPRODU") ? s(r, "CODPRODU") : s(r, "CODCATEG"));
            EXPECT_EQ(dec(r.at("LITROS")), expected.at(line + "|" + s(r, "CODIGMES"))) << line << " " << s(r, "CODIGMES");
        }
    }
}

TEST(SalesDemoData, CodesAndPeriods) {
    const Rows rows = backend::salesDemoRows("0001000007", options());
    std::set<std::string> months;
    for (const auto& r : rows.at("PDV_VTAS_SKU_DW")) months.insert(s(r, "CODIGMES"));
    // A year of months ending with the previous one, across the year end.
    EXPECT_EQ(months.size(), 12u);
    EXPECT_EQ(*months.begin(), "202502");
    EXPECT_EQ(*months.rbegin(), "202601");
    for (const auto& [entity, list] : rows)
        for (const auto& r : list) {
            EXPECT_EQ(s(r, "ID_PDV"), "0001000007");
            EXPECT_EQ(s(r, "CODIGMES").size(), 6u) << entity;
            if (r.contains("CODIGDIA")) {
                EXPECT_EQ(s(r, "CODIGDIA").size(), 2u) << entity;
            }
            EXPECT_TRUE(r.at("surrogateKey").is_number_integer()) << entity;
        }
    // One or two delivery days a week, none on a weekend, none after yesterday.
    std::set<std::string> days;
    for (const auto& r : rows.at("PDV_VTAS_SKU_D_DW")) days.insert(s(r, "CODIGMES") + s(r, "CODIGDIA"));
    EXPECT_GE(days.size(), 13u);
    EXPECT_LE(days.size(), 26u);
    EXPECT_LT(*days.rbegin(), "20260217");
    // Beer products of 3 to 6 brands, 6 to 15 of them.
    std::set<std::string> brands, products;
    for (const auto& r : rows.at("PDV_VTAS_SKU_DW")) {
        brands.insert(s(r, "CODMARCA"));
        products.insert(s(r, "CODPRODU"));
    }
    EXPECT_GE(brands.size(), 3u);
    EXPECT_LE(brands.size(), 6u);
    EXPECT_GE(products.size(), 6u);
    EXPECT_LE(products.size(), 15u);
}

TEST(SalesDemoData, SameSeedSameRowsAndKeys) {
    const Rows a = backend::salesDemoRows("0001000007", options());
    EXPECT_EQ(a, backend::salesDemoRows("0001000007", options()));
    EXPECT_NE(a, backend::salesDemoRows("0001000008", options()));
    std::set<std::int64_t> keys;
    std::size_t n = 0;
    for (const auto& [entity, list] : a)
        for (const auto& r : list) {
            keys.insert(r.at("surrogateKey").get<std::int64_t>());
            ++n;
        }
    EXPECT_EQ(keys.size(), n) << "two rows share a surrogate key";
}

TEST(SalesFigures, ExactTextsAndRoundedRatios) {
    using backend::sales::decimalText;
    using backend::sales::ratio;
    const std::vector<std::pair<std::int64_t, std::string>> texts = {
        {0, "0.00"}, {5, "0.05"}, {1234, "12.34"}, {-50, "-0.50"}, {-1234, "-12.34"}};
    for (const auto& [v, text] : texts) EXPECT_EQ(decimalText(v), text);
    EXPECT_EQ(ratio(1, 3), json("33.33"));
    EXPECT_EQ(ratio(2, 3), json("66.67"));
    EXPECT_EQ(ratio(-2, 3), json("-66.67"));
    EXPECT_EQ(ratio(5, 0), json());
}

}  // namespace FILE_LOCAL
}  // namespace
