// The loads of the monthly and daily sales dashboards over small fixtures: the latest month or day of the
// point of sale only, grouping by code in order of first appearance with a subtotal after every group and the
// total last, the year-to-date rows found or not, and the title by the head found by equal key.
#include "packages/sales/SalesFixture.h"

#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_CATEG_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_CATEG_NOCERV_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_MARCA_DW.h"
#include "SUP_MIRVOPDV_VTAS_MARCA_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW.h"
#include "app/sales/PDVInfoVentasDiarioLoad.h"
#include "app/sales/PDVInfoVentasLoad.h"

namespace {

using Texts = std::map<std::string, std::optional<std::string>>;
using Lines = std::vector<std::string>;

// "code/product litros" for a product line, "Σcode litros" for a subtotal line.
Lines linesOf(const std::vector<InfoVentaRow>& rows) {
    // An absent code prints as "?" and an empty one as nothing, so the two stay distinguishable in
    // the expected lines. The subtotal prefix is written as a plain S: brand A with 3 litres gives
    // "SA 3", and the total, coded "-", gives "S- 10".
    Lines out;
    for (const auto& r : rows) {
        if (const auto* v = std::get_if<InfoVenta>(&r))
            out.push_back(v->codMarca.value_or("?").toStdString() + "/" + v->codigo.value_or("?").toStdString() + " " +
                          v->litros.value_or("").toStdString());
        else
            out.push_back("S" + std::get<InfoMarca>(r).codMarca.value_or("?").toStdString() + " " +
                          std::get<InfoMarca>(r).litros.value_or("").toStdString());
    }
    return out;
}

// Non-beer lines leave out the litres and show the category and brand alone, such as "X/x1" and
// "SX"; the fixtures here check order and grouping.
Lines linesOf(const std::vector<InfoNoCervezaRow>& rows) {
    Lines out;
    for (const auto& r : rows) {
        if (const auto* v = std::get_if<InfoVentaNoCerveza>(&r))
            out.push_back(v->categoria.value_or("?").toStdString() + "/" + v->marca.value_or("?").toStdString());
        else
            out.push_back("S" + std::get<InfoCatNoCerveza>(r).categoria.value_or("?").toStdString());
    }
    return out;
}

// A fixed day handed to the loads in place of the clock, so the fallbacks are predictable: month
// "202612" and day "17".
const QDate kToday(2026, 12, 17);

}  // namespace

// Each test delivers table rows and runs the real load over them, then compares the result with
// compact text lines. Rows accumulate in the database during a test, so later loads see everything
// delivered before, and the order of delivery decides the expected order of groups.
class SalesLoadTest : public SalesTest {
public:
    // A month's product line of brand `brand` ("Desc <brand>" unless given) and a brand row for each code in
    // `brands` (with "-", the total).
    void product(const std::string& pdv, const std::string& month, const std::string& brand, const std::string& code,
                 const std::string& litros, std::optional<std::string> description = std::nullopt) {
        // The default description matters to the subtotal headings: brand "A" becomes "Desc A",
        // and its subtotal is headed "Total Desc A".
        deliver<SUP_MIRVOPDV_VTAS_SKU_DW>({{"ID_PDV", pdv},
                                           {"CODMARCA", brand},
                                           {"CODPRODU", code},
                                           {"CODIGMES", month},
                                           {"DESMARCA", description.value_or("Desc " + brand)},
                                           {"LITROS", litros}});
    }
    // Carries no description, so a subtotal heading that names the brand has to take it from the
    // product lines.
    void brandRow(const std::string& pdv, const std::string& month, const std::string& brand, const std::string& litros) {
        deliver<SUP_MIRVOPDV_VTAS_MARCA_DW>({{"ID_PDV", pdv}, {"CODMARCA", brand}, {"CODIGMES", month}, {"LITROS", litros}});
    }
    PDVInfoVentasData monthly(const std::string& pdv, bool nonBeer = true) {
        // The last argument is an optional month; null leaves the load to find the latest one in
        // the rows.
        return PDVInfoVentasLoad::run({QString::fromStdString(pdv), nonBeer, kToday, std::nullopt});
    }
};

TEST_F(SalesLoadTest, MonthlyBeerRowsGroupByBrandCodeWithSubtotalsAndTotal) {
    struct Case {
        const char* name;
        // Receives the running test because the rows must go into the database of the current
        // SetUp.
        std::function<void(SalesLoadTest&)> fixture;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"brands A and B, two products each",
         [](SalesLoadTest& t) {
             // The plain case: products in delivery order, each brand closed by its stored
             // subtotal, and the "-" row at the very end, giving 2 + 1 + 2 + 1 + 1 = 7 lines.
             t.product("P1", "202403", "A", "1", "1");
             t.product("P1", "202403", "A", "2", "2");
             t.product("P1", "202403", "B", "3", "3");
             t.product("P1", "202403", "B", "4", "4");
             for (auto [b, l] : {std::pair{"A", "3"}, std::pair{"B", "7"}, std::pair{"-", "10"}})
                 t.brandRow("P1", "202403", b, l);
         },
         {"A/1 1", "A/2 2", "SA 3", "B/3 3", "B/4 4", "SB 7", "S- 10"}},
        {"two brands with one description never interleave",
         [](SalesLoadTest& t) {
             // The brands alternate B1, B2, B1 under one description. Grouping by description
             // would merge all three, and starting a new group at each change of code would split
             // B1; the expected result gathers products 1 and 3 under B1 before B2 starts.
             t.product("P1", "202403", "B1", "1", "1", "Aurora");
             t.product("P1", "202403", "B2", "2", "2", "Aurora");
             t.product("P1", "202403", "B1", "3", "3", "Aurora");
             for (auto [b, l] : {std::pair{"B1", "4"}, std::pair{"B2", "2"}, std::pair{"-", "6"}})
                 t.brandRow("P1", "202403", b, l);
         },
         {"B1/1 1", "B1/3 3", "SB1 4", "B2/2 2", "SB2 2", "S- 6"}},
        {"a first brand coded 00 gets its subtotal",
         [](SalesLoadTest& t) {
             // A code of "00" reads as zero but is a real brand. A load that treated it as "no
             // group yet" would lose the line "S00 1".
             t.product("P1", "202403", "00", "1", "1", "A");
             t.product("P1", "202403", "B", "2", "2", "B");
             for (auto [b, l] : {std::pair{"00", "1"}, std::pair{"B", "2"}, std::pair{"-", "3"}})
                 t.brandRow("P1", "202403", b, l);
         },
         {"00/1 1", "S00 1", "B/2 2", "SB 2", "S- 3"}},
        {"a missing brand row and a missing total leave their lines out",
         [](SalesLoadTest& t) {
             // Brand A has no stored row and there is no "-" row, so both lines are left out
             // rather than shown as zero or summed from the products.
             t.product("P1", "202403", "A", "1", "1");
             t.product("P1", "202403", "B", "2", "2");
             t.brandRow("P1", "202403", "B", "2");
         },
         {"A/1 1", "B/2 2", "SB 2"}},
        {"only the latest month of this point of sale; brand 1 is not 10",
         [](SalesLoadTest& t) {
             // The keys 10 and 21 both contain a 1 and have later months. Matching by part of the
             // key would move the latest month from 202403 to 202406 and bring in foreign lines,
             // and the brand row of 10 would offer 9 litres in place of 2.
             t.product("1", "202402", "A", "1", "1");
             t.product("1", "202403", "A", "2", "2");
             t.product("10", "202405", "A", "3", "3");
             t.product("21", "202406", "A", "4", "4");
             t.brandRow("1", "202403", "A", "2");
             t.brandRow("1", "202403", "-", "2");
             t.brandRow("10", "202403", "A", "9");
         },
         {"A/2 2", "SA 2", "S- 2"}},
        {"a product without a brand code is shown, without a subtotal of its own",
         [](SalesLoadTest& t) {
             // The code is present but empty, hence "/1 1" and not "?/1 1". The line keeps its
             // place at the front and no subtotal follows it.
             t.product("P1", "202403", "", "1", "1");
             t.product("P1", "202403", "A", "2", "2");
             t.brandRow("P1", "202403", "A", "2");
         },
         {"/1 1", "A/2 2", "SA 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest calls SetUp and TearDown once around the whole test, so each case renews the
        // fixture by hand to start without the rows of the case before. Tearing down first keeps
        // the pairs balanced: the framework's own SetUp precedes the first case, and its TearDown
        // follows the last.
        TearDown();
        SetUp();
        c.fixture(*this);
        // The point of sale is chosen by a phrase in the case name. Renaming the case that
        // contains "brand 1", or using that phrase in another, changes which key is loaded.
        const std::string pdv = std::string(c.name).find("brand 1") != std::string::npos ? "1" : "P1";
        const auto data = monthly(pdv, false);
        EXPECT_EQ(data.codigMes, "202403");
        EXPECT_EQ(linesOf(data.beer), c.lines);
        EXPECT_TRUE(data.nonBeer.empty());
        // With the non-beer part switched off its month stays empty; it does not fall back to
        // today's month.
        EXPECT_TRUE(data.codigMesNoCerv.isEmpty());
    }
}

TEST_F(SalesLoadTest, MonthlyYearToDateRowsAndMonthAndTitle) {
    // Without rows: today's month, empty lists, the plain title.
    auto empty = monthly("P1");
    // Without rows both months come from kToday, whereas the year-to-date month below stays absent
    // and has no fallback.
    EXPECT_EQ(empty.codigMes, "202612");
    EXPECT_EQ(empty.codigMesNoCerv, "202612");
    EXPECT_FALSE(empty.codigMesAccum);
    EXPECT_TRUE(empty.beer.empty() && empty.nonBeer.empty());
    EXPECT_EQ(empty.title, "Información de Ventas");
    // A month passed in replaces today's as the result when the point of sale has no rows.
    EXPECT_EQ(PDVInfoVentasLoad::run({"P1", false, kToday, QStringLiteral("202401")}).codigMes, "202401");

    // P10 begins with P1, so a prefix match would put "Bar Diez" in the title of P1.
    deliver<SUP_MIRVOPDV_HEAD>(
        {{"PDV_KEY", "P10"}, {"NAME", "Bar Diez"}, {"STREET", ""}, {"FLAG_WF", ""}, {"HORECA_TXT", ""}, {"FRENTE_TXT", ""}});
    EXPECT_EQ(monthly("P1").title, "Información de Ventas") << "the head of P10 is not P1's";
    deliver<SUP_MIRVOPDV_HEAD>(
        {{"PDV_KEY", "P1"}, {"NAME", "Bar Uno"}, {"STREET", ""}, {"FLAG_WF", ""}, {"HORECA_TXT", ""}, {"FRENTE_TXT", ""}});
    EXPECT_EQ(monthly("P1").title, "Información de Ventas: Bar Uno");

    // Three products of one brand, one for each number of year-to-date rows checked below: one,
    // two and none.
    product("P1", "202403", "A", "1", "1");
    product("P1", "202403", "A", "2", "2");
    product("P1", "202403", "A", "3", "3");
    brandRow("P1", "202403", "A", "6");
    using Y = SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_DW;
    // Product 1 has one year-to-date row, product 2 two, product 3 none; an older month is ignored.
    deliver<Y>({{"ID_PDV", "P1"}, {"CODMARCA", "A"}, {"CODPRODU", "1"}, {"CODIGMES", "202403"}, {"LITROS", "11"}});
    // Two rows for the same product and month are ambiguous; the beer load answers with "" and
    // takes neither 12 nor 13.
    deliver<Y>({{"ID_PDV", "P1"}, {"CODMARCA", "A"}, {"CODPRODU", "2"}, {"CODIGMES", "202403"}, {"LITROS", "12"}});
    deliver<Y>({{"ID_PDV", "P1"}, {"CODMARCA", "A"}, {"CODPRODU", "2"}, {"CODIGMES", "202403"}, {"LITROS", "13"}});
    // The latest year-to-date month is 202403, so this row of 202402 must not supply 14 for
    // product 3.
    deliver<Y>({{"ID_PDV", "P1"}, {"CODMARCA", "A"}, {"CODPRODU", "3"}, {"CODIGMES", "202402"}, {"LITROS", "14"}});
    deliver<SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW>(
        {{"ID_PDV", "P1"}, {"CODMARCA", "A"}, {"CODIGMES", "202403"}, {"LITROS", "36"}});

    const auto data = monthly("P1");
    EXPECT_EQ(data.codigMesAccum, "202403");
    // Three products and the subtotal of brand A; no "-" row was delivered, so no total line
    // follows.
    ASSERT_EQ(data.beer.size(), 4u);
    EXPECT_EQ(std::get<InfoVenta>(data.beer[0]).litrosAA, "11");
    EXPECT_EQ(std::get<InfoVenta>(data.beer[1]).litrosAA, "") << "two year-to-date rows";
    EXPECT_EQ(std::get<InfoVenta>(data.beer[2]).litrosAA, "") << "none for the month";
    // Subtotals get their year-to-date figure from the brand's own accumulated row: 36 equals
    // neither the sum of the product rows nor one of them.
    EXPECT_EQ(std::get<InfoMarca>(data.beer[3]).litrosAA, "36");
    EXPECT_EQ(std::get<InfoMarca>(data.beer[3]).cabeceraMarca, "Total Desc A");
}

TEST_F(SalesLoadTest, MonthlyNonBeerRowsGroupByCategoryInOrderOfFirstAppearance) {
    using S = SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW;
    // Brand code and brand description are the same text, so the expected lines can name the brand
    // by its code.
    const auto line = [&](const char* categ, const char* brand, const char* month = "202403") {
        deliver<S>({{"ID_PDV", "P1"},
                    {"CODCATEG", categ},
                    {"CODMARCA", brand},
                    {"CODIGMES", month},
                    {"DESMARCA", brand},
                    {"DESCATEG", std::string("Cat ") + categ}});
    };
    // X returns after Y. The group keeps the place of its first line and takes in x2, so Y starts
    // after the subtotal of X.
    line("X", "x1");
    line("Y", "y1");
    line("X", "x2");
    // A line without a category code is dropped from the result, unlike a beer product without a
    // brand code, which is still shown.
    line("", "none");
    line("X", "old", "202402");
    for (const char* c : {"X", "Y", "-"})
        deliver<SUP_MIRVOPDV_VTAS_CATEG_NOCERV_DW>({{"ID_PDV", "P1"}, {"CODCATEG", c}, {"CODIGMES", "202403"}});
    using Y = SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW;
    // Two year-to-date rows for one product again, but here the first one is used, where the beer
    // load gives "". The assertion on "1" holds the two rules apart.
    deliver<Y>({{"ID_PDV", "P1"}, {"CODCATEG", "X"}, {"CODMARCA", "x1"}, {"CODIGMES", "202403"}, {"LITROS", "1"}});
    deliver<Y>({{"ID_PDV", "P1"}, {"CODCATEG", "X"}, {"CODMARCA", "x1"}, {"CODIGMES", "202403"}, {"LITROS", "2"}});
    deliver<SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW>(
        {{"ID_PDV", "P1"}, {"CODCATEG", "-"}, {"CODIGMES", "202403"}, {"LITROS", "9"}});

    const auto data = monthly("P1");
    EXPECT_EQ(data.codigMesNoCerv, "202403");
    EXPECT_EQ(linesOf(data.nonBeer), (Lines{"X/x1", "X/x2", "SX", "Y/y1", "SY", "S-"}));
    EXPECT_EQ(std::get<InfoVentaNoCerveza>(data.nonBeer[0]).litrosAA, "1") << "the first of two";
    // Index 5 is the "-" line and the only one with an accumulated category row; index 2 is the
    // subtotal that closes X.
    EXPECT_EQ(std::get<InfoCatNoCerveza>(data.nonBeer[5]).litrosAA, "9");
    EXPECT_EQ(std::get<InfoCatNoCerveza>(data.nonBeer[2]).cabeceraMarca, "Total Cat X");
}

TEST(SalesDayTest, TheLatestDayIsCutIntoMonthAndDayOrFallsBackToToday) {
    struct Case {
        // Null stands for a query that found no day, and "" for a day column without text.
        std::optional<std::string> latest;
        const char* mes;
        const char* dia;
    };
    // Eight characters are cut into six and two: "20240307" gives "202403" and "07". Seven
    // characters are not cut in part; month and day both fall back to today, so a valid month is
    // never paired with a day from elsewhere.
    const std::vector<Case> cases = {
        {"20240307", "202403", "07"},
        {"2024037", "202612", "17"},
        {std::nullopt, "202612", "17"},
        {"", "202612", "17"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.latest.value_or("null"));
        const auto day = PDVInfoVentasDiarioLoad::cut(c.latest, kToday);
        EXPECT_EQ(day.codigMes, c.mes);
        EXPECT_EQ(day.codigDia, c.dia);
    }
}

// The daily load finds a latest day for beer and another for non-beer, then groups as the monthly
// load does. Subtotals and year-to-date rows are delivered without a day and are matched by month.
TEST_F(SalesLoadTest, DailyRowsOfEachTablesOwnLatestDayGroupedByCode) {
    using B = SUP_MIRVOPDV_VTAS_SKU_D_DW;
    using N = SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW;
    const auto beer = [&](const char* brand, const char* code, const char* day) {
        deliver<B>({{"ID_PDV", "P1"},
                    {"CODMARCA", brand},
                    {"CODPRODU", code},
                    {"CODIGMES", "202403"},
                    {"CODIGDIA", day},
                    {"DESMARCA", brand},
                    {"LITROS", "1"}});
    };
    // B is delivered before A, so it comes first although A sorts earlier. The product of day 14
    // is dropped because the latest beer day is 15.
    beer("B", "1", "15");
    beer("A", "2", "15");
    beer("B", "3", "15");
    beer("A", "9", "14");
    // Each stored figure is 5 while the products carry 1 litre each, so a load that summed the
    // lines would give "SB 2" and fail.
    for (const char* b : {"A", "B", "-"})
        deliver<SUP_MIRVOPDV_VTAS_MARCA_D_DW>({{"ID_PDV", "P1"}, {"CODMARCA", b}, {"CODIGMES", "202403"}, {"LITROS", "5"}});
    deliver<SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW>(
        {{"ID_PDV", "P1"}, {"CODMARCA", "B"}, {"CODPRODU", "3"}, {"CODIGMES", "202403"}, {"LITROS", "30"}});
    // The latest non-beer day is 14, one before the beer day, so using a single day for both
    // tables would leave this list empty. The two X lines are both kept and brought together, and
    // Z falls out with day 13.
    for (auto [categ, day] : {std::pair{"X", "14"}, std::pair{"Y", "14"}, std::pair{"X", "14"}, std::pair{"Z", "13"}})
        deliver<N>({{"ID_PDV", "P1"},
                    {"CODCATEG", categ},
                    {"DESMARCA", std::string("m") + categ},
                    {"CODIGMES", "202403"},
                    {"CODMARCA", "m"},
                    {"CODIGDIA", day}});
    // Y has no category row, so its product appears without a subtotal and the total follows
    // directly.
    for (const char* c : {"X", "-"})
        deliver<SUP_MIRVOPDV_VTAS_CATEG_NOCERV_D_DW>({{"ID_PDV", "P1"}, {"CODCATEG", c}, {"CODIGMES", "202403"}});
    deliver<SUP_MIRVOPDV_HEAD>(
        {{"PDV_KEY", "P1"}, {"NAME", "Bar Uno"}, {"STREET", ""}, {"FLAG_WF", ""}, {"HORECA_TXT", ""}, {"FRENTE_TXT", ""}});

    const auto data = PDVInfoVentasDiarioLoad::run({"P1", kToday});
    EXPECT_EQ(data.title, "Información de Salidas: Bar Uno");
    EXPECT_EQ(data.codigDia, "15");
    EXPECT_EQ(data.codigDiaNoCerv, "14");
    EXPECT_EQ(linesOf(data.beer), (Lines{"B/1 1", "B/3 1", "SB 5", "A/2 1", "SA 5", "S- 5"}));
    EXPECT_EQ(std::get<InfoVenta>(data.beer[1]).litrosAA, "30");
    EXPECT_EQ(std::get<InfoVenta>(data.beer[0]).litrosAA, "");
    EXPECT_EQ(linesOf(data.nonBeer), (Lines{"X/mX", "X/mX", "SX", "Y/mY", "S-"}));

    // Nothing was delivered for P2: the day falls back to kToday, and without a head the title is
    // the plain "Ventas" text, not the "Salidas" text used with a name.
    const auto none = PDVInfoVentasDiarioLoad::run({"P2", kToday});
    EXPECT_EQ(none.title, "Información de Ventas");
    EXPECT_EQ(none.codigMes, "202612");
    EXPECT_EQ(none.codigDia, "17");
    EXPECT_TRUE(none.beer.empty() && none.nonBeer.empty());
}
