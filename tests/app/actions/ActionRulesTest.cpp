// The rules of the action screens that need no screen: validity and cost texts, quota rows, the header's
// sections and heights, address lines and "contains", the order by point-of-sale name, the comment page and
// the open lists of the filter form.
#include "app/actions/AccionReglas.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using mobile::Date;
using mobile::Decimal;

// The texts are compared whole, trailing blanks included: two after the bracketed period and one
// after each of the other three, so trimming what textoValidez returns would fail here.
TEST(AccionReglas, ValidityTextsByPresentDates) {
    struct Case {
        std::optional<Date> start, end;
        const char* text;
    };
    const Case cases[] = {
        {Date(2026, 3, 1), Date(2026, 12, 31), "Periodo validez [01/03/2026 a 31/12/2026]  "},
        {Date(2026, 3, 1), std::nullopt, "Fecha inicio validez: 01/03/2026 "},
        {std::nullopt, Date(2026, 12, 31), "Fecha fin validez: 31/12/2026 "},
        {std::nullopt, std::nullopt, "Sin periodo de validez "},
    };
    for (const auto& c : cases) EXPECT_EQ(AccionReglas::textoValidez(c.start, c.end), QString::fromUtf8(c.text));
}

TEST(AccionReglas, QuotaRowsAndCost) {
    // Builds a ZCuota around a fresh record. A figure given as std::nullopt is set as missing, and
    // ZCuota() without a record is a separate situation with other results.
    auto cuota = [](std::optional<int> plan, std::optional<int> asig, std::optional<int> impl) {
        auto q = SUP_CMKTACTION_QUOTA_DATA::getInstance();
        q->setQUOTA_PLAN(plan);
        q->setQUOTA_ASIG(asig);
        q->setQUOTA_IMPL(impl);
        return ZCuota(q);
    };
    struct Case {
        const char* what;
        ZCuota cuota;
        std::optional<Decimal> cost;
        std::optional<std::string> currency;
        // In the order textosCupo returns them: plan, remainder, ASIG, IMPL, cost.
        std::array<const char*, 5> texts;
    };
    // The remainder is plan minus ASIG minus IMPL: 10 - 3 - 2 gives 5. Missing figures enter as 0
    // and the result may go below zero, so no plan with ASIG 4 gives 0 - 4 - 0 = -4 while the
    // plan's own text stays empty. Without a record all five texts are empty, even though a cost
    // is passed.
    const Case cases[] = {
        {"10/3/2 leaves 5", cuota(10, 3, 2), Decimal::fromText("12.75"), std::string("EUR"), {"10", "5", "3", "2", "12,75 EUR"}},
        {"no record", ZCuota(), Decimal::fromText("12.75"), std::string("EUR"), {"", "", "", "", ""}},
        {"missing figures count as 0, a missing plan shows nothing",
         cuota(std::nullopt, 4, std::nullopt),
         std::nullopt,
         std::nullopt,
         {"", "-4", "4", "0", ""}},
        {"an empty currency shows the number alone",
         cuota(1, 0, 0),
         Decimal::fromText("12.75"),
         std::string(""),
         {"1", "1", "0", "0", "12,75"}},
        {"no currency at all: the number alone",
         cuota(1, 0, 0),
         Decimal::fromText("1234.5"),
         std::nullopt,
         {"1", "1", "0", "0", "1.234,5"}},
        {"a whole cost", cuota(1, 0, 0), Decimal(12), std::string("EUR"), {"1", "1", "0", "0", "12 EUR"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto texts = AccionReglas::textosCupo(c.cuota, c.cost, c.currency);
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(texts[i], QString::fromUtf8(c.texts[i])) << i;
    }
}

TEST(AccionReglas, HeaderSectionsAndHeightsByChannelCount) {
    using S = AccionReglas::SeccionCabecera;
    struct Case {
        int channels;
        std::vector<S> sections;
        std::vector<int> rows;
        std::vector<const char*> titles;
        int full, compact;
    };
    // The Canales section appears once there is a channel, with a row for each. The full height is
    // 440 without channels and grows by 50 plus 50 a channel: 440 + 50 + 3 * 50 = 640. The compact
    // height stays 280 in both cases.
    const Case cases[] = {
        {0, {S::Accion, S::Objetivo, S::Cupo}, {5, 2, 5}, {"Acción", "Objetivo", "Cupo del gestor"}, 440, 280},
        {3,
         {S::Accion, S::Objetivo, S::Canales, S::Cupo},
         {5, 2, 3, 5},
         {"Acción", "Objetivo", "Canal Horeca", "Cupo del gestor"},
         640,
         280},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channels);
        ASSERT_EQ(AccionReglas::seccionesCabecera(c.channels), c.sections);
        for (std::size_t s = 0; s < c.sections.size(); ++s) {
            EXPECT_EQ(AccionReglas::filasCabecera(c.channels, c.sections[s]), c.rows[s]);
            EXPECT_EQ(AccionReglas::tituloCabecera(c.sections[s], QStringLiteral("Acción")), QString::fromUtf8(c.titles[s]));
        }
        EXPECT_EQ(AccionReglas::alturaCabecera(true, c.channels), c.full);
        EXPECT_EQ(AccionReglas::alturaCabecera(false, c.channels), c.compact);
    }
}

TEST(AccionReglas, AddressLinesAndContains) {
    using S = std::optional<std::string>;
    // An empty part keeps its place, so the blanks and fixed words around it remain. A missing
    // part, here the number or the street type, yields no line at all.
    EXPECT_EQ(AccionReglas::lineaDireccion(S("CL"), S("MAYOR"), S("12"), S("MADRID")),
              QStringLiteral("CL MAYOR ,Nº 12 en MADRID"));
    EXPECT_EQ(AccionReglas::lineaDireccion(S(""), S("MAYOR"), S(""), S("MADRID")), QStringLiteral(" MAYOR ,Nº  en MADRID"));
    EXPECT_FALSE(AccionReglas::lineaDireccion(S("CL"), S("MAYOR"), std::nullopt, S("MADRID")));
    EXPECT_FALSE(AccionReglas::lineaDireccion(std::nullopt, S("MAYOR"), S("1"), S("MADRID")));

    struct Case {
        std::optional<QString> value;
        const char* criterion;
        bool match;
    };
    // The match ignores case and finds the criterion anywhere in the value, but an accented letter
    // differs from its plain form. A missing value does not match, nor do two blanks match a name
    // that has none.
    const Case cases[] = {
        {QStringLiteral("BAR PEPE"), "bar", true},
        {QStringLiteral("El Bar"), "bar", true},
        {QStringLiteral("Casa Barrio"), "BAR", true},
        {QStringLiteral("Bár"), "bar", false},
        {std::nullopt, "bar", false},
        {QStringLiteral("Mesón"), "  ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccionReglas::contiene(c.value, QString::fromUtf8(c.criterion)), c.match) << c.criterion;
}

// ordenarPorNombre is a template over the element, so a struct with BP_NUMBER() is enough and no
// database is needed.
struct Lead {
    std::string id;
    std::optional<std::string> bp;
    const std::optional<std::string>& BP_NUMBER() const { return bp; }
};

TEST(AccionReglas, LeadsByNameWithMissingNamesLastAndEachNameReadOnce) {
    std::vector<std::shared_ptr<Lead>> leads;
    for (const auto& [id, bp] : std::vector<std::pair<std::string, std::optional<std::string>>>{
             {"1", "P3"}, {"2", "P9"}, {"3", "P1"}, {"4", std::nullopt}, {"5", "P3"}, {"6", "P2"}})
        leads.push_back(std::make_shared<Lead>(Lead{id, bp}));
    // P9 has no entry, so lead 2 has a key without a name, while lead 4 has no key; both go to the
    // end. Equal or absent names keep the incoming order: 1 before 5, 2 before 4.
    const std::map<std::string, QString> names{{"P1", "bodega"}, {"P2", "Álamo"}, {"P3", "Bar Sol"}};
    std::map<std::string, int> reads;
    const auto sorted =
        AccionReglas::ordenarPorNombre<std::shared_ptr<Lead>>(leads, [&](const std::string& bp) -> std::optional<QString> {
            ++reads[bp];
            auto it = names.find(bp);
            return it == names.end() ? std::nullopt : std::optional<QString>(it->second);
        });
    std::string order;
    for (const auto& l : sorted) order += l->id;
    // BAR SOL, BAR SOL, BODEGA, ÁLAMO (literal order: Á after the plain letters), then the two without a name.
    EXPECT_EQ(order, "153624");
    // P3 belongs to two leads and must still be looked up once, so a plain lookup inside the
    // comparison would fail here.
    for (const auto& [bp, n] : reads) EXPECT_EQ(n, 1) << bp;
}

TEST(AccionReglas, CommentPageTurnsHalfWay) {
    const int w = 700;
    // A page turns at half its width: 349 of 700 is still page 0, 350 is page 1, 1050 is page 2.
    // The division has to round down below zero as well, for -351 gives -1 and not 0. The result
    // is not clamped: 1750 gives 3.
    const std::pair<int, int> cases[] = {{0, 0},    {349, 0},  {350, 1},   {700, 1}, {1049, 1},
                                         {1050, 2}, {1400, 2}, {-351, -1}, {1750, 3}};
    for (const auto& [offset, page] : cases) EXPECT_EQ(AccionReglas::paginaComentario(offset, w), page) << offset;
}

TEST(AccionReglas, FilterFormOpenListsAndSizes) {
    using L = AccionReglas::ListaAbierta;
    using F = AccionReglas::SeccionFiltro;
    const QSize closed(350, 260), open(350, 410);
    struct Case {
        const char* what;
        AccionReglas::EstadoFiltro from;
        std::optional<AccionReglas::SeccionFiltro> tap;  // none: a choice in the list
        AccionReglas::EstadoFiltro to;
    };
    // Tapping the open list's row closes it, tapping the other list's row swaps them, and opening
    // adds 150 to the height. Brand and channel close the list too but leave the size as it was,
    // so {Ninguna, open} is a valid state.
    const Case cases[] = {
        {"type opens", {L::Ninguna, closed}, F::Tipo, {L::Tipo, open}},
        {"status opens", {L::Ninguna, closed}, F::Estatus, {L::Estatus, open}},
        {"type closes", {L::Tipo, open}, F::Tipo, {L::Ninguna, closed}},
        {"status replaces type", {L::Tipo, open}, F::Estatus, {L::Estatus, open}},
        {"type replaces status", {L::Estatus, open}, F::Tipo, {L::Tipo, open}},
        {"status closes", {L::Estatus, open}, F::Estatus, {L::Ninguna, closed}},
        {"brand closes and keeps the size", {L::Tipo, open}, F::Marca, {L::Ninguna, open}},
        {"channel closes and keeps the size", {L::Estatus, open}, F::Canal, {L::Ninguna, open}},
        {"brand with nothing open", {L::Ninguna, closed}, F::Marca, {L::Ninguna, closed}},
        {"a choice closes", {L::Tipo, open}, std::nullopt, {L::Ninguna, closed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto to = c.tap ? AccionReglas::tocarFila(c.from, *c.tap) : AccionReglas::elegir(c.from);
        EXPECT_EQ(to.abierta, c.to.abierta);
        EXPECT_EQ(to.tamano, c.to.tamano);
    }
    // 30 an entry up to a ceiling: three take 90, five would take 150 and get 140.
    EXPECT_EQ(AccionReglas::alturaSelector(0), 0);
    EXPECT_EQ(AccionReglas::alturaSelector(3), 90);
    EXPECT_EQ(AccionReglas::alturaSelector(5), 140);
}

}  // namespace
