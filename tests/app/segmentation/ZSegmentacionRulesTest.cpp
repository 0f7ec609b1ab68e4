// The segmentation panel's rules as tables: the authorization of a field (code x front x typology x team
// leader), the client-record rule and how rows 0 and 1 are drawn, what a tap opens, and which pending states
// of a client record show its code; none of it on a point of sale of another's list.
#include "app/segmentation/ZSegmentacionRules.h"

#include <gtest/gtest.h>

namespace {

using R = ZSegmentacionRules;

R::Contexto ctx(const char* frente, const char* cabecera, int tipologia, bool jefe, bool cliente) {
    return {QString::fromLatin1(frente), QString::fromLatin1(cabecera), tipologia, jefe, cliente};
}

TEST(ZSegmentacionRules, AuthorizationByCodeHeadFrontTypologyAndTeamLeader) {
    struct Case {
        bool edicion;
        std::optional<QString> codigo;
        const char* cabecera;
        int tipologia;
        bool jefe;
        bool autorizado;
    };
    const Case cases[] = {
        {true, QStringLiteral("03"), "FA", 1, true, true},   // "03" on front FA reads as "02"
        {true, QStringLiteral("03"), "RF", 1, true, false},  // elsewhere "03" refuses
        {true, QStringLiteral("02"), "RF", 1, true, true},
        {true, QStringLiteral("02"), "FA", 1, false, false},  // not team leader
        {true, QStringLiteral("02"), "FA", 2, true, false},   // authorization needs typology 1
        {true, QStringLiteral("02"), "FA", 3, true, false},
        {true, QStringLiteral("02"), "FA", 4, true, false},
        {true, QStringLiteral("01"), "FA", 1, true, false},
        {true, std::nullopt, "FA", 1, true, false},           // no authorization row
        {false, QStringLiteral("02"), "FA", 1, true, false},  // another build has no authorization code
    };
    for (const Case& c : cases) {
        const auto context = ctx("FA", c.cabecera, c.tipologia, c.jefe, true);
        const auto code = R::codigoAutorizacion(c.edicion, c.codigo, context.frenteCabecera);
        EXPECT_EQ(R::autorizado(code, context), c.autorizado)
            << c.codigo.value_or("-").toStdString() << " " << c.cabecera << " " << c.tipologia << " " << c.jefe;
    }
}

TEST(ZSegmentacionRules, ClientRecordRuleRowStateAndTapTarget) {
    using S = R::Selector;
    using C = R::Celda;
    struct Case {
        const char* frente;
        int tipologia;
        bool jefe, cliente, autorizado;
        bool regla;
        C celda;
        S fila0, fila1, fila2;
    };
    const Case cases[] = {
        // front FA: the main-package values, unless typology 2 or 3 with the team leader
        {"FA", 1, true, true, true, false, C::SegunAutorizacion, S::Valores, S::Valores, S::Valores},
        {"FA", 1, true, true, false, false, C::SegunAutorizacion, S::Ninguno, S::Ninguno, S::Ninguno},
        {"FA", 2, true, false, false, true, C::Habilitada, S::TipoEstablecimiento, S::NivelImagen, S::Ninguno},
        {"FA", 3, true, false, false, true, C::Habilitada, S::TipoEstablecimiento, S::NivelImagen, S::Ninguno},
        {"FA", 2, false, true, false, false, C::SegunAutorizacion, S::Ninguno, S::Ninguno, S::Ninguno},
        // another front: the client's records when it has an active client
        {"RF", 1, true, true, false, true, C::Habilitada, S::TipoEstablecimiento, S::NivelImagen, S::Ninguno},
        {"RF", 1, false, true, false, true, C::Deshabilitada, S::TipoEstablecimiento, S::NivelImagen, S::Ninguno},
        {"RF", 1, true, false, false, false, C::Deshabilitada, S::Ninguno, S::Ninguno, S::Ninguno},
        {"RF", 1, true, false, true, false, C::Deshabilitada, S::Valores, S::Valores, S::Valores},
        {"RF", 2, true, false, false, true, C::Deshabilitada, S::TipoEstablecimiento, S::NivelImagen, S::Ninguno},
        {"RF", 1, true, true, true, true, C::Habilitada, S::TipoEstablecimiento, S::NivelImagen, S::Valores},
    };
    for (const Case& c : cases) {
        const auto context = ctx(c.frente, c.frente, c.tipologia, c.jefe, c.cliente);
        SCOPED_TRACE(testing::Message() << c.frente << " t" << c.tipologia << " jefe " << c.jefe << " cliente " << c.cliente
                                        << " aut " << c.autorizado);
        EXPECT_EQ(R::reglaCliente(context), c.regla);
        EXPECT_EQ(R::celdaCliente(context), c.celda);
        EXPECT_EQ(R::alTocar(R::Campo::TipoEstablecimiento, c.autorizado, true, context), c.fila0);
        EXPECT_EQ(R::alTocar(R::Campo::Imagen, c.autorizado, true, context), c.fila1);
        EXPECT_EQ(R::alTocar(R::Campo::OPB, c.autorizado, true, context), c.fila2);
    }
}

// Another's point of sale found by the server search: every context that grants a change above grants none.
TEST(ZSegmentacionRules, APointOfSaleOfAnothersListOffersNoChange) {
    const R::Contexto granting[] = {ctx("FA", "FA", 1, true, true), ctx("FA", "FA", 2, true, false),
                                    ctx("RF", "RF", 1, true, true), ctx("RF", "RF", 1, false, true),
                                    ctx("RF", "RF", 2, true, true)};
    for (R::Contexto c : granting) {
        c.soloConsulta = true;
        SCOPED_TRACE(testing::Message() << c.frente.toStdString() << " t" << c.tipologia << " jefe " << c.jefeEquipo);
        EXPECT_FALSE(R::autorizado(QStringLiteral("02"), c));
        EXPECT_EQ(R::celdaCliente(c), R::Celda::Deshabilitada);
        for (const auto campo : {R::Campo::TipoEstablecimiento, R::Campo::Imagen, R::Campo::OPB, R::Campo::Ensena})
            EXPECT_EQ(R::alTocar(campo, true, true, c), R::Selector::Ninguno);
        EXPECT_FALSE(R::mostrarSegmentador(c));
        EXPECT_FALSE(R::puedeCambiarTemporalidad(c));
    }
}

TEST(ZSegmentacionRules, MainPackageValuesAreNotOfferedWithoutASegmentationRow) {
    const auto fa = ctx("FA", "FA", 1, true, true);
    EXPECT_EQ(R::alTocar(R::Campo::OPB, true, false, fa), R::Selector::Ninguno);
    EXPECT_EQ(R::alTocar(R::Campo::TipoEstablecimiento, true, false, fa), R::Selector::Ninguno);
    // The client's records do not need the segmentation row.
    EXPECT_EQ(R::alTocar(R::Campo::TipoEstablecimiento, false, false, ctx("RF", "RF", 1, true, true)),
              R::Selector::TipoEstablecimiento);
}

TEST(ZSegmentacionRules, ValuesByPendingState) {
    struct Case {
        bool pendiente;
        char16_t cambio;
        bool muestra;
    };
    const Case cases[] = {
        {false, u'N', true},                      // delivered, or new and not yet stored
        {true, u'U', true},  {true, u'C', true},  // a pending create shows the code chosen
        {true, u'D', false}, {true, u'P', true},
    };
    for (const Case& c : cases) EXPECT_EQ(R::muestraCodigo(c.pendiente, c.cambio), c.muestra) << char(c.cambio);
}

TEST(ZSegmentacionRules, SimulatorButtonSeasonalityAndImageLevel) {
    EXPECT_TRUE(R::mostrarSegmentador(ctx("RF", "RF", 2, true, true)));
    EXPECT_FALSE(R::mostrarSegmentador(ctx("RF", "RF", 1, true, false)));
    EXPECT_FALSE(R::mostrarSegmentador(ctx("RF", "RF", 1, false, true)));
    EXPECT_TRUE(R::puedeCambiarTemporalidad(ctx("FA", "FA", 1, true, false)));
    EXPECT_FALSE(R::puedeCambiarTemporalidad(ctx("FA", "FA", 2, true, false)));
    EXPECT_FALSE(R::puedeCambiarTemporalidad(ctx("FA", "FA", 1, false, false)));
    EXPECT_FALSE(R::imagenElegible(QStringLiteral("1")));
    EXPECT_TRUE(R::imagenElegible(QStringLiteral("2")));
}

}  // namespace
