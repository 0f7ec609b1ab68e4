// The selected point of sale: typology, the signed-in user's roles, the relations of any user and the single
// active client, re-targeted from one point of sale to the next.
#include "CommonTestSupport.h"

#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_JOQ00PDV_JOQ.h"
#include "SUP_JOQ00PDV_JOQ_REL.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/settings/ZSettingController.h"

#include <algorithm>
#include <array>

namespace {
namespace FILE_LOCAL {

struct Record {
    const char* pdv;
    const char* tipologia;
};
struct Relation {
    const char* pdv;
    const char* user;
    const char* reltyp;
};
struct Client {
    const char* pdv;
    const char* code;
};

// P009 is left out on purpose, to stand for a point of sale with no record. The code "09" is
// expected to read as typology 4, the same answer P009 gives, so the two cases are told apart by
// their roles and not by the typology.
const Record kRecords[] = {{"P003", "03"}, {"P001", "01"}, {"P002", "02"}, {"P004", "01"}, {"P005", "01"}, {"P006", "09"}};
const Relation kRelations[] = {
    {"P003", "JPEREZ", "ZPDVE1"}, {"P003", "JPEREZ", "ZPDVE2"},  // both specialists on a typology 3
    {"P001", "OTRO", "ZPDVJE"},                                  // another user leads
    {"P001", "JPEREZ", "ZPDVE1"},                                // a coffee specialist on a typology 1
    {"P002", "JPEREZ", "ZPDVXX"},                                // not a role
    {"P004", "JPEREZ", "ZPDVJE"},                                // the user leads
    {"P005", "OTRO", "ZPDVE2"},                                  // only another user's wine relation
};
// P004 has two clients, so neither counts as its single active one; P002, P003 and P006 have none.
const Client kClients[] = {{"P001", "0000000042"}, {"P004", "C4A"}, {"P004", "C4B"}, {"P005", "C5"}};

class Seleccionado : public commontest::PackageDatabases {
protected:
    // The base goes first because the temporary folder and the database used below come from it.
    void SetUp() override {
        commontest::PackageDatabases::SetUp();
        defaults = foundation::UserDefaults::inFolder(QString::fromStdString(tmp.path().string()));
        foundation::UserDefaults::setStandard(defaults);
        ZSettingController::setSpecifierSource([] { return apptest::testSpecifiers(); });
        // The signed-in user is stored in lower case while the rows carry JPEREZ. The roles
        // expected below are found only if the lookup bridges that difference.
        defaults->setObject(QStringLiteral("jperez"), ZSettingController::syncUserKey());
        // One counter runs through the three loops, so no key repeats between tables: the records
        // take 1 to 6, the relations 7 to 13 and the clients 14 to 17.
        std::int64_t key = 1;
        for (const auto& r : kRecords)
            deliver<SUP_JOQ00PDV_JOQ>(joq, key++, [&](SUP_JOQ00PDV_JOQ& o) {
                o.setPDV(r.pdv);
                o.setUSERID("JPEREZ");
                o.setTIPOLOGIA(r.tipologia);
            });
        for (const auto& r : kRelations)
            deliver<SUP_JOQ00PDV_JOQ_REL>(joq, key++, [&](SUP_JOQ00PDV_JOQ_REL& o) {
                o.setPDV(r.pdv);
                o.setUSERID(r.user);
                o.setRELTYP(r.reltyp);
            });
        for (const auto& c : kClients)
            deliver<SUP_JOQ00CLIE_ACTIVOS>(joq, key++, [&](SUP_JOQ00CLIE_ACTIVOS& o) {
                o.setPDV(c.pdv);
                o.setCODCLIE(c.code);
                // These four values are the same for every client. P001 and P005 also share
                // typology 1, yet only P001, with code 0000000042, is expected to be indirect.
                o.setDISTRIBUIDOR("D01");
                o.setVKORG("ES01");
                o.setVTWEG("10");
                o.setSPART("01");
            });
    }
    // The specifier source and the standard defaults are set through static calls and would
    // outlast the test, so both are cleared before the fixture drops its own pointer and the base
    // closes down.
    void TearDown() override {
        ZSettingController::setSpecifierSource(nullptr);
        foundation::UserDefaults::setStandard(nullptr);
        defaults.reset();
        commontest::PackageDatabases::TearDown();
    }
    std::shared_ptr<foundation::UserDefaults> defaults;
};

TEST_F(Seleccionado, ContextOfEachPointOfSale) {
    struct Case {
        std::optional<QString> pdv;
        int tipologia;
        // Null means there is no record to answer from (P009, or no point of sale at all); an
        // empty list means the record exists but the user holds no role there, as in P002.
        std::optional<std::vector<int>> roles;  // the signed-in user's, sorted
        std::array<bool, 3> soy;                // 0 leader, 1 coffee, 2 wine
        std::array<bool, 3> tiene;              // anyone leader, coffee, wine
        // True only where the signed-in user holds a role: P002 has just an unknown relation type
        // and P005 just another user's, so both give false.
        bool existeRef;
        bool indirecto;
        // Empty both for no client and for two, as in P004.
        QString cliente;
    };
    const Case cases[] = {
        {"P003", 3, std::vector<int>{1, 2}, {false, true, true}, {false, true, true}, true, false, ""},
        {"P001", 1, std::vector<int>{1}, {false, true, false}, {true, true, false}, true, true, "0000000042"},
        {"P002", 2, std::vector<int>{}, {false, false, false}, {false, false, false}, false, false, ""},
        {"P004", 1, std::vector<int>{0}, {true, false, false}, {true, false, false}, true, false, ""},  // two clients
        {"P005", 1, std::vector<int>{}, {false, false, false}, {false, false, true}, false, false, "C5"},
        {"P006", 4, std::vector<int>{}, {false, false, false}, {false, false, false}, false, false, ""},
        {"P009", 4, std::nullopt, {false, false, false}, {false, false, false}, false, false, ""},  // no record
        {std::nullopt, 4, std::nullopt, {false, false, false}, {false, false, false}, false, false, ""},
    };
    // One instance serves all the cases, so their order matters: P002 follows P001 and must lose
    // its client 0000000042, and P006 must lose the C5 of P005.
    PdVItemSeleccionado context;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pdv.value_or("(null)").toStdString());
        context.update(c.pdv);  // each after the one before: nothing of the earlier point of sale may stay
        EXPECT_EQ(context.pkPDV(), c.pdv);
        EXPECT_EQ(context.tipologia(), c.tipologia);
        auto roles = context.tipologia_usuario();
        // Sorts a copy, so the order in which the roles come back is not part of what is checked.
        if (roles) std::sort(roles->begin(), roles->end());
        EXPECT_EQ(roles, c.roles);
        EXPECT_EQ(context.tipologia_usuarios().has_value(), c.roles.has_value());
        for (int rol = 0; rol < 3; ++rol) EXPECT_EQ(context.soy(rol), c.soy[rol]) << rol;
        EXPECT_EQ(context.tieneJefeDeEquipo(), c.tiene[0]);
        EXPECT_EQ(context.tieneEspecialistaDeCafe(), c.tiene[1]);
        EXPECT_EQ(context.tieneEspecialistaDeVino(), c.tiene[2]);
        EXPECT_EQ(context.existeRef_PDV_JOQ_REL(), c.existeRef);
        EXPECT_EQ(context.isEquals_CLIENTE_JOQ_INDIRECTO(), c.indirecto);
        // After an update the code is an empty text when there is no single client, not null as in
        // a new instance.
        EXPECT_EQ(context.codCLIENTE(), std::optional<QString>(c.cliente));
        EXPECT_EQ(context.tieneClienteActivo(), !c.cliente.isEmpty());
        EXPECT_EQ(context.datosCliente() != nullptr, !c.cliente.isEmpty());
        for (int rol : {3, -1, 99}) EXPECT_FALSE(context.soy(rol)) << rol;
    }
}

TEST_F(Seleccionado, NewInstanceAndBeerFront) {
    PdVItemSeleccionado context;
    // Zero means no update has run yet; an update to a null point of sale gives 4 instead.
    EXPECT_EQ(context.tipologia(), 0);
    EXPECT_FALSE(context.codCLIENTE().has_value());
    EXPECT_FALSE(context.tieneClienteActivo());
    EXPECT_FALSE(context.soy(0));
    // Only the header card writes the beer front; a re-targeting keeps the previous point of sale's.
    context.update(QStringLiteral("P001"));
    context.setCodFrenteCerveza(QStringLiteral("FA"));
    context.update(QStringLiteral("P003"));
    EXPECT_EQ(context.codFrenteCerveza(), QStringLiteral("FA"));
    context.update(QStringLiteral("P003"));  // again: the same answers
    EXPECT_EQ(context.tipologia(), 3);

    // P004 is both led by the user and has two clients, so this one update must write all four
    // messages.
    apptest::LogCapture log;
    context.update(QStringLiteral("P004"));
    EXPECT_TRUE(log.contains("ACTUALIZANDO ELEMENTO SELECCIONADO .- P004 TIPOLOGIA 1")) << log.text();
    EXPECT_TRUE(log.contains("SOY JEFE DE EQUIPO"));
    EXPECT_TRUE(log.contains("TOTAL CODIGO DE CLIENTE: 2"));
    EXPECT_TRUE(log.contains("SIN CODIGO DE CLIENTE"));

    auto& shared = PdVItemSeleccionado::getInstance();
    EXPECT_EQ(&shared, &PdVItemSeleccionado::getInstance());
    // Gives the shared instance a point of sale first, so that the reset has something to clear.
    shared.update(QStringLiteral("P001"));
    shared.reset();
    EXPECT_FALSE(shared.pkPDV().has_value());
    EXPECT_EQ(shared.tipologia(), 0);
}

}  // namespace FILE_LOCAL
}  // namespace
