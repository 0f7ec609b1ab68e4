// What the sales tables show: figures with the Spanish separators under any locale, percentages, the red
// sign rule, product codes, the monthly beer rows (brand once per brand, "Total:" and "Total PdV:"), and the
// period titles.
#include "app/sales/SalesCellFormat.h"
#include "app/sales/SalesCells.h"
#include "app/sales/SalesTitle.h"

#include <gtest/gtest.h>
#include <QLocale>

namespace {

// Checks the text and the red mark that each stored sales value turns into, without opening a
// view. Rows are built in memory with values as strings, passed to SalesCellFormat, SalesCells or
// SalesTitle, and the result is compared with literal Spanish text. In a built row, texts is
// indexed by column and red holds the indexes of the columns to colour. The default QLocale is
// process-wide state: the tests that change it set it back to C at their end.
InfoText text(const char* s) { return QString::fromUtf8(s); }

}  // namespace

TEST(SalesCellFormatTest, FiguresPercentagesAndSignsWhateverTheLocale) {
    struct Case {
        InfoText text;
        int decimals;
        const char* number;
        const char* percent;
        bool red;
    };
    // Ties go to the even digit: 1234567.125 at two decimals ends in ,12, and -0.005 becomes 0,00.
    // The red flag follows the stored value and not the rounded one, so -0.01 shows "0,0" and is
    // still red. Empty, non-numeric and null input give empty text, without even a percent sign,
    // and are not red.
    const std::vector<Case> cases = {
        {text("1234.56"), 0, "1.235", "1.235 %", false},
        {text("0.5"), 2, "0,50", "0,50 %", false},
        {text("12.3456"), 1, "12,3", "12,3 %", false},
        {text("12.3456"), 2, "12,35", "12,35 %", false},
        {text("-2.5"), 1, "-2,5", "-2,5 %", true},
        {text("0"), 1, "0,0", "0,0 %", false},
        {text("-0.01"), 1, "0,0", "0,0 %", true},
        {text("1234567.5"), 1, "1.234.567,5", "1.234.567,5 %", false},
        {text("1234.50000000"), 2, "1.234,50", "1.234,50 %", false},
        {text("-1234.5"), 0, "-1.234", "-1.234 %", true},  // half to even, as every other dashboard
        {text("1234567.125"), 2, "1.234.567,12", "1.234.567,12 %", false},
        {text("-0.005"), 2, "0,00", "0,00 %", true},
        {text(""), 1, "", "", false},
        {text("abc"), 1, "", "", false},
        {std::nullopt, 1, "", "", false},
    };
    // The two locales swap the roles of "." and ",", so a formatter that read the default locale
    // would pass one round and fail the other.
    for (const char* locale : {"es_ES", "en_US"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + c.text.value_or("null").toStdString());
            EXPECT_EQ(SalesCellFormat::number(c.text, c.decimals), QString::fromUtf8(c.number));
            EXPECT_EQ(SalesCellFormat::percent(c.text, c.decimals), QString::fromUtf8(c.percent));
            EXPECT_EQ(SalesCellFormat::negative(c.text), c.red);
        }
    }
    QLocale::setDefault(QLocale::c());
    // The parsed number keeps its sign and every decimal; separators and rounding come in only
    // when it is formatted.
    EXPECT_EQ(SalesCellFormat::numberFromString(text("-3.25"))->toString(), "-3.25");
    // The code is read as a whole number from its leading digits: zeros in front go, "12x" stops
    // at the x and gives 12, and no digits at all gives 0.
    for (auto [code, shown] : {std::pair{"000123", "123"}, std::pair{"abc", "0"}, std::pair{"", "0"}, std::pair{"12x", "12"}})
        EXPECT_EQ(SalesCellFormat::productCode(text(code)), QString::fromLatin1(shown)) << code;
}

TEST(SalesCellFormatTest, MonthlyBeerRowsWriteTheBrandOncePerBrandAndNameTheTotals) {
    const auto product = [](const char* brand, const char* variacion, const char* dcto) {
        InfoVenta v;
        v.marca = text(brand);
        v.codigo = text("000123");
        v.litros = text("1234.56");
        v.variacion = text(variacion);
        v.dcto = text(dcto);
        return InfoVentaRow(v);
    };
    // The code decides the label: "-" marks the total of the point of sale, while a brand code
    // marks that brand's subtotal.
    const auto subtotal = [](const char* code) {
        InfoMarca m;
        m.codMarca = text(code);
        m.dcto = text("12.3456");
        m.variacion = text("0");
        return InfoVentaRow(m);
    };
    // The third product has the same brand as the two before it but follows a subtotal, so its
    // brand is written again: the row just above decides, not whether the brand has appeared
    // before.
    const std::vector<InfoVentaRow> rows = {product("A", "-2.5", "12.3456"), product("A", "0", "1"), subtotal("A"),
                                            product("A", "1", "1"),          subtotal("A"),          subtotal("-")};
    const std::vector<const char*> brand = {"A", "", "", "A", "", ""};
    const std::vector<const char*> product12 = {"", "", "Total:", "", "Total:", "Total PdV:"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const auto r = SalesCells::monthlyBeer(rows, i);
        EXPECT_EQ(r.texts[10], QString::fromUtf8(brand[i]));
        // The empty entries of product12 only keep the indexes aligned with the product rows,
        // whose column 12 is not compared.
        if (r.subtotal) {
            EXPECT_EQ(r.texts[12], QString::fromUtf8(product12[i]));
        }
    }
    const auto first = SalesCells::monthlyBeer(rows, 0);
    EXPECT_EQ(first.texts[11], "123");
    EXPECT_EQ(first.texts[14], "1.235");
    EXPECT_EQ(first.texts[15], "-2,5 %");
    EXPECT_TRUE(first.red.contains(15));
    EXPECT_EQ(first.texts[16], "12,3 %");
    EXPECT_FALSE(first.red.contains(16)) << "the month discount is never coloured";
    EXPECT_FALSE(SalesCells::monthlyBeer(rows, 1).red.contains(15));
    EXPECT_EQ(SalesCells::monthlyBeer(rows, 2).texts[16], "12,3 %") << "a subtotal writes the column's form";
}

TEST(SalesCellFormatTest, SubtotalsAndTotalsUseTheSpanishSeparatorsLikeProductLines) {
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    InfoVentaNoCerveza product;
    product.categoria = text("X");
    product.desCateg = text("Refrescos");
    product.marca = text("Marca");
    product.contrBruta = text("1234.5");
    product.variacionAA = text("-2.5");
    InfoCatNoCerveza total;
    total.categoria = text("-");
    total.litros = text("12345.4");
    total.contrBruta = text("1234.5");
    total.contrBrutaAA = text("1234.56");
    // The same product twice gives two neighbours of one category, so only the first may write
    // "Refrescos".
    const std::vector<InfoNoCervezaRow> rows = {product, product, total};
    const auto first = SalesCells::monthlyNonBeer(rows, 0);
    EXPECT_EQ(first.texts[10], "Refrescos");
    EXPECT_EQ(first.texts[16], "1.234,50");
    EXPECT_TRUE(first.red.contains(21));
    EXPECT_EQ(SalesCells::monthlyNonBeer(rows, 1).texts[10], "") << "the category once per category";
    const auto sum = SalesCells::monthlyNonBeer(rows, 2);
    EXPECT_TRUE(sum.subtotal);
    EXPECT_EQ(sum.texts[11], "Total PdV:");
    EXPECT_EQ(sum.texts[14], "12.345");
    EXPECT_EQ(sum.texts[16], "1.234,50");
    EXPECT_EQ(sum.texts[22], "1.234,56") << "a subtotal writes the column's form";

    InfoMarca brand;
    brand.codMarca = text("B1");
    brand.litros = text("1234.56");
    brand.variacion = text("-3.2");
    brand.variacionAA = text("-3.2");
    const std::vector<InfoVentaRow> daily = {brand};
    const auto day = SalesCells::dailyBeer(daily, 0);
    EXPECT_EQ(day.texts[12], "Total:");
    EXPECT_EQ(day.texts[14], "1.235");
    EXPECT_EQ(day.texts[15], "-3,2 %");
    // Comparing the whole set also proves that no other column of the row is red.
    EXPECT_EQ(day.red, (QSet<int>{15, 18})) << "both variations mark a fall alike";
    InfoCatNoCerveza categ;
    categ.categoria = text("REF");
    categ.litrosAA = text("2000");
    const auto other = SalesCells::dailyNonBeer(std::vector<InfoNoCervezaRow>{categ}, 0);
    EXPECT_EQ(other.texts[11], "Total:");
    // Column numbers belong to one table: 16 is litrosAA here but contrBruta in the monthly
    // non-beer table, hence no decimals here and two there.
    EXPECT_EQ(other.texts[16], "2.000");
    QLocale::setDefault(QLocale::c());
}

TEST(SalesTitleTest, PeriodTitlesInSpanish) {
    // With an English default, a month name taken from the default locale would read "March"
    // instead of "marzo".
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    const auto month = SalesTitle::monthly(QStringLiteral("202403"));
    EXPECT_EQ(month.actual, "Mes Actual (marzo/2024)");
    EXPECT_EQ(month.aa, "Acumulado (2024)");
    const auto day = SalesTitle::daily(QStringLiteral("20240307"));
    EXPECT_EQ(day.actual, "07 marzo 2024");
    EXPECT_EQ(day.aa, "Acumulado (2024)");
    // The daily title needs all eight digits. A month key is refused as a whole, so its year is
    // not used either and the brackets stay empty.
    for (const char* bad : {"202403", "2024037", ""}) {
        const auto none = SalesTitle::daily(QString::fromLatin1(bad));
        EXPECT_EQ(none.actual, "") << bad;
        EXPECT_EQ(none.aa, "Acumulado ()") << bad;
    }
    QLocale::setDefault(QLocale::c());
}
