// The financial screens' rules as tables: payment forms decoded, the customer of a search, the message after a
// query, condition texts, the installed-base order button and reasons, and the profit-and-loss rows and titles.
#include "CustomerNumber.h"
#include "app/dashboardbase/DISTCuentaResultadoRules.h"
#include "app/finance/FinanceRules.h"

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

using Dec = std::optional<mobile::Decimal>;
// The result stays optional, so a test can pass it straight to a rule that also takes a missing
// amount, and std::nullopt can stand in its place.
Dec dec(const char* t) { return mobile::Decimal::fromText(t); }

TEST(FinanceRulesTest, PaymentFormsAreDecodedOneLinePerCode) {
    // The code "0" has a text of its own here, so a case that shows nothing for it proves that
    // zeros are skipped as filler, and not just dropped for want of a text.
    const std::map<std::string, std::string> texts{{"A", "Contado"}, {"B", "Recibo"}, {"0", "Nunca"}};
    struct Case {
        std::optional<std::string> codes;
        const char* shown;
    };
    // Each character is one code and each line ends in a line break, the last one too. "A0B0"
    // gives "Contado", skips the zero, gives "Recibo" and skips the last zero. A repeated code
    // repeats its line, and missing codes give the same empty text as an empty string.
    const Case cases[] = {
        {"A0B0", "Contado\nRecibo\n"},
        {"A0B", "Contado\nRecibo\n"},
        {"AA", "Contado\nContado\n"},
        {"000", ""},
        {"", ""},
        {std::nullopt, ""},
        {"AZ", "Contado\n"},  // a code without text gives no line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes.value_or("<none>"));
        EXPECT_EQ(FinanceRules::formasDePago(c.codes, texts), QString::fromUtf8(c.shown));
    }
}

TEST(FinanceRulesTest, CustomerNumbersTakeTheSecondFieldAndTenDigits) {
    struct Case {
        std::optional<QString> bpId;
        const char* kunnr;
    };
    // Without a colon the whole text is the number; with one, the field after the first colon is
    // taken and later fields are ignored. Zeros then fill it up from the left: "X:678" gives
    // "678", then seven zeros and "678". Twelve digits stay twelve, as filling never cuts, and an
    // empty or missing id becomes ten zeros.
    const Case cases[] = {
        {QStringLiteral("12345"), "0000012345"},
        {QStringLiteral("X:678"), "0000000678"},
        {QStringLiteral("123456789012"), "123456789012"},
        {QStringLiteral("A:B:C"), "000000000B"},
        {QStringLiteral(""), "0000000000"},
        {std::nullopt, "0000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kunnr);
        EXPECT_EQ(FinanceRules::rellenaConCeros(c.bpId, 10), QString::fromLatin1(c.kunnr));
        // The stand-in names the same customer.
        EXPECT_EQ(mirvo::customerNumber(c.bpId.value_or(QString()).toStdString()), c.kunnr);
    }
}

TEST(FinanceRulesTest, TheMessageTellsWhatTheBackEndDidNotAnswer) {
    struct Case {
        std::optional<std::string> dbwae;  // nothing: no credit record at all
        std::size_t debts;
        std::optional<QString> message;
    };
    // An empty currency means that there is no credit data, and a count of zero that there is no
    // debt. The two together have a message of their own, so the combined case has to be told
    // apart before either single one.
    const Case cases[] = {
        {"", 3, FinanceRules::kSinCredito},
        {"EUR", 0, FinanceRules::kSinDeuda},
        {"", 0, FinanceRules::kSinCreditoNiDeuda},
        {"EUR", 2, std::nullopt},
        {std::nullopt, 0, FinanceRules::kSinDeuda},  // a missing record is not an empty
                                                     // currency
        {std::nullopt, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dbwae.value_or("<none>") + "/" + std::to_string(c.debts));
        EXPECT_EQ(FinanceRules::mensaje(c.dbwae, c.debts), c.message);
    }
    // The text is compared to the letter, with both blanks after "tiene", so tidying the constant
    // fails here.
    EXPECT_EQ(FinanceRules::kSinCredito, QStringLiteral("Este PdV no tiene  información de límite de crédito."));
}

TEST(FinanceRulesTest, CreditAndDebtFiguresInSpanishForm) {
    const auto c = FinanceRules::credito(dec("15000"), dec("1234.5"), dec("45.25"), std::string("EUR"));
    EXPECT_EQ(c.concedido, "15.000 EUR");
    EXPECT_EQ(c.gastado, "1.234 EUR");  // half to even
    // Another tie: 45.25 lies midway between 45.2 and 45.3 and goes to the even digit.
    EXPECT_EQ(c.agotamiento, "45,2 %");
    // An empty currency blanks all three texts, the percentage included, although every amount is
    // given.
    const auto none = FinanceRules::credito(dec("15000"), dec("1"), dec("1"), std::string(""));
    EXPECT_TRUE(none.concedido.isEmpty() && none.gastado.isEmpty() && none.agotamiento.isEmpty());
    EXPECT_EQ(FinanceRules::importeDeuda(dec("1234.5"), std::string("EUR")), "1.234,50 EUR") << "as the credit limits beside it";
    // A missing currency leaves no blank behind the amount.
    EXPECT_EQ(FinanceRules::importeDeuda(dec("1234.5"), std::nullopt), "1.234,50");
}

TEST(FinanceRulesTest, ConditionTexts) {
    struct Case {
        Dec amount;
        std::optional<std::string> unit;
        const char* shown;
    };
    // The amount has two decimals, then come a blank, the unit filled up or cut to three letters,
    // and one more blank: "L" is followed by three blanks, and "EURO" becomes "EUR". A percent
    // sign is not put in the unit's place but after it, so "12,50" has the same five blanks behind
    // it as an amount without unit, and then the sign.
    const Case cases[] = {
        {dec("12.5"), "%", "12,50     %"},
        {dec("1234.5"), "EUR", "1.234,50 EUR "},
        {dec("1"), "EURO", "1,00 EUR "},
        {dec("2"), "L", "2,00 L   "},
        {dec("0.125"), "EUR", "0,12 EUR "},
        {dec("1234567.891"), "EUR", "1.234.567,89 EUR "},
        {dec("-3.5"), "EUR", "-3,50 EUR "},
        {dec("7"), std::nullopt, "7,00     "},
        {dec("7"), std::string("ÉÀÍÓ"), "7,00 ÉÀÍ "},  // three letters, not three bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(FinanceRules::importeYUnidad(c.amount, c.unit), QString::fromUtf8(c.shown));
    }
    // The row adds its own blanks around the texts of the single rules, so the amount ends in one
    // blank more than in the table above. The missing description still gives a cell, which holds
    // a single blank.
    const auto row = FinanceRules::filaCondicion("M1", std::nullopt, dec("12.5"), std::string("%"), dec("1"), std::string("HL"));
    EXPECT_EQ(row, (std::vector<QString>{"M1 ", " ", "12,50     % ", "1 ", " HL "}));
    const auto bare = FinanceRules::filaCondicion("M2", std::string("Caña"), dec("1"), std::nullopt, std::nullopt, std::nullopt);
    // Missing values keep their cells: the quantity leaves its one closing blank, and the unit the
    // blanks before and after it.
    EXPECT_EQ(bare[3], " ");
    EXPECT_EQ(bare[4], "  ");
    EXPECT_EQ(FinanceRules::cantidad(dec("0.5")), "0,5") << "a decimal point would read as a thousands mark";
    // A quantity gets neither a thousands mark nor added decimals, unlike an amount.
    EXPECT_EQ(FinanceRules::cantidad(dec("1234")), "1234");
    EXPECT_EQ(FinanceRules::fecha(mobile::Date(2016, 3, 1)), "01/03/2016");
    EXPECT_EQ(FinanceRules::fecha(std::nullopt), "");
}

TEST(FinanceRulesTest, TheOrderButtonIsAbsentDisabledOrEnabled) {
    using B = FinanceRules::BotonOrden;
    struct Case {
        const char* name;
        std::string ges;
        bool motivos, frentes;
        int tipologia;
        bool leader;
        B state;
    };
    // The first case is the enabled one, and each later case changes one input of it. Missing
    // reasons, missing fronts or another manager type take the button away; a wrong typology or
    // role only disables it.
    const Case cases[] = {
        {"leader of typology 1", "GC", true, true, 1, true, B::Habilitado},
        {"not the leader", "GC", true, true, 1, false, B::Deshabilitado},
        {"typology 2", "GC", true, true, 2, true, B::Deshabilitado},
        {"no reasons", "GC", false, true, 1, true, B::Ausente},
        {"no fronts", "GC", true, false, 1, true, B::Ausente},
        {"another manager type", "GA", true, true, 1, true, B::Ausente},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FinanceRules::botonOrden(c.ges, c.motivos, c.frentes, c.tipologia, c.leader), c.state);
    }
}

TEST(FinanceRulesTest, ReasonsFitTheInstalledBaseAndTheFront) {
    // The third field ties a reason to the installed base: "1" is offered with one, "2" without.
    // Front F1 leads to category C1 and so to A and B, of which the installed base leaves A.
    const std::vector<FinanceRules::Motivo> motivos{{"C1", "A", "1"}, {"C1", "B", "2"}, {"C2", "C", "1"}};
    const std::vector<FinanceRules::Frente> frentes{{"C1", "F1"}, {"C2", "F2"}};
    // Joining the descriptions lets one comparison check both which reasons are offered and their
    // order.
    const auto names = [](const std::vector<FinanceRules::Motivo>& list) {
        std::string out;
        for (const auto& m : list) out += m.description;
        return out;
    };
    struct Case {
        const char* name;
        std::optional<std::string> front;
        bool installed;
        const char* offered;
    };
    const Case cases[] = {
        {"installed base, front F1", "F1", true, "A"},
        {"no installed base, front F1", "F1", false, "B"},
        {"a front of another category only", "F2", false, ""},
        {"a front of another category, installed", "F2", true, "C"},
        {"no front", std::nullopt, true, ""},
        {"an unknown front", "FX", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names(FinanceRules::motivosOfrecidos(motivos, frentes, c.front, c.installed)), c.offered);
    }
    EXPECT_EQ(FinanceRules::alturaMotivos(3), 183);
    // Three reasons take 3 x 61 = 183, but an empty list keeps a height of 60 instead of shrinking
    // to nothing.
    EXPECT_EQ(FinanceRules::alturaMotivos(0), 60);
    // The row of buttons is centred and the half point dropped: (1024 - 705) / 2 = 159.5 gives
    // 159.
    EXPECT_EQ(FinanceRules::origenBotones(1024, 705), 159);
}

TEST(FinanceRulesTest, ProfitAndLossRowsFollowTheConceptsAndTitlesTheirMonth) {
    std::vector<DISTCuentaResultadoRules::Line> lines;
    // The codes are out of order and leave out 04, so the order checked below can only come from
    // the rule.
    for (const char* code : {"14", "02", "01", "05", "17", "03"}) {
        DISTCuentaResultadoRules::Line l;
        l.code = code;
        l.description = std::string("C") + code;
        l.figures[0] = dec("1234567.4");
        l.figures[1] = dec("12.5");
        l.figures[2] = dec("31.26");
        l.figures[6] = dec("-4.25");
        l.figures[7] = dec("-4.25");
        lines.push_back(l);
    }
    const auto rows = DISTCuentaResultadoRules::rows(lines, DISTCuentaResultadoRules::pointOfSaleColumns());
    std::vector<QString> order;
    std::vector<bool> emphasis;
    for (const auto& r : rows) {
        order.push_back(r.text);
        emphasis.push_back(r.emphasised);
    }
    // One row per stored line, in concept order: a missing concept (04) leaves no repeated line.
    EXPECT_EQ(order, (std::vector<QString>{"C01", "C02", "C03", "C05", "C14", "C17"}));
    EXPECT_EQ(emphasis, (std::vector<bool>{false, false, false, true, true, true}));
    EXPECT_EQ(rows[0].figures[0], "1.234.567");
    EXPECT_EQ(rows[0].figures[1], "12,50");
    EXPECT_EQ(rows[0].figures[2], "31,3 %");
    // A figure that was never set gives an empty text, not a zero.
    EXPECT_EQ(rows[0].figures[8], "");
    EXPECT_EQ(rows[0].figures[6], "-4,2 %") << "the point of sale's variation of euros is a percentage";
    EXPECT_EQ(rows[0].figures[7], "-4,2") << "the variation of euros per hectolitre is an amount";
    // The same stored lines are formatted again: whether a figure carries a percent sign belongs
    // to the columns passed in, not to the line.
    EXPECT_EQ(DISTCuentaResultadoRules::rows(lines, DISTCuentaResultadoRules::distributorColumns())[0].figures[6], "-4,2")
        << "the distributor's variation of euros is an amount";

    EXPECT_EQ(FinanceRules::tituloMes(QStringLiteral("201603")), "Mes actual (marzo/2016)");
    EXPECT_EQ(FinanceRules::tituloAno(QStringLiteral("201512")), "Año actual (2015)");
    // A code too short to hold a month leaves the brackets empty.
    EXPECT_EQ(FinanceRules::tituloMes(QStringLiteral("2016")), "Mes actual ()");
    EXPECT_EQ(FinanceRules::titulo(QStringLiteral("Cuenta de Resultados: "), FinanceRules::kCuentaResultados, std::string("Bar")),
              "Cuenta de Resultados: Bar");
    // Without a name the second text replaces the first, so no colon is left hanging.
    EXPECT_EQ(FinanceRules::titulo(QStringLiteral("Cuenta de Resultados: "), FinanceRules::kCuentaResultados, std::nullopt),
              "Cuenta de Resultados");
}

}  // namespace FILE_LOCAL
}  // namespace
