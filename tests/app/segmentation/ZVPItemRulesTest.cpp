// The line editor's rules and the dump's rule as tables: levels filling from top to bottom and clearing below a
// changed one, inactive rows and rows that open a list, the volume filter, completeness, the volume handed over,
// de-duplicated lists, and what the dump does with a category's billed line in each state.
#include "app/segmentation/ZVPItemRules.h"
#include "app/segmentation/ZVPLineas.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using IR = ZVPItemRules;

// A selection with every level filled; the tests start from it and change one thing, so a
// different result comes from that change alone.
IR::Seleccion lleno(int tipo = IR::kFactDist) {
    return {tipo, QStringLiteral("Barril"), QStringLiteral("Premium"), QStringLiteral("Marca A"), QStringLiteral("30 l")};
}

TEST(ZVPItemRules, KindNames) {
    EXPECT_EQ(IR::nombresTipo(), (QStringList{"Paralelo", "Fact por Distribuidor", "Competencia"}));
    // Name and number must convert both ways without loss for each of the three kinds.
    for (int t : {IR::kParalelo, IR::kFactDist, IR::kCompetencia}) EXPECT_EQ(IR::tipoDeNombre(IR::nombreTipo(t)), t);
    // Names are matched with their exact case, and an unmatched one gives kNinguno instead of a
    // default kind.
    EXPECT_EQ(IR::tipoDeNombre(QStringLiteral("paralelo")), IR::kNinguno);
    EXPECT_EQ(IR::nombreTipo(IR::kNinguno), QString());
}

TEST(ZVPItemRules, AChoiceClearsTheLevelsBelowOnlyWhenItChanges) {
    struct Case {
        const char* what;
        int nivel;
        const char* valor;
        IR::Seleccion esperada;
    };
    // Shared by all the cases and const: elegir returns a new selection and leaves its input
    // alone, so no case depends on the one before.
    const IR::Seleccion s = lleno();
    const Case cases[] = {
        {"another kind clears the four levels", IR::kFilaTipo, "Competencia", {IR::kCompetencia, {}, {}, {}, {}}},
        {"the same kind clears nothing", IR::kFilaTipo, "Fact por Distribuidor", s},
        {"an unknown kind changes nothing", IR::kFilaTipo, "Otro", s},
        {"the same container keeps the rest", IR::kFilaEnvase, "Barril", s},
        {"another container clears segment, brand and format", IR::kFilaEnvase, "Lata", {IR::kFactDist, "Lata", {}, {}, {}}},
        {"another segment clears brand and format", IR::kFilaSegmento, "Clásica", {IR::kFactDist, "Barril", "Clásica", {}, {}}},
        {"another brand clears the format", IR::kFilaMarca, "Marca B", {IR::kFactDist, "Barril", "Premium", "Marca B", {}}},
        {"a format clears nothing", IR::kFilaFormato, "50 l", {IR::kFactDist, "Barril", "Premium", "Marca A", "50 l"}},
        {"an empty value changes nothing", IR::kFilaEnvase, "", s},
    };
    for (const auto& c : cases) EXPECT_EQ(IR::elegir(s, c.nivel, QString::fromUtf8(c.valor)), c.esperada) << c.what;
    // A first container counts as a change even below nothing.
    IR::Seleccion nuevo{IR::kParalelo, {}, {}, {}, {}};
    // The level was unset, not different, and the choice must still be stored.
    EXPECT_EQ(IR::elegir(nuevo, IR::kFilaEnvase, QStringLiteral("Lata")).tEnvase, QStringLiteral("Lata"));
}

TEST(ZVPItemRules, RowsDrawnInactiveAndRowsThatOpenTheirList) {
    struct Case {
        IR::Seleccion s;
        // rows 1..4 inactive, rows 0..5 open a list
        std::array<bool, 4> inactiva;
        // Indexed by the row itself, while inactiva starts at row 1 and is read with row - 1. The
        // loop below runs to kFilasCrear, so raising that constant needs a wider array here.
        std::array<bool, 6> abre;
    };
    // A level becomes active once the one above it has a value, and an empty text counts as no
    // value. The two rules are not opposites: in the empty selection row 1 is drawn inactive and
    // still opens its list. The last row opens none in any case.
    const Case cases[] = {
        {{}, {true, true, true, true}, {true, true, false, false, false, false}},
        {{IR::kParalelo, {}, {}, {}, {}}, {false, true, true, true}, {true, true, false, false, false, false}},
        {{IR::kParalelo, "Barril", {}, {}, {}}, {false, false, true, true}, {true, true, true, false, false, false}},
        {{IR::kParalelo, "Barril", "Premium", {}, {}}, {false, false, false, true}, {true, true, true, true, false, false}},
        {lleno(), {false, false, false, false}, {true, true, true, true, true, false}},
        {{IR::kParalelo, "", "", {}, {}}, {false, true, true, true}, {true, true, false, false, false, false}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        for (int row = 1; row <= 4; ++row)
            EXPECT_EQ(IR::filaInactiva(row, cases[i].s), cases[i].inactiva[row - 1]) << "case " << i << " row " << row;
        // The kind and volume rows do not depend on the levels, so they stay active in every case.
        EXPECT_FALSE(IR::filaInactiva(IR::kFilaTipo, cases[i].s));
        EXPECT_FALSE(IR::filaInactiva(IR::kFilaVolumen, cases[i].s));
        for (int row = 0; row < IR::kFilasCrear; ++row)
            EXPECT_EQ(IR::abreLista(row, cases[i].s), cases[i].abre[row]) << "case " << i << " row " << row;
    }
}

TEST(ZVPItemRules, VolumeFilterCompletenessAndTheVolumeHandedOver) {
    // A character typed at the end of the field, or a text pasted at its end.
    const std::tuple<const char*, const char*, bool> cambios[] = {
        {"12", "", true},      {"12", "1", true},  {"12", ",", true},    {"12,5", ",", false},
        {"12", ".", false},    {"12", "a", false}, {"12", "-", false},   {"12", " ", false},
        {"", "1.234,5", true}, {"", "12,5", true}, {"", "1.234", true},  {"", "1234.5", false},
        {"", "1a", false},     {"", "-1", false},  {"", "1 000", false}, {"1,", "5", true},
    };
    // The filter judges the text that would result, not the typed piece alone: a comma is fine
    // after 12 but not after 12,5. Unfinished input such as "12," must pass, or decimals could not
    // be typed.
    for (const auto& [actual, texto, acepta] : cambios) {
        const QString a = QString::fromUtf8(actual);
        // The pair is a position and a length: the cursor sits at the end and nothing is selected,
        // so the new text replaces nothing.
        EXPECT_EQ(IR::aceptaCambio(a, {static_cast<int>(a.size()), 0}, QString::fromUtf8(texto)), acepta)
            << actual << " + " << texto;
    }

    // Completeness is stricter than the typing filter: the text must already read as a volume, and
    // the kind and all four levels must be set.
    EXPECT_TRUE(IR::completo(lleno(), QStringLiteral("12,5")));
    EXPECT_FALSE(IR::completo(lleno(), QString()));
    EXPECT_FALSE(IR::completo(lleno(), QStringLiteral(",")));       // no number in it
    EXPECT_FALSE(IR::completo(lleno(), QStringLiteral("1234.5")));  // not a Spanish number
    EXPECT_FALSE(IR::completo(lleno(IR::kNinguno), QStringLiteral("1")));
    for (int level = 1; level <= 4; ++level) {
        // A fresh copy on each pass, or a level blanked earlier would make the later checks pass
        // for the wrong reason.
        IR::Seleccion s = lleno();
        // Pointers in level order let the loop blank one field at a time. The field gets an empty
        // text instead of being reset, which shows that a present but empty value also counts as
        // missing.
        std::optional<QString>* campos[] = {&s.tEnvase, &s.segmento, &s.aMarca, &s.formato};
        *campos[level - 1] = QString();
        EXPECT_FALSE(IR::completo(s, QStringLiteral("1"))) << "level " << level;
    }
}

TEST(ZVPItemRules, ListsKeepEachValueOnceInOrder) {
    // The first occurrence fixes the place, and repeats are dropped even when they are not
    // adjacent, as with the second Botella after Lata.
    EXPECT_EQ(IR::unicos({"Barril", "Barril", "Botella", "Lata", "Botella"}), (QStringList{"Barril", "Botella", "Lata"}));
    EXPECT_TRUE(IR::unicos({}).isEmpty());
}

TEST(ZVPLineas, WhatTheDumpDoesWithTheBilledLine) {
    using V = ZVPLineas::Volcado;
    struct Case {
        bool existe, borrada, igual, pendiente;
        V esperado;
    };
    // The flags are weighed in order. Without a line one is created; a deleted line is restored
    // whether or not the volume is equal; an equal volume needs nothing, even with a change
    // pending. Only a differing volume looks at pendiente, which chooses between EnCambio and
    // Actualizar.
    const Case cases[] = {
        {false, false, false, false, V::Crear},     {true, true, true, true, V::Restaurar},
        {true, true, false, true, V::Restaurar},    {true, false, true, false, V::Nada},
        {true, false, true, true, V::Nada},         {true, false, false, true, V::EnCambio},
        {true, false, false, false, V::Actualizar},
    };
    // The four flags are printed as digits, so a failure names its row: 1001 is an existing line
    // with a different volume and a change pending.
    for (const auto& c : cases)
        EXPECT_EQ(ZVPLineas::volcado(c.existe, c.borrada, c.igual, c.pendiente), c.esperado)
            << c.existe << c.borrada << c.igual << c.pendiente;
}

}  // namespace
