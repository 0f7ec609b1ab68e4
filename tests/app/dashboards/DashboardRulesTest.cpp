// The distributor dashboards' rules as tables: figures (0/1/2 decimals, half to even, negative, absent, "%"),
// rows in concept order with the emphasised subtotals (missing and repeated concepts, more than twenty lines),
// titles of the month and year views, the month shown, the exact distributor key, and the purchases rows (total
// last, year to date by brand, red variations, absent year to date).
#include "app/dashboardbase/DISTCuentaResultadoRules.h"
#include "app/dashboardbase/DashboardTabs.h"
#include "app/dashboards/DISTAgrupacionMarcaRules.h"

#include <gtest/gtest.h>

namespace {

using CR = DISTCuentaResultadoRules;
using AM = DISTAgrupacionMarcaRules;

std::optional<mobile::Decimal> parsedDecimal(const char* text) { return mobile::Decimal::parse(text); }

CR::Line line(const char* code, const char* text, const char* euros = "1") {
    CR::Line l;
    l.code = code;
    l.description = text;
    l.figures[0] = parsedDecimal(euros);
    return l;
}

}  // namespace

TEST(DashboardRules, Figures) {
    struct Case {
        const char* value;  // nullptr: absent
        int decimals;
        bool percent;
        const char* shown;
    };
    const Case cases[] = {
        {"1234567.4", 0, false, "1.234.567"},
        {"1234567.5", 0, false, "1.234.568"},
        {"2.5", 0, false, "2"},
        {"3.5", 0, false, "4"},
        {"12.345", 2, false, "12,34"},
        {"12.355", 2, false, "12,36"},
        {"12.34", 1, true, "12,3 %"},
        {"-1234.56", 1, false, "-1.234,6"},
        {"0", 2, false, "0,00"},
        {"-0.04", 1, true, "0,0 %"},
        {nullptr, 1, true, ""},
        {nullptr, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(absent)");
        EXPECT_EQ(CR::figure(c.value ? parsedDecimal(c.value) : std::nullopt, c.decimals, c.percent), QString::fromUtf8(c.shown));
    }
    // The distributor's nine columns: euros 0, per hectolitre 2, shares 1 with "%", variations 1.
    CR::Line l = line("01", "Ventas");
    for (auto& f : l.figures) f = parsedDecimal("1234.555");
    const auto row = CR::rows({l}, CR::distributorColumns()).front();
    EXPECT_EQ(row.figures[0], "1.235");
    EXPECT_EQ(row.figures[1], "1.234,56");
    EXPECT_EQ(row.figures[2], "1.234,6 %");
    EXPECT_EQ(row.figures[6], "1.234,6");
    EXPECT_EQ(row.figures[7], "1.234,6");
    EXPECT_EQ(row.figures[8], "1.234,6 %");
}

TEST(DashboardRules, OneRowPerStoredLineInConceptOrderWithTheSubtotalsEmphasised) {
    struct Case {
        const char* name;
        std::vector<CR::Line> lines;
        std::vector<std::string> shown;  // descriptions, in row order
        std::vector<bool> emphasised;
    };
    const Case cases[] = {
        {"stored out of order", {line("14", "M"), line("01", "A"), line("05", "V")}, {"A", "V", "M"}, {false, true, true}},
        // A concept missing: every line still shows once, the last one included.
        {"a gap", {line("01", "A"), line("03", "C"), line("17", "R")}, {"A", "C", "R"}, {false, false, true}},
        // The same concept twice: both lines, in stored order.
        {"repeated", {line("05", "V1"), line("05", "V2")}, {"V1", "V2"}, {true, true}},
        {"no number last", {line("X", "?"), line("2", "B")}, {"B", "?"}, {false, false}},
        {"none", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = CR::rows(c.lines, CR::distributorColumns());
        ASSERT_EQ(rows.size(), c.shown.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].text.toStdString(), c.shown[i]);
            EXPECT_EQ(rows[i].emphasised, c.emphasised[i]);
        }
    }
    std::vector<CR::Line> many;
    for (int i = 24; i >= 1; --i) many.push_back(line((i < 10 ? "0" + std::to_string(i) : std::to_string(i)).c_str(), "x"));
    EXPECT_EQ(CR::rows(many, CR::distributorColumns()).size(), 24u);
}

TEST(DashboardRules, TitlesMonthsAndKeys) {
    EXPECT_EQ(CR::monthTitle("201612"), "Mes Actual (diciembre/2016)");
    EXPECT_EQ(CR::monthTitle("201701"), "Mes Actual (enero/2017)");
    EXPECT_EQ(CR::monthTitle(""), "Mes Actual");
    EXPECT_EQ(CR::monthTitle("2016AB"), "Mes Actual");
    EXPECT_EQ(CR::monthTitle("201613"), "Mes Actual");
    // The year-to-date view names the year of its own month (December 2016 while the month view shows January).
    EXPECT_EQ(CR::yearTitle("201612"), QString::fromUtf8("Año Actual (2016)"));
    EXPECT_EQ(CR::yearTitle(""), QString::fromUtf8("Año Actual"));
    EXPECT_EQ(CR::title(std::string("BEBIDAS DEL SUR")), "Cuenta de Resultados: BEBIDAS DEL SUR");
    EXPECT_EQ(CR::title(std::nullopt), "Cuenta de Resultados");

    const QDate today(2026, 2, 17);
    EXPECT_EQ(CR::monthToShow(std::string("201612"), "201501", today), "201612");
    EXPECT_EQ(CR::monthToShow(std::nullopt, "201501", today), "201501");
    EXPECT_EQ(CR::monthToShow(std::nullopt, "", today), "202602");
    EXPECT_EQ(CR::monthToShow(std::string(""), "", today), "202602");

    // The key is compared exactly: the quoted form of the match language, plain equality with a quote inside.
    const auto quoted = CR::keyTest("p.CODDISTRIB", "D0001");
    EXPECT_EQ(quoted.op(), mobile::TestOperator::Match);
    EXPECT_EQ(quoted.value().toText(), "\"D0001\"");
    EXPECT_EQ(CR::keyTest("p.CODDISTRIB", "D\"1").op(), mobile::TestOperator::Equal);

    EXPECT_EQ(AM::monthTitle("201612"), "Real diciembre 2016");
    EXPECT_EQ(AM::yearTitle("201612"), "Acumulado (2016)");
    EXPECT_EQ(AM::monthTitle("x"), "Real");
    EXPECT_EQ(AM::yearTitle("x"), "Acumulado");
    EXPECT_EQ(AM::title(std::string("D")), "Informe Compra Distribuidor: D");
}

TEST(DashboardRules, PurchasesPutTheTotalLastAndReadTheYearToDateByBrand) {
    auto p = [](const char* brand, const char* vol, const char* var) {
        AM::Line l;
        l.brand = brand;
        l.description = std::string("M ") + brand;
        l.vol = parsedDecimal(vol);
        l.volAa = parsedDecimal("10");
        l.varVol = var ? parsedDecimal(var) : std::nullopt;
        l.peso = parsedDecimal("12.25");
        return l;
    };
    const auto month = AM::totalLast({p("B2", "30", "5"), p("-", "45", "1"), p("B1", "15", "-2.5")});
    ASSERT_EQ(month.size(), 3u);
    EXPECT_EQ(month[0].brand, "B2");
    EXPECT_EQ(month[1].brand, "B1");
    EXPECT_EQ(month[2].brand, "-");
    const auto rows = AM::rows(month, {p("B1", "150", "-1"), p("-", "450", "0")});
    ASSERT_EQ(rows.size(), 3u);
    // B2 has no year to date: its block stays empty.
    EXPECT_EQ(rows[0].figures[0], "30,0");
    EXPECT_EQ(rows[0].figures[2], "5,0 %");
    EXPECT_EQ(rows[0].figures[3], "12,2 %");  // half to even
    EXPECT_EQ(rows[0].figures[5], "");
    EXPECT_FALSE(rows[0].monthVariationNegative);
    EXPECT_TRUE(rows[1].monthVariationNegative);
    EXPECT_EQ(rows[1].figures[5], "150,0");
    EXPECT_TRUE(rows[1].yearVariationNegative);
    EXPECT_TRUE(rows[2].total);
    EXPECT_FALSE(rows[2].yearVariationNegative);
    // An absent variation shows nothing and is not red.
    const auto absent = AM::rows({p("B3", "1", nullptr)}, {});
    EXPECT_EQ(absent[0].figures[2], "");
    EXPECT_FALSE(absent[0].monthVariationNegative);
}

// The point of sale's dashboards share one tab strip: each tag leaves for its area, the sales tab and unknown tags
// for none.
TEST(DashboardTabs, EachTagLeavesForItsArea) {
    struct Recorder {
        QString left;
        void metodoDelegadoInfGeneral() { left = QStringLiteral("InfGeneral"); }
        void metodoDelegadoActividades() { left = QStringLiteral("Actividades"); }
        void metodoDelegadoAAEE() { left = QStringLiteral("AAEE"); }
        void metodoDelegadoCondiciones() { left = QStringLiteral("Condiciones"); }
        void metodoDelegadoInstalaciones() { left = QStringLiteral("Instalaciones"); }
    };
    const struct {
        int tag;
        const char* left;  // none: the tag leaves for nothing
    } cases[] = {{0, "InfGeneral"},  {1, nullptr},         {2, "Actividades"}, {3, "AAEE"},
                 {4, "Condiciones"}, {5, "Instalaciones"}, {6, nullptr},       {-1, nullptr}};
    for (const auto& c : cases) {
        Recorder r;
        EXPECT_EQ(DashboardTabs::leave(r, c.tag), c.left != nullptr) << c.tag;
        EXPECT_EQ(r.left, c.left ? QString::fromLatin1(c.left) : QString()) << c.tag;
    }
}
