// The volume-potential numbers as tables: totals in exact decimals and their text (half to even), the overall
// total from the shown totals, the monthly total, the line editor's input and text, the table's volume and
// type texts, and the row mapping onto own and competitor lines.
#include "app/segmentation/ZVPCalculos.h"
#include "app/segmentation/ZVPLineas.h"
#include "app/segmentation/ZVPOrden.h"

#include <gtest/gtest.h>

namespace {

using C = ZVPCalculos;
using mobile::Decimal;

// Amounts are built from text because a double literal such as 0.135 is already inexact before any
// rounding, which would blur the ties tested below.
Decimal d(const char* text) { return Decimal::fromText(text); }

TEST(ZVPCalculos, TotalFormatHalfToEven) {
    // Ties go to the even cent: 0.125 gives 12 and 0.135 gives 14. In 999.995 the carry runs
    // through to the thousands and brings in a group dot. A negative amount that rounds to zero
    // loses its sign, so -0.001 shows as 0,00.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0,00"},
        {"1234.5", "1.234,50"},
        {"1234567.5", "1.234.567,50"},
        {"0.125", "0,12"},
        {"0.135", "0,14"},
        {"0.375", "0,38"},
        {"2.675", "2,68"},
        {"999.995", "1.000,00"},
        {"12006", "12.006,00"},
        {"-1234.5", "-1.234,50"},
        {"-0.001", "0,00"},
        {"100", "100,00"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(C::formatoTotal(d(in)), QString::fromLatin1(out)) << in;
    }
}

TEST(ZVPCalculos, TotalsAreExactSumsAndTheOverallTotalAddsTheShownTotals) {
    // With no months at all the total is still a printable zero, not an empty text.
    EXPECT_EQ(C::total({}), QStringLiteral("0,00"));
    EXPECT_EQ(C::total({d("0.0625"), d("0.0625")}), QStringLiteral("0,12"));          // 0.125, half to even
    // A month without a value is skipped and does not make the whole total empty.
    EXPECT_EQ(C::total({d("0.1"), std::nullopt, d("0.2")}), QStringLiteral("0,30"));  // no float drift
    // 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold.
    EXPECT_EQ(C::total({d("16777217"), d("1")}), QStringLiteral("16.777.218,00"));    // beyond a float's integers
    // The overall total works on the rounded texts, so it agrees with what is on screen: 0.125
    // twice would be 0.25 exactly, but the two shown 0,12 add up to 0,24.
    EXPECT_EQ(C::totalGeneral(QStringLiteral("0,12"), QStringLiteral("0,12")), QStringLiteral("0,24"));
    EXPECT_EQ(C::totalGeneral(QStringLiteral("1.234,50"), QStringLiteral("0,00")), QStringLiteral("1.234,50"));
    // A null text and an unreadable one both count as zero, so one bad part does not spoil the
    // sum.
    EXPECT_EQ(C::totalGeneral(QString(), QStringLiteral("x")), QStringLiteral("0,00"));
    std::vector<std::optional<Decimal>> months(12, d("1000.5"));
    EXPECT_EQ(C::total(months), QStringLiteral("12.006,00"));
}

TEST(ZVPCalculos, EditorInputAndTexts) {
    // Creating and updating read the volume text alike: Spanish numbers only.
    const std::pair<const char*, std::optional<const char*>> inputs[] = {
        {"1.234,5", "1234.5"},   {"1234,5", "1234.5"}, {"1.234", "1234"},     {" 12 ", "12"}, {"1234.5", std::nullopt},
        {"12abc", std::nullopt}, {"", std::nullopt},   {"abc", std::nullopt}, {",5", "0.5"},  {"-1", std::nullopt},
    };
    for (const auto& [in, out] : inputs) {
        const auto v = C::leerVolumen(QString::fromUtf8(in));
        // This must stop the test on a mismatch, because the comparison below dereferences v
        // whenever a number is expected.
        ASSERT_EQ(v.has_value(), out.has_value()) << in;
        if (out) {
            EXPECT_EQ(*v, d(*out)) << in;
        }
    }
    // The editor text has a decimal comma but no group dots and no padding to two decimals. A
    // missing volume stays missing here, while the table shows it as zero.
    EXPECT_EQ(C::textoEditor(d("1234.5")), QStringLiteral("1234,5"));
    EXPECT_EQ(C::textoEditor(std::nullopt), std::nullopt);
    // The table shows volumes as it shows totals.
    EXPECT_EQ(C::textoTabla(d("8761")), QStringLiteral("8.761,00"));
    EXPECT_EQ(C::textoTabla(d("-0.004")), QStringLiteral("0,00"));
    EXPECT_EQ(C::textoTabla(std::nullopt), QStringLiteral("0,00"));
    // What the editor shows reads back as the same volume.
    EXPECT_EQ(C::leerVolumen(*C::textoEditor(d("98765.4321"))), d("98765.4321"));
}

TEST(ZVPCalculos, LineTypeAndRowMapping) {
    // A leading blank and trailing characters do not hide the 1. In the cases here everything
    // else, the null text included, falls to kParalelo.
    EXPECT_EQ(C::tipoLinea(QStringLiteral("1")), C::kFacturado);
    EXPECT_EQ(C::tipoLinea(QStringLiteral(" 1x")), C::kFacturado);
    EXPECT_EQ(C::tipoLinea(QStringLiteral("2")), C::kParalelo);
    EXPECT_EQ(C::tipoLinea(QString()), C::kParalelo);
    // The table lists the own lines first and the competitor lines after them; propias and comp
    // are the two counts, and indice is the position within the list the row belongs to.
    struct Case {
        int row, propias, comp;
        bool propia;
        int indice;
    };
    // With 2 own lines, row 2 is competitor 2 - 2 = 0. Rows outside both lists, such as 3 or -1,
    // give index -1 with propia false, so the index has to be checked before it is used.
    const Case cases[] = {{0, 2, 1, true, 0},   {1, 2, 1, true, 1},  {2, 2, 1, false, 0},
                          {3, 2, 1, false, -1}, {0, 0, 1, false, 0}, {-1, 2, 1, false, -1}};
    for (const Case& c : cases) {
        const auto f = C::fila(c.row, c.propias, c.comp);
        EXPECT_EQ(f.propia, c.propia) << c.row;
        EXPECT_EQ(f.indice, c.indice) << c.row;
    }
}

}  // namespace

namespace {

TEST(ZVPOrden, BilledFirstThenByContainerSegmentAndMarkIgnoringCase) {
    const auto prop = [](std::int64_t k, const char* c, const char* s, const char* m) {
        return ZProp{k, QString(), QString::fromUtf8(c), QString::fromUtf8(s), QString::fromUtf8(m)};
    };
    // Billed lines come first even when their container sorts after the others'.
    const auto keys = ZVPOrden::ordenPropias({prop(1, "Lata", "Premium", "Uno"), prop(2, "barril", "Clásica", "Dos")},
                                             {prop(3, "Barril", "Premium", "Tres"), prop(4, "BARRIL", "clásica", "Cuatro")});
    // Keys come back, not lines. In the first list barril goes before Lata, giving 2, 1. In the
    // second the containers are equal apart from case, so the segment decides and clásica goes
    // before Premium, giving 4, 3.
    EXPECT_EQ(keys, (std::vector<std::int64_t>{2, 1, 4, 3}));
    std::vector<ZComp> comp{{7, "Lata", "A", "B"}, {8, "botella", "Z", "Z"}, {9, "Botella", "A", "Z"}};
    // This sorts in place. The two spellings of botella tie, so the next field puts A before Z and
    // key 9 ahead of 8.
    ZVPOrden::ordenar(comp);
    EXPECT_EQ(comp[0].key, 9);
    EXPECT_EQ(comp[1].key, 8);
    EXPECT_EQ(comp[2].key, 7);
}

}  // namespace

namespace {

using L = ZVPLineas;

TEST(ZVPLineas, DuplicatesOfTheSameCategoryAndKind) {
    // Each own line is a category with its stored kind code. C3 has no code and so blocks a new
    // line of either kind.
    const std::vector<L::Propia> own{{"C1", "1"}, {"C2", "2"}, {"C3", ""}};
    struct Case {
        const char* categoria;
        QString tipo;
        bool existe;
    };
    const Case cases[] = {
        {"C1", L::kmFactDist, true},  {"C1", L::kmParalelo, false}, {"C2", L::kmParalelo, true},
        {"C2", L::kmFactDist, false}, {"C3", L::kmParalelo, true},  {"C3", L::kmFactDist, true},  // no kind: both
        {"C9", L::kmFactDist, false},
    };
    for (const Case& c : cases) EXPECT_EQ(L::propExiste(own, c.categoria, c.tipo), c.existe) << c.categoria;
    EXPECT_FALSE(L::propExiste({}, "C1", L::kmFactDist));
    const std::vector<L::Competencia> comp{{"F1", "M1"}};
    // A competitor line is a duplicate only when both parts match; sharing one of them is not
    // enough.
    EXPECT_TRUE(L::compExiste(comp, "F1", "M1"));
    EXPECT_FALSE(L::compExiste(comp, "F1", "M2"));
    EXPECT_FALSE(L::compExiste(comp, "F2", "M1"));
    // These are the same codes the own lines above carry, so a line created with one is found
    // again by propExiste under that kind.
    EXPECT_EQ(L::tipoNuevo(L::kmParalelo), QStringLiteral("2"));
    EXPECT_EQ(L::tipoNuevo(L::kmFactDist), QStringLiteral("1"));
}

TEST(ZVPLineas, DeletionByPendingStateAndMarkedRows) {
    EXPECT_EQ(L::borrado(false, u'N', false), L::Borrado::Operacion);
    EXPECT_EQ(L::borrado(true, u'U', false), L::Borrado::Operacion);
    EXPECT_EQ(L::borrado(true, u'C', false), L::Borrado::Cancelar);  // made here, never sent: dropped
    EXPECT_EQ(L::borrado(true, u'D', true), L::Borrado::Nada);

    struct Case {
        std::vector<int> filas;
        int propias, comp;
        std::vector<std::pair<bool, int>> destinos;
    };
    // Rows may arrive in any order. With 1 own and 2 competitor lines, rows 2 and 0 become own 0
    // and then competitor 2 - 1 = 1. A row past the end keeps an entry with index -1 instead of
    // being dropped.
    const Case cases[] = {
        {{3, 1}, 2, 2, {{true, 1}, {false, 1}}},  // sorted first; own row 1, then comp row 3 -> comp[1]
        {{0, 1, 2, 3}, 2, 2, {{true, 0}, {true, 0}, {false, 0}, {false, 0}}},
        {{2, 0}, 1, 2, {{true, 0}, {false, 1}}},
        {{5}, 1, 2, {{false, -1}}},  // past the lines: nothing
        {{}, 1, 1, {}},
    };
    for (const Case& c : cases) {
        const auto got = L::destinosBorrado(c.filas, c.propias, c.comp);
        // The sizes must agree before the loop indexes both lists by the same i.
        ASSERT_EQ(got.size(), c.destinos.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].propia, c.destinos[i].first) << i;
            EXPECT_EQ(got[i].indice, c.destinos[i].second) << i;
        }
    }
}

}  // namespace
