// The special-agreement rules by tables of the screens' edge cases: the segment filter, the live, in-force and
// age tests, every light at its thresholds, the summary walk (and where it stops), exact differences and the
// number and date formats, and the shapes of the rounded cell background and corner mask.
#include "app/agreements/AgreementRules.h"
#include "app/agreements/CustomCellBackgroundView.h"
#include "app/agreements/RoundedCorners.h"

#include <gtest/gtest.h>

using namespace agreements;
using mobile::Date;
using mobile::Decimal;

namespace {

std::optional<Decimal> dec(const char* text) { return Decimal::fromText(text); }
// A fixed day, passed to the rules as today, so the month counts below do not change with the
// clock.
const Date kToday(2026, 3, 15);

}  // namespace

TEST(AgreementRules, SegmentsListByStatus) {
    struct Case {
        std::optional<std::string> status;
        bool vivos, historicos, vivo;
    };
    // An absent or empty status is listed in both segments and yet is not live. The match is exact
    // on case: "a" is listed under kVivos like an unknown letter, but does not count as live the
    // way "A" does.
    const Case cases[] = {{std::nullopt, true, true, false}, {"", true, true, false},   {"A", true, false, true},
                          {"E", true, false, true},          {"D", false, true, false}, {"a", false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status.value_or("(absent)"));
        EXPECT_EQ(listedIn(c.status, kVivos), c.vivos);
        EXPECT_EQ(listedIn(c.status, kHistoricos), c.historicos);
        EXPECT_EQ(isVivo(c.status), c.vivo);
    }
    // The filter keeps the order and leaves the given list alone.
    const std::vector<std::optional<std::string>> list{"D", "A", std::nullopt, "B", ""};
    // The filter reads the status through this accessor; here the items are the statuses
    // themselves.
    auto id = [](const std::optional<std::string>& s) { return s; };
    // "B" is neither live nor historic, and still lands in this segment: only "D" is kept out.
    EXPECT_EQ(inSegment(list, kVivos, id), (std::vector<std::optional<std::string>>{"A", std::nullopt, "B", ""}));
    EXPECT_EQ(inSegment(list, kHistoricos, id), (std::vector<std::optional<std::string>>{"D", std::nullopt, ""}));
    EXPECT_EQ(list.size(), 5u);
}

TEST(AgreementRules, InForceAndAge) {
    struct Case {
        std::optional<Date> date;
        bool vigente, recent;
    };
    // Counted back from kToday, 2026-03-15. One date serves as the start for isVigente and as the
    // end for isRecent.
    const Case cases[] = {
        {Date(2025, 9, 16), true, true},    // five whole months and 27 days
        {Date(2025, 9, 15), false, false},  // six whole months: no longer in force; ended exactly six months back
        {Date(2025, 10, 15), true, true},   // five months; ended five months ago
        {Date(2025, 8, 15), false, false},  // seven months
        {Date(2026, 6, 1), true, true},     // in the future
        {std::nullopt, false, true},        // no start: not in force; no end: judged
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date ? c.date->toString() : "(absent)");
        EXPECT_EQ(isVigente(c.date, kToday), c.vigente);
        // At exactly six months the two rules part: the agreement is no longer in force but still
        // counts as recent. The extra condition adds that one date to the table's column.
        EXPECT_EQ(isRecent(c.date, kToday), c.recent || (c.date && *c.date == Date(2025, 9, 15)));
    }
    // A month is whole once its day number is reached, and the end of a short month does not stand
    // in for it: from the 31st to February 28 is still 0.
    EXPECT_EQ(wholeMonths(Date(2026, 1, 31), Date(2026, 2, 28)), 0);
    EXPECT_EQ(wholeMonths(Date(2026, 1, 28), Date(2026, 2, 28)), 1);
}

TEST(AgreementRules, LightsAtTheirThresholds) {
    struct AmountCase {
        const char* value;
        int light;
    };
    // The limits belong to the higher light: 12000 is already red and 6000 already amber. The sign
    // counts, so -20000 is green and not red by its size.
    for (const auto& c : std::vector<AmountCase>{
             {"12000", kRed}, {"11999.9", kAmber}, {"6000", kAmber}, {"5999.99", kGreen}, {"-20000", kGreen}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(amountLight(dec(c.value)), c.light);
    }
    EXPECT_EQ(amountLight(std::nullopt), kGreen);
    // The light changes on reaching the whole number: -70.6 is still amber and -71 is red, while
    // -28.9 is still green and -29.4 amber.
    for (const auto& c :
         std::vector<AmountCase>{{"-71", kRed}, {"-70.6", kAmber}, {"-29.4", kAmber}, {"-28.9", kGreen}, {"5", kGreen}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(profitabilityLight(dec(c.value)), c.light);
    }
    // The earlier screen turns red sooner, at -51, and goes green at the same place.
    for (const auto& c : std::vector<AmountCase>{{"-51", kRed}, {"-50.5", kAmber}, {"-29", kAmber}, {"-28", kGreen}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(earlierProfitabilityLight(dec(c.value)), c.light);
    }
    // Zero and absent are green, four is red, and what lies between is amber, as is a negative
    // count. The 99 in the message merely labels the absent case.
    const std::pair<std::optional<int>, int> unpaid[] = {{0, kGreen},  {2, kAmber}, {4, kRed},
                                                         {-1, kAmber}, {3, kAmber}, {std::nullopt, kGreen}};
    for (const auto& [n, light] : unpaid) EXPECT_EQ(unpaidLight(n), light) << n.value_or(99);
    // The current and the previous month are green, two months back is amber, and three or more is
    // red. A future month is red too, and so is the same month of the year before. No date at all
    // gives grey.
    const std::pair<std::optional<Date>, int> fua[] = {
        {Date(2026, 3, 1), kGreen}, {Date(2026, 2, 28), kGreen}, {Date(2026, 1, 1), kAmber}, {Date(2025, 12, 1), kRed},
        {Date(2026, 4, 1), kRed},   {std::nullopt, kGrey},       {Date(2025, 3, 1), kRed}};
    for (const auto& [d, light] : fua) EXPECT_EQ(lastAmortisationLight(d, kToday), light) << (d ? d->toString() : "none");
    // Across a year end.
    EXPECT_EQ(lastAmortisationLight(Date(2025, 11, 30), Date(2026, 1, 2)), kAmber);
    // The latest month is found whatever its place in the list, and an empty list gives nothing.
    EXPECT_EQ(latestMonth({Date(2026, 1, 1), Date(2026, 3, 1), Date(2026, 2, 1)}), std::optional<Date>(Date(2026, 3, 1)));
    EXPECT_EQ(latestMonth({}), std::nullopt);
    EXPECT_STREQ(lightImage(kGrey), "3gris");
    EXPECT_STREQ(lightImage(kRed), "3rojo.png");
}

TEST(AgreementRules, DashboardLightsNeedTheAgreementInForce) {
    AgreementFigures a;
    a.impacpro = dec("15000");
    a.rentabilidad = dec("-80");
    // Over fourteen months before kToday, so the agreement is out of force and both lights stay
    // grey, although 15000 and -80 would be red by themselves.
    a.fechaIni = Date(2025, 1, 1);
    EXPECT_EQ(dashboardAmountLight(a, kToday), kGrey);
    EXPECT_EQ(dashboardProfitabilityLight(a, kToday), kGrey);
    a.fechaIni = Date(2026, 1, 1);
    EXPECT_EQ(dashboardAmountLight(a, kToday), kRed);
    EXPECT_EQ(dashboardProfitabilityLight(a, kToday), kRed);
}

TEST(AgreementRules, SummaryWalkTakesTheWorstAndStopsAtRed) {
    // Makes an agreement in force with a profitability of 10, which is green, so a worse light
    // must come from its amount or its unpaid instalments. A null tipo leaves the type absent.
    auto agreement = [](const char* tipo, const char* impacpro, int cuotas, const char* code) {
        AgreementFigures a;
        if (tipo) a.tipo = tipo;
        a.codacuer = code;
        a.impacpro = dec(impacpro);
        a.rentabilidad = dec("10");
        a.cuotasImpagadas = cuotas;
        a.fechaIni = Date(2026, 1, 1);
        return a;
    };
    std::vector<std::string> asked;
    // Stands in for the lookup of the last amortisation light. It answers green and notes the
    // agreement's code, so the test can tell which agreements the walk asked about.
    auto fua = [&](const AgreementFigures& a) {
        asked.push_back(a.codacuer);
        return kGreen;
    };
    // A first agreement already red: the walk asks nothing of the others.
    EXPECT_EQ(summaryLight({agreement("YFPE", "13000", 0, "1"), agreement("YFPE", "100", 0, "2")}, kToday, fua), kRed);
    EXPECT_TRUE(asked.empty());
    // "YPRA" by its unpaid instalments: four make red, none green; an absent type only by profitability.
    EXPECT_EQ(summaryLight({agreement("YPRA", "99999", 4, "3")}, kToday, fua), kRed);
    EXPECT_EQ(summaryLight({agreement("YPRA", "99999", 0, "4"), agreement(nullptr, "99999", 9, "5")}, kToday, fua), kGreen);
    // Only "4" was asked about: "3" was already red by its four unpaid instalments, and "5" has no
    // type.
    EXPECT_EQ(asked, (std::vector<std::string>{"4"}));
    // The "ZDEP" agreement has a huge amount and nine unpaid instalments, and neither worsens the
    // amber of the first.
    EXPECT_EQ(summaryLight({agreement("ZPEX", "7000", 0, "6"), agreement("ZDEP", "99999", 9, "7")}, kToday, fua), kAmber);
    // With no agreements there is nothing to judge, so the result is grey and not green.
    EXPECT_EQ(summaryLight({}, kToday, fua), kGrey);
    // The earlier screen: the amount light of the recent ones only.
    auto ended = [&](const char* impacpro, Date end) {
        AgreementFigures a = agreement("YFPE", impacpro, 0, "x");
        a.fechaFin = end;
        return a;
    };
    EXPECT_EQ(earlierSummaryLight(
                  {ended("3000", Date(2027, 1, 1)), ended("8000", Date(2027, 1, 1)), ended("15000", Date(2027, 1, 1))}, kToday),
              kRed);
    EXPECT_EQ(earlierSummaryLight({ended("3000", Date(2027, 1, 1)), ended("8000", Date(2027, 1, 1))}, kToday), kAmber);
    // The 15000 ended seven months ago and is passed over; the 3000 ended five months ago and
    // decides the light.
    EXPECT_EQ(earlierSummaryLight({ended("15000", Date(2025, 8, 15)), ended("3000", Date(2025, 10, 15))}, kToday), kGreen);
}

TEST(AgreementRules, FormatsAndExactDifferences) {
    struct Case {
        std::optional<Decimal> value;
        std::string one, upToTwo, two;
    };
    // Thousands take a point and decimals a comma. The middle column keeps at least one decimal,
    // so 12 gives "12,0", and rounds to two, so 12.346 gives "12,35". When -0.04 rounds to zero
    // the minus sign goes too. An absent value gives an empty text.
    const Case cases[] = {
        {dec("1234.56"), "1.234,6", "1.234,56", "1.234,56"},
        {dec("0.04"), "0,0", "0,04", "0,04"},
        {dec("12"), "12,0", "12,0", "12,00"},
        {dec("12.346"), "12,3", "12,35", "12,35"},
        {dec("1234.567"), "1.234,6", "1.234,57", "1.234,57"},
        {dec("-1500"), "-1.500,0", "-1.500,0", "-1.500,00"},
        {dec("1234567.5"), "1.234.567,5", "1.234.567,5", "1.234.567,50"},
        {dec("0"), "0,0", "0,0", "0,00"},
        {dec("-0.04"), "0,0", "-0,04", "-0,04"},
        {std::nullopt, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value->toString() : "(absent)");
        EXPECT_EQ(oneDecimal(c.value), c.one);
        EXPECT_EQ(upToTwoDecimals(c.value), c.upToTwo);
        EXPECT_EQ(twoDecimals(c.value), c.two);
    }
    EXPECT_EQ(oneDecimal(difference(dec("10000"), dec("2500.5"))), "7.499,5");
    // An absent first value counts as zero, so the difference is the second value negated.
    EXPECT_EQ(oneDecimal(difference(std::nullopt, dec("300"))), "-300,0");
    EXPECT_EQ(oneDecimal(difference(dec("1000"), dec("1250.5"))), "-250,5");
    // Exact where single precision is not: 16777217 - 0.1.
    EXPECT_EQ(twoDecimals(difference(dec("16777217"), dec("0.1"))), "16.777.216,90");
    EXPECT_EQ(grouped(3), "3");
    EXPECT_EQ(grouped(1234), "1.234");
    // The plain form has no thousands separator and drops trailing zeros, together with the comma
    // when no decimals are left.
    EXPECT_EQ(plainDecimal(dec("1")), "1");
    EXPECT_EQ(plainDecimal(dec("0.5")), "0,5");
    EXPECT_EQ(plainDecimal(dec("1234.25000000")), "1234,25");
    EXPECT_EQ(dayMonthYear(Date(2026, 3, 5)), "05/03/2026");
    EXPECT_EQ(dayMonthYear(std::nullopt), "");
    // Reads the digits at the start and drops leading zeros; a text that starts with a letter
    // gives "0".
    EXPECT_EQ(leadingNumber("000123"), "123");
    EXPECT_EQ(leadingNumber("A123"), "0");
    EXPECT_EQ(leadingNumber("0100000001"), "100000001");
}

TEST(AgreementRules, CellBackgroundAndRoundedCornerShapes) {
    const QRectF cell(0, 0, 300, 44);
    // Single: inset by one point all round, corners of radius 10.
    const QPainterPath single = CustomCellBackgroundView::pathFor(cell, CustomCellBackgroundView::kSingle);
    // A 300 by 44 cell less one point on each side gives 298 by 42.
    EXPECT_EQ(single.boundingRect(), QRectF(1, 1, 298, 42));
    // Inside the bounding rectangle but outside the shape: the corner's centre is at (11, 11),
    // about 12.7 points away, and the radius is 10.
    EXPECT_FALSE(single.contains(QPointF(2, 2)));
    EXPECT_TRUE(single.contains(QPointF(12, 2)));
    // Middle: a plain rectangle whose top and bottom lie on the cell's edges.
    const QPainterPath middle = CustomCellBackgroundView::pathFor(cell, CustomCellBackgroundView::kMiddle);
    EXPECT_EQ(middle.boundingRect(), QRectF(1, 0, 298, 44));
    EXPECT_TRUE(middle.contains(QPointF(1.5, 0.5)));
    // Top rounds the top corners only, bottom the bottom ones.
    const QPainterPath top = CustomCellBackgroundView::pathFor(cell, CustomCellBackgroundView::kTop);
    EXPECT_FALSE(top.contains(QPointF(2, 2)));
    // The lower left corner is square and reaches the cell's edge, so this row joins the one below
    // without a gap.
    EXPECT_TRUE(top.contains(QPointF(2, 43.5)));
    const QPainterPath bottom = CustomCellBackgroundView::pathFor(cell, CustomCellBackgroundView::kBottom);
    EXPECT_TRUE(bottom.contains(QPointF(2, 0.5)));
    EXPECT_FALSE(bottom.contains(QPointF(2, 42)));
    EXPECT_TRUE(bottom.contains(QPointF(150, 42)));
    // A position outside the four known ones gives an empty path, so nothing would be filled.
    for (int other : {4, -1}) EXPECT_TRUE(CustomCellBackgroundView::pathFor(cell, other).isEmpty()) << other;

    const QRectF view(0, 0, 100, 60);
    // The mask 3 rounds the two top corners and leaves the bottom ones square; the mask 0 further
    // down rounds none and gives back the whole rectangle.
    const QPainterPath topCorners = RoundedCorners::path(view, 3, 8);
    EXPECT_FALSE(topCorners.contains(QPointF(1, 1)));
    EXPECT_FALSE(topCorners.contains(QPointF(99, 1)));
    EXPECT_TRUE(topCorners.contains(QPointF(1, 59)));
    EXPECT_TRUE(topCorners.contains(QPointF(99, 59)));
    const QPainterPath none = RoundedCorners::path(view, 0, 8);
    EXPECT_TRUE(none.contains(QPointF(0.5, 0.5)));
    EXPECT_EQ(none.boundingRect(), view);
}
