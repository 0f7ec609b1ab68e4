// The stand-in's profit-and-loss and purchases demo as the dashboards read it: subtotals 05, 14 and 17 are the
// sums of their lines, the year to date the running sum of the year's months, the total purchase line the sum
// of the brands, the second distributor's year to date ends a month early, every seventh has no figures, and a
// point of sale gets its thirteen months.
#include "backend/handlers/warehouse/WarehouseDemoData.h"
#include "mobile/values/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

backend::WarehouseDemoOptions options() {
    backend::WarehouseDemoOptions o;
    o.today = "2026-02-17";  // the months cross a year end
    o.seed = 7;
    return o;
}

mobile::Decimal dec(const json& v) { return v.is_null() ? mobile::Decimal() : *mobile::Decimal::parse(v.get<std::string>()); }
std::string s(const json& row, const char* column) { return row.at(column).get<std::string>(); }

// EUROS by month and concept.
std::map<std::string, std::map<std::string, mobile::Decimal>> euros(const std::vector<json>& rows,
                                                                    const char* measure = "EUROS") {
    std::map<std::string, std::map<std::string, mobile::Decimal>> out;
    for (const auto& r : rows) out[s(r, "CODIGMES")][s(r, "CODCONCEP")] = dec(r.at(measure));
    return out;
}

TEST(WarehouseDemoData, SubtotalsSumTheirLinesAndTheYearToDateRunsOverTheYear) {
    const auto rows = backend::warehouseDistributorRows("D0001", 0, options());
    ASSERT_EQ(rows.at("DIST_CR_DW").size(), 24u * 19u);
    ASSERT_EQ(rows.at("DIST_ACCUM_AGNO_CR_DW").size(), 24u * 19u);
    for (const char* entity : {"DIST_CR_DW", "DIST_ACCUM_AGNO_CR_DW"}) {
        for (const char* measure : {"EUROS", "EUROS_AA"}) {
            SCOPED_TRACE(std::string(entity) + " " + measure);
            for (const auto& [month, byConcept] : euros(rows.at(entity), measure)) {
                auto sum = [&](int from, int to) {
                    mobile::Decimal total;
                    for (int c = from; c <= to; ++c) total += byConcept.at((c < 10 ? "0" : "") + std::to_string(c));
                    return total;
                };
                EXPECT_EQ(byConcept.at("05"), sum(1, 4)) << month;
                EXPECT_EQ(byConcept.at("14"), sum(5, 13)) << month;
                EXPECT_EQ(byConcept.at("17"), sum(14, 16)) << month;
            }
        }
    }
    // The year to date of January 2026 is January alone; of May 2025 January to May; of December 2025 the year.
    const auto month = euros(rows.at("DIST_CR_DW"));
    const auto year = euros(rows.at("DIST_ACCUM_AGNO_CR_DW"));
    EXPECT_EQ(year.at("202601").at("01"), month.at("202601").at("01"));
    mobile::Decimal toMay;
    for (const char* m : {"202501", "202502", "202503", "202504", "202505"}) toMay += month.at(m).at("01");
    EXPECT_EQ(year.at("202505").at("01"), toMay);
    mobile::Decimal y2025;
    for (int m = 1; m <= 12; ++m) y2025 += month.at("2025" + std::string(m < 10 ? "0" : "") + std::to_string(m)).at("17");
    EXPECT_EQ(year.at("202512").at("17"), y2025);
    EXPECT_EQ(month.rbegin()->first, "202601");
}

TEST(WarehouseDemoData, PurchasesTotalTheirBrandsAndSomeDistributorsDiffer) {
    const auto rows = backend::warehouseDistributorRows("D0003", 0, options());
    for (const char* entity : {"DIST_MARCA_DW", "DIST_ACCUM_AGNO_MARCA_DW"}) {
        std::map<std::string, mobile::Decimal> brands, total;
        std::set<std::string> codes;
        for (const auto& r : rows.at(entity)) {
            if (s(r, "CODMARCA") == "-")
                total[s(r, "CODIGMES")] = dec(r.at("VOL"));
            else
                brands[s(r, "CODIGMES")] += dec(r.at("VOL"));
            codes.insert(s(r, "CODMARCA"));
        }
        EXPECT_EQ(brands, total) << entity;
        EXPECT_GE(codes.size(), 9u);
        EXPECT_LE(codes.size(), 21u);
    }
    // The second distributor's year to date stops a month before its months; the seventh has nothing.
    const auto second = backend::warehouseDistributorRows("D0002", 1, options());
    EXPECT_EQ(s(second.at("DIST_CR_DW").back(), "CODIGMES"), "202601");
    EXPECT_EQ(s(second.at("DIST_ACCUM_AGNO_CR_DW").back(), "CODIGMES"), "202512");
    EXPECT_TRUE(backend::warehouseDistributorRows("D0007", 6, options()).empty());
    // A point of sale: thirteen months of its own profit and loss.
    const auto pdv = backend::warehousePointOfSaleRows("0001000007", options());
    EXPECT_EQ(pdv.at("PDV_CR_JOQ").size(), 13u * 19u);
    EXPECT_EQ(pdv.at("PDV_ACCUM_AGNO_CR_JOQ").size(), 13u * 19u);
    for (const auto& r : pdv.at("PDV_CR_JOQ")) EXPECT_EQ(s(r, "ID_PDV"), "0001000007");
}

// Each variation column holds what its screen says it holds: the point of sale's variation of euros is a
// percentage of the year before, the distributor's an amount; the variation of euros per hectolitre is an amount
// beside its percentage in both.
TEST(WarehouseDemoData, VariationsHoldPercentagesOrAmountsAsTheirColumnsSay) {
    const auto dist = backend::warehouseDistributorRows("D0001", 0, options());
    const auto pdv = backend::warehousePointOfSaleRows("0001000007", options());
    struct Column {
        const std::vector<json>* rows;
        const char* entity;
        const char* variation;
        const char* now;
        const char* before;
        bool percent;
    };
    const Column columns[] = {
        {&pdv.at("PDV_CR_JOQ"), "PDV_CR_JOQ", "VAR_EUROS", "EUROS", "EUROS_AA", true},
        {&pdv.at("PDV_CR_JOQ"), "PDV_CR_JOQ", "VAR_EUROS_HL", "EUROS_HL", "EUROS_HL_AA", false},
        {&pdv.at("PDV_CR_JOQ"), "PDV_CR_JOQ", "PORC_VA_EH", "EUROS_HL", "EUROS_HL_AA", true},
        {&pdv.at("PDV_ACCUM_AGNO_CR_JOQ"), "PDV_ACCUM_AGNO_CR_JOQ", "VAR_EUROS", "EUROS", "EUROS_AA", true},
        {&pdv.at("PDV_ACCUM_AGNO_CR_JOQ"), "PDV_ACCUM_AGNO_CR_JOQ", "VAR_EUROS_HL", "EUROS_HL", "EUROS_HL_AA", false},
        {&pdv.at("PDV_ACCUM_AGNO_CR_JOQ"), "PDV_ACCUM_AGNO_CR_JOQ", "PORC_VA_EH", "EUROS_HL", "EUROS_HL_AA", true},
        {&dist.at("DIST_CR_DW"), "DIST_CR_DW", "VAR_EUROS", "EUROS", "EUROS_AA", false},
        {&dist.at("DIST_CR_DW"), "DIST_CR_DW", "VAR_EUROS_HL", "EUROS_HL", "EUROS_HL_AA", false},
        {&dist.at("DIST_CR_DW"), "DIST_CR_DW", "PORC_VA_EH", "EUROS_HL", "EUROS_HL_AA", true},
        {&dist.at("DIST_ACCUM_AGNO_CR_DW"), "DIST_ACCUM_AGNO_CR_DW", "VAR_EUROS", "EUROS", "EUROS_AA", false},
    };
    const auto number = [](const json& v) { return std::stod(v.get<std::string>()); };
    for (const Column& c : columns) {
        SCOPED_TRACE(std::string(c.entity) + "." + c.variation);
        std::size_t checked = 0;
        for (const json& r : *c.rows) {
            if (r.at(c.variation).is_null() || r.at(c.now).is_null() || r.at(c.before).is_null()) continue;
            const double now = number(r.at(c.now)), before = number(r.at(c.before)), shown = number(r.at(c.variation));
            if (before == 0) continue;
            const double expected = c.percent ? (now - before) * 100 / std::abs(before) : now - before;
            // Hundredths, rounded from the figures as stored.
            EXPECT_NEAR(shown, expected, 0.006) << s(r, "CODIGMES") << " " << s(r, "CODCONCEP");
            ++checked;
        }
        EXPECT_GT(checked, 0u);
    }
}

}  // namespace FILE_LOCAL
}  // namespace
