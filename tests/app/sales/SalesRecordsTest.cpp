// The row records of the sales tables: the measure rule under any locale, and which fields each initialiser
// fills, leaves absent or sets to "" with and without a year-to-date row.
#include "packages/sales/SalesFixture.h"

#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_MARCA_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW.h"
#include "app/sales/InfoCatNoCerveza.h"
#include "app/sales/InfoMarca.h"
#include "app/sales/InfoVenta.h"
#include "app/sales/InfoVentaNoCerveza.h"
#include "mobile/values/Decimal.h"
#include "mobile/values/Value.h"

#include <QLocale>

namespace {

// No value at all, as for a null or undelivered column. It never compares equal to kEmpty.
const InfoText kAbsent = std::nullopt;
// A present value that holds an empty text. The records use the difference from kAbsent to tell
// "no year-to-date row" from "the row lacks this figure".
const InfoText kEmpty = QString();
InfoText t(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// The text must keep a point as decimal separator and no grouping whatever the user's region,
// because it is stored in the records and not yet meant for display.
TEST(SalesMeasureTest, AFigureBecomesItsPlainDecimalTextWhateverTheLocale) {
    struct Case {
        const char* name;
        mobile::Value measure;
        InfoText text;
    };
    // An absent value stays absent, but a text that is not a number becomes "". A numeric text
    // passes like a decimal, and trailing zeros go: 0.50 gives "0.5". Parsed decimals are
    // dereferenced directly, so each literal here has to be a valid number.
    const std::vector<Case> cases = {
        {"absent", mobile::Value(), kAbsent},
        {"twelve and a half", mobile::Value(*mobile::Decimal::parse("12.5")), t("12.5")},
        {"thousands, no grouping", mobile::Value(*mobile::Decimal::parse("1234.56")), t("1234.56")},
        {"negative", mobile::Value(*mobile::Decimal::parse("-2.5")), t("-2.5")},
        {"trailing zeros read back to the same value", mobile::Value(*mobile::Decimal::parse("0.50")), t("0.5")},
        {"zero", mobile::Value(mobile::Decimal(0)), t("0")},
        {"not a number, as text", mobile::Value("NaN"), kEmpty},
        {"a number delivered as text", mobile::Value("7.25"), t("7.25")},
    };
    // Spanish and German write the decimal sign as a comma, so 12.5 would turn into "12,5" if the
    // default locale had a part in the conversion. English would reveal grouping, as "1,234.56".
    for (const char* locale : {"es_ES", "en_US", "de_DE"}) {
        // The default locale is global to the process, so it has to be put back after the loop or
        // later tests would run under the last one, German.
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(locale) + ": " + c.name);
            // A non-fatal check, so a failing case does not skip the restoring of the locale
            // below.
            EXPECT_EQ(SalesMeasure::text(c.measure), c.text);
        }
    }
    QLocale::setDefault(QLocale::c());
}

using SalesRecordsTest = SalesTest;

// Covers the same product line first without and then with its accumulated row, so the change in
// the year-to-date fields comes from that row alone.
TEST_F(SalesRecordsTest, AMonthlyBeerLineWithoutYearToDateRowHasEmptyYearToDateFields) {
    // One column is null and one is empty, to show that each keeps its state in the record.
    // VAR_DCTO is given a value on purpose: no field of the current period may pick it up.
    auto row = deliver<SUP_MIRVOPDV_VTAS_SKU_DW>({{"ID_PDV", "P1"},
                                                  {"CODMARCA", "B1"},
                                                  {"CODPRODU", "10"},
                                                  {"CODIGMES", "202403"},
                                                  {"DESMARCA", std::nullopt},
                                                  {"DESPRODU", ""},
                                                  {"UDS_VENTAS", "12.5"},
                                                  {"LITROS", "3"},
                                                  {"VAR_DCTO", "9"},
                                                  {"DCTO_REAL", "1.25"}});
    // Null means that no year-to-date row was found; the current figures are filled all the same.
    const InfoVenta v = InfoVenta::initWithSku(*row, nullptr);
    EXPECT_EQ(v.marca, kAbsent);
    EXPECT_EQ(v.referencia, kEmpty);
    EXPECT_EQ(v.codigo, t("10"));
    EXPECT_EQ(v.codMarca, t("B1"));
    EXPECT_EQ(v.uds, t("12.5"));
    EXPECT_EQ(v.litros, t("3"));
    EXPECT_EQ(v.dcto, t("1.25"));
    // Absent even though VAR_DCTO holds 9, so this field is not fed from the discount variation.
    EXPECT_EQ(v.variacion, kAbsent);
    EXPECT_EQ(v.dctoEuros, kAbsent);
    // All six year-to-date fields are "" without a row, and none of them is absent.
    for (const InfoText* aa : {&v.udsAA, &v.litrosAA, &v.variacionAA, &v.dctoAA, &v.dctoEurosAA, &v.variacionDCTOAA})
        EXPECT_EQ(*aa, kEmpty);

    // Holds two figures only; the litres are left out to see what an existing row with a missing
    // figure gives.
    auto accum = deliver<SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_DW>({{"ID_PDV", "P1"},
                                                               {"CODMARCA", "B1"},
                                                               {"CODPRODU", "10"},
                                                               {"CODIGMES", "202403"},
                                                               {"UDS_VENTAS", "40"},
                                                               {"VAR_DCTO", "-0.5"}});
    const InfoVenta w = InfoVenta::initWithSku(*row, accum.get());
    EXPECT_EQ(w.udsAA, t("40"));
    EXPECT_EQ(w.variacionDCTOAA, t("-0.5"));
    // The row exists but has no litres, so the field is absent; compare the "" it had when there
    // was no row.
    EXPECT_EQ(w.litrosAA, kAbsent);
    // The leading spaces and the line break belong to the expected log text, so changing the
    // layout of description() breaks this check.
    EXPECT_TRUE(v.description().startsWith(QStringLiteral("                     PDV_VTAS_SKU_DW = \n")));
    EXPECT_TRUE(v.description().contains(QStringLiteral("codigo Marca = B1,")));
}

// A daily record shows whether its year-to-date row was found through the kind of emptiness: ""
// when the row is missing, absent when the row exists without the figure.
TEST_F(SalesRecordsTest, DailyLinesLeaveDiscountsAbsentAndMarkAMissingYearToDateRow) {
    auto beer = deliver<SUP_MIRVOPDV_VTAS_SKU_D_DW>(
        {{"ID_PDV", "P1"}, {"CODMARCA", "B1"}, {"CODPRODU", "1"}, {"CODIGMES", "202403"}, {"CODIGDIA", "07"}, {"LITROS", "2"}});
    auto beerAccum = deliver<SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW>(
        {{"ID_PDV", "P1"}, {"CODMARCA", "B1"}, {"CODPRODU", "1"}, {"CODIGMES", "202403"}, {"LITROS", "20"}});
    auto brand = deliver<SUP_MIRVOPDV_VTAS_MARCA_D_DW>({{"ID_PDV", "P1"}, {"CODMARCA", "-"}, {"CODIGMES", "202403"}});
    auto brandAccum =
        deliver<SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_D_DW>({{"ID_PDV", "P1"}, {"CODMARCA", "-"}, {"CODIGMES", "202403"}});
    auto other = deliver<SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW>(
        {{"ID_PDV", "P1"}, {"CODCATEG", "REF"}, {"CODMARCA", "R1"}, {"CODIGMES", "202403"}, {"DESCATEG", std::nullopt}});
    auto otherAccum = deliver<SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW>(
        {{"ID_PDV", "P1"}, {"CODCATEG", "REF"}, {"CODMARCA", "R1"}, {"CODIGMES", "202403"}});

    const InfoVenta with = InfoVenta::initWithSkuDiario(*beer, beerAccum.get());
    const InfoVenta without = InfoVenta::initWithSkuDiario(*beer, nullptr);
    EXPECT_EQ(with.litrosAA, t("20"));
    // The accumulated row was found but carries no such figure, hence absent; the record built
    // without a row has "" in the same field.
    EXPECT_EQ(with.variacionDCTOAA, kAbsent);
    EXPECT_EQ(without.variacionDCTOAA, kEmpty);
    EXPECT_EQ(without.litrosAA, kEmpty);
    // For daily beer lines the four discount fields stay absent in both cases, so here they say
    // nothing about whether the row was found.
    for (const InfoVenta* v : {&with, &without})
        for (const InfoText* d : {&v->dcto, &v->dctoEuros, &v->dctoAA, &v->dctoEurosAA}) EXPECT_EQ(*d, kAbsent);

    // The total line, coded "-", follows the same rule as the products: absent with a row, ""
    // without one.
    const InfoMarca total = InfoMarca::initWithMarcaDiario(*brand, brandAccum.get());
    EXPECT_EQ(total.codMarca, t("-"));
    EXPECT_EQ(total.variacionDCTOAA, kAbsent);
    EXPECT_EQ(InfoMarca::initWithMarcaDiario(*brand, nullptr).variacionDCTOAA, kEmpty);

    // Non-beer lines differ from beer: without a row the year-to-date discounts become "" too, and
    // they are absent when the row exists.
    const InfoVentaNoCerveza n = InfoVentaNoCerveza::initWithSkuDiario(*other, nullptr);
    const InfoVentaNoCerveza m = InfoVentaNoCerveza::initWithSkuDiario(*other, otherAccum.get());
    EXPECT_EQ(n.desCateg, kAbsent);
    EXPECT_EQ(n.dctoAA, kEmpty);
    EXPECT_EQ(n.dctoEurosAA, kEmpty);
    EXPECT_EQ(n.variacionDCTOAA, kEmpty);
    EXPECT_EQ(m.dctoAA, kAbsent);
    EXPECT_EQ(m.variacionDCTOAA, kAbsent);
    // The contribution fields are untouched by the daily initialiser, with or without a
    // year-to-date row.
    for (const InfoVentaNoCerveza* v : {&n, &m})
        for (const InfoText* c : {&v->contrBruta, &v->varContrBruta, &v->contrBrutaAA, &v->varContrBrutaAA})
            EXPECT_EQ(*c, kAbsent);
}

TEST(SalesRecordsLogTest, EachLineLogsItsOwnFieldsBeforeTheFiguresEveryLineHas) {
    // Reduces a log text to its labels: each line is cut at the first " = " and trimmed, then the
    // parts are joined with "|". "codMarca = B1, " gives "codMarca". The blank text after the last
    // line break becomes an empty part, which is why the expected strings end in "|".
    const auto labels = [](const QString& text) {
        QStringList out;
        for (const QString& line : text.split(QLatin1Char('\n'))) out << line.section(QStringLiteral(" = "), 0, 0).trimmed();
        return out.join(QLatin1Char('|'));
    };
    // The shared tail in its fixed order. The label dctoEur occurs twice, once for the current
    // period and once among the year-to-date figures, so the label alone does not identify the
    // field.
    const QString figures = QStringLiteral("uds|litros|var|dcto|dctoEur|udsAA|litrosAA|varAA|dctoAA|dctoEur|");
    // The same heading opens all four kinds of line, brands and non-beer included, so a log reader
    // must tell them apart by the fields that follow.
    const QString head = QStringLiteral("PDV_VTAS_SKU_DW|");
    InfoMarca brand;
    // One field is filled here and one in the category below, so the last checks can see a real
    // value printed; the product records are left at their defaults.
    brand.codMarca = t("B1");
    InfoCatNoCerveza category;
    category.litrosAA = t("7");
    struct Case {
        const char* name;
        QString description;
        QString labels;
    };
    const std::vector<Case> cases = {
        {"beer product", InfoVenta{}.description(), head + QStringLiteral("marca|codigo|codigo Marca|ref|") + figures},
        {"beer brand", brand.description(), head + QStringLiteral("codMarca|") + figures},
        {"non-beer product", InfoVentaNoCerveza{}.description(), head + QStringLiteral("marca|categoria|") + figures},
        {"non-beer category", category.description(), head + QStringLiteral("categoria|") + figures},
    };
    for (const Case& c : cases) EXPECT_EQ(labels(c.description), c.labels) << c.name;
    // The brand code is followed by a space before the line break, unlike the fields checked
    // below; the comparison is exact in that too.
    EXPECT_TRUE(brand.description().contains(QStringLiteral("codMarca = B1, \n")));
    EXPECT_TRUE(category.description().contains(QStringLiteral("litrosAA = 7,\n")));
    // An absent field is printed as "(null)" and its line is kept, so the list of labels does not
    // depend on which fields are filled.
    EXPECT_TRUE(category.description().contains(QStringLiteral("categoria = (null),\n")));
}
