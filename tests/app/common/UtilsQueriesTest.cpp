// The data side of Utils on a small fixture: the point-of-sale lists by the user's relations, typologies and
// roles, client look-ups, load controls, non-beer fronts and the pending segmentation look-ups.
#include "CommonTestSupport.h"

#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_JOQ00CLIE_SEGMENTACION.h"
#include "SUP_JOQ00PDV_JOQ.h"
#include "SUP_JOQ00PDV_JOQ_REL.h"
#include "SUP_JOQ00VAL_CLASIF_NC.h"
#include "SUP_JOQ00VAL_FRENTE_NC.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_LDCTRL.h"
#include "SUP_MIRVOPDV_LDCTRL.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/Utils.h"
#include "app/common/ZColorSelector.h"

namespace {

// A null front means the attribute is never set on the delivered row, which is a different case
// from an empty string.
struct Head {
    const char* key;
    const char* name;
    const char* front;
};
struct Relation {
    const char* pdv;
    const char* user;
    const char* reltyp;
};

// Fronts FA, RF and RC put a head on the user's own list, and FC and RP on the potential one. P006
// (RA) and P007 (no front) fall in neither, so only the indirect list shows them. The names, not
// the keys, set the order of that indirect list, which is why P009 "Ángel" comes last here and
// first there.
const Head kHeads[] = {
    {"P001", "Bar Alba", "FA"},      {"P002", "Café Centro", "RF"}, {"P003", "Restaurante Sol", "RC"},
    {"P004", "Bodega Norte", "FC"},  {"P005", "Pub Luna", "RP"},    {"P006", "Quiosco Mar", "RA"},
    {"P007", "Asador Río", nullptr}, {"P008", "Zeta", "FA"},        {"P009", "Ángel", "RA"},
};
// Every relation other than ZPDVJE counts against the user, even the unknown ZPDVXX. The status
// listing test expects exactly these 8 rows and the 9 heads above, so adding a row to either table
// means changing its counts.
const Relation kRelations[] = {
    {"P002", "JPEREZ", "ZPDVE1"},  // a specialist only: taken out
    {"P003", "JPEREZ", "ZPDVJE"},  // team leader and specialist: the specialist relation takes it out
    {"P003", "JPEREZ", "ZPDVE2"}, {"P003", "JPEREZ", "ZPDVXX"},  // an unknown role adds no role number
    {"P008", "JPEREZ", "ZPDVJE"},                                // team leader only: stays
    {"P005", "JPEREZ", "ZPDVE1"},                                // two relations on one point of sale: taken out once
    {"P005", "JPEREZ", "ZPDVE2"}, {"P001", "OTRO", "ZPDVE1"},    // another user's relation changes nothing
};

// Keeps the order of the heads, so a comparison with an expected list checks the sorting as well
// as the contents.
QStringList keys(const mobile::ObjectList<SUP_MIRVOPDV_HEAD>& heads) {
    QStringList out;
    for (const auto& h : heads) out << QString::fromStdString(h->PDV_KEY());
    return out;
}

class UtilsQueries : public commontest::PackageDatabases {
protected:
    // The base set-up runs first because the databases that receive the rows below must already be
    // open. The settings and the specifier source are static state, so they have to be in place
    // before a test calls Utils.
    void SetUp() override {
        commontest::PackageDatabases::SetUp();
        mobile::Paths::setDataFolder(tmp.path());
        defaults = foundation::UserDefaults::inFolder(QString::fromStdString(tmp.path().string()));
        foundation::UserDefaults::setStandard(defaults);
        ZSettingController::setSpecifierSource([] { return apptest::testSpecifiers(); });
        // The load-control test relies on this value: it expects the rows whose user is
        // "SYNCUSER", the same name in capitals.
        defaults->setObject(QStringLiteral("syncuser"), QStringLiteral("ldap_user"));

        // One counter runs through both loops: the heads take keys 1 to 9 and the relations 10 to
        // 17. The tests number their own rows from 100 upwards to stay clear of these.
        std::int64_t key = 1;
        for (const auto& h : kHeads)
            deliver<SUP_MIRVOPDV_HEAD>(mirvo, key++, [&](SUP_MIRVOPDV_HEAD& o) {
                o.setPDV_KEY(h.key);
                o.setNAME(std::string(h.name));
                // Only P007 skips this call and so keeps a head without any front.
                if (h.front) o.setFRENTE_COD(std::string(h.front));
                o.setSTREET("Calle");
                o.setFLAG_WF("");
                o.setHORECA_TXT("");
                o.setFRENTE_TXT("");
            });
        for (const auto& r : kRelations)
            deliver<SUP_JOQ00PDV_JOQ_REL>(joq, key++, [&](SUP_JOQ00PDV_JOQ_REL& o) {
                o.setPDV(r.pdv);
                o.setUSERID(r.user);
                o.setRELTYP(r.reltyp);
            });
    }
    // Undoes the set-up in reverse. The static source and standard settings are cleared before the
    // object behind them is released, so nothing of this test reaches the next one, and the base
    // closes its part last.
    void TearDown() override {
        ZSettingController::setSpecifierSource(nullptr);
        foundation::UserDefaults::setStandard(nullptr);
        defaults.reset();
        commontest::PackageDatabases::TearDown();
    }

    // Adds one row to the value list of fronts. The kind may hold several letters: a row of kind
    // "VC" counts for both V and C. The key must be unused within the test.
    void frontValue(std::int64_t key, const char* kind, const char* front, const char* text) {
        deliver<SUP_JOQ00VAL_FRENTE_NC>(joq, key, [&](SUP_JOQ00VAL_FRENTE_NC& o) {
            o.setTIPO_FRENTE(kind);
            o.setFRENTE(front);
            o.setDESCRI(text);
        });
    }

    // A queued change of a client's segmentation, as the non-beer fronts screen makes it.
    std::shared_ptr<SUP_JOQ00CLIE_SEGMENTACION> queueCreate(const char* client, const char* kind, const char* front) {
        // The values are given twice, once as attributes of the row and once as arguments of the
        // queued operation. Keep the two alike, since look-ups of pending changes may answer
        // through the operation's parameters.
        auto o = SUP_JOQ00CLIE_SEGMENTACION::getInstance();
        o->setCODCLIE(client);
        o->setTIPO_FRENTE(kind);
        o->setFRENTE(front);
        o->setCLASIFICACION("O");
        o->setVKORG("ES01");
        o->setVTWEG("10");
        o->setSPART("01");
        // The arguments are positional and all text, so a swapped pair still compiles: the front
        // comes second, the kind fifth, and the SPART value "01" goes before the VTWEG value "10".
        o->CLIE_SEGMENTACION_CREATE(client, front, "ES01", "O", kind, "01", "10");
        return o;
    }

    std::shared_ptr<foundation::UserDefaults> defaults;
};

// For JPEREZ the own list starts as P001, P002, P003 and P008. P002 and P003 go out through their
// specialist relations, P008 stays because its only relation is ZPDVJE, and P001's relation
// belongs to OTRO. On the potential list P005 has two relations but is removed, and counted, once.
TEST_F(UtilsQueries, PointOfSaleListsLeaveOutTheUsersSpecialistRelations) {
    struct Case {
        const char* list;
        const char* user;
        QStringList expected;
        const char* removedLine;
    };
    // NADIE has no relations, so those cases show each list before anything is taken out and the
    // logged number of removals is 0.
    const Case cases[] = {
        {"own", "JPEREZ", {"P001", "P008"}, "PDVs a borrar 2"},
        {"own", "NADIE", {"P001", "P002", "P003", "P008"}, "PDVs a borrar 0"},
        {"potential", "JPEREZ", {"P004"}, "PDVs a borrar 1"},
        {"potential", "NADIE", {"P004", "P005"}, "PDVs a borrar 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.user);
        // A new capture for each case keeps a line logged by an earlier case from satisfying this
        // one.
        apptest::LogCapture log;
        const QString user = QString::fromUtf8(c.user);
        // The list name is turned into a std::string because comparing two const char pointers
        // would compare addresses, not text.
        const auto heads = std::string(c.list) == "own" ? Utils::obtenerPuntosVenta(QStringLiteral("ZP10"), user)
                                                        : Utils::obtenerPuntosVentaPotenciales(QStringLiteral("ZP20"), user);
        EXPECT_EQ(keys(heads), c.expected);
        EXPECT_TRUE(log.contains(c.removedLine)) << log.text();
        // The second logged total is what remains after the removals, for instance 2 for JPEREZ's
        // own list: four candidates less two.
        EXPECT_TRUE(log.contains("Total Pdvs que se muestran " + std::to_string(c.expected.size())));
    }
    // Every point of sale, fronts "RA" and none included, by name as Spanish sorts it (Á with A).
    EXPECT_EQ(keys(Utils::obtenerPuntosVentaIndirecto(QString(), QString())),
              (QStringList{"P009", "P007", "P001", "P004", "P002", "P005", "P006", "P003", "P008"}));
}

// The result has one entry per relation, not per point of sale, so P003 and P005 appear twice.
// P008 is missing because ZPDVJE does not take a point of sale out.
TEST_F(UtilsQueries, RelationsThatTakePointsOfSaleOut) {
    QStringList got;
    for (const auto& r : Utils::pdvNoAsignadosAlUsuario(QStringLiteral("JPEREZ")))
        got << QString::fromStdString(r->PDV() + "/" + r->RELTYP());
    // The list is compared unsorted, so its order, by point of sale and then relation type, is
    // part of what is checked.
    EXPECT_EQ(got, (QStringList{"P002/ZPDVE1", "P003/ZPDVE2", "P003/ZPDVXX", "P005/ZPDVE1", "P005/ZPDVE2"}));
    EXPECT_TRUE(Utils::pdvNoAsignadosAlUsuario(QStringLiteral("NADIE")).empty());
}

// ZPDVJE gives role 0, ZPDVE1 role 1 and ZPDVE2 role 2, while ZPDVXX gives none. P003 therefore
// has three relations for JPEREZ but only the roles 0 and 2.
TEST_F(UtilsQueries, RolesOfAUserOnAPointOfSale) {
    struct Case {
        const char* pdv;
        const char* user;
        std::vector<int> roles;
    };
    // The user is matched with its case, so "jperez" finds nothing. A point of sale without
    // relations for the user, or one that does not exist (P999), gives an empty list, not a
    // missing one.
    const Case cases[] = {
        {"P003", "JPEREZ", {0, 2}}, {"P005", "JPEREZ", {1, 2}}, {"P008", "JPEREZ", {0}},
        {"P001", "JPEREZ", {}},     {"P999", "JPEREZ", {}},     {"P003", "jperez", {}},
    };
    for (const auto& c : cases) {
        const auto roles = Utils::getTipologia_Usuarios(QString::fromUtf8(c.pdv), QString::fromUtf8(c.user));
        ASSERT_TRUE(roles.has_value()) << c.pdv;
        // One number per row, in the rows' order, which no criterion fixes.
        std::vector<int> got = *roles;
        // Sorting makes the comparison independent of row order, so the expected roles must be
        // written in ascending order.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.roles) << c.pdv << " " << c.user;
    }
    apptest::LogCapture log;
    Utils::getTipologia_Usuarios(QStringLiteral("P008"), QStringLiteral("JPEREZ"));
    EXPECT_TRUE(log.contains("El usuario JPEREZ es ZPDVJE en P008"));
    // A null point of sale answers with no list at all, which callers can tell apart from the
    // empty list of P999.
    EXPECT_EQ(Utils::getTipologia_Usuarios(std::nullopt), std::nullopt);
    // Without a user, all three relations of P003 count, ZPDVXX included, whereas the same rows
    // gave two numbers when JPEREZ was passed.
    EXPECT_EQ(Utils::getTipologia_Usuarios(QStringLiteral("P003"))->size(), 3u);
}

TEST_F(UtilsQueries, TypologyOfAPointOfSale) {
    // Only the two-digit texts "01", "02" and "03" are recognised. "1" and the empty text are here
    // to show that they fall back to 4 and are not read as numbers.
    const std::pair<const char*, const char*> records[] = {
        {"P001", "01"}, {"P002", "02"}, {"P003", "03"}, {"P004", "1"}, {"P005", ""}};
    std::int64_t key = 100;
    for (const auto& [pdv, tipologia] : records)
        deliver<SUP_JOQ00PDV_JOQ>(joq, key++, [&](SUP_JOQ00PDV_JOQ& o) {
            o.setPDV(pdv);
            o.setUSERID("JPEREZ");
            o.setTIPOLOGIA(tipologia);
        });
    struct Case {
        std::optional<QString> pdv;
        int typology;
    };
    // Typology 4 is the answer for everything else: an unrecognised value (P004, P005), a point of
    // sale without a record (P009) and a null one.
    const Case cases[] = {{"P001", 1}, {"P002", 2}, {"P003", 3}, {"P004", 4}, {"P005", 4}, {"P009", 4}, {std::nullopt, 4}};
    for (const auto& c : cases) EXPECT_EQ(Utils::getTipologia(c.pdv), c.typology) << c.pdv.value_or("(null)").toStdString();
    EXPECT_EQ(Utils::getPDV_JOQ(std::nullopt), nullptr);
    // Asserted, not merely expected, because the next line dereferences the result.
    ASSERT_NE(Utils::getPDV_JOQ(QStringLiteral("P002")), nullptr);
    EXPECT_EQ(Utils::getPDV_JOQ(QStringLiteral("P002"))->TIPOLOGIA(), "02");
}

TEST_F(UtilsQueries, ClientLookUpsAndLoadControls) {
    // P001 is the only point of sale with an active client in this test, which makes P002 the
    // negative case.
    deliver<SUP_JOQ00CLIE_ACTIVOS>(joq, 200, [](SUP_JOQ00CLIE_ACTIVOS& o) {
        o.setPDV("P001");
        o.setCODCLIE("0000000042");
        o.setDISTRIBUIDOR("D01");
        o.setVKORG("ES01");
        o.setVTWEG("10");
        o.setSPART("01");
    });
    EXPECT_TRUE(Utils::esClienteActivo(QStringLiteral("P001")));
    EXPECT_FALSE(Utils::esClienteActivo(QStringLiteral("P002")));

    // One row per kind for the same client, each with a different front, so the front alone tells
    // which row a look-up returned.
    const std::pair<const char*, const char*> kinds[] = {{"V", "FA"}, {"C", "FC"}, {"I", "RF"}};
    std::int64_t key = 300;
    for (const auto& [kind, front] : kinds)
        deliver<SUP_JOQ00CLIE_SEGMENTACION>(joq, key++, [&](SUP_JOQ00CLIE_SEGMENTACION& o) {
            o.setCODCLIE("C1");
            o.setTIPO_FRENTE(kind);
            o.setFRENTE(front);
        });
    const std::pair<int, const char*> byIndex[] = {{0, "FA"}, {1, "FC"}, {2, "RF"}, {7, "RF"}};
    for (const auto& [index, front] : byIndex) {
        const auto row = Utils::getCliSegmentacion(QStringLiteral("C1"), index);
        ASSERT_NE(row, nullptr) << index;
        EXPECT_EQ(row->FRENTE(), front) << index;
        EXPECT_EQ(Utils::obtenerCodigoFrente(*row).size(), 2);
    }
    // A client without segmentation rows gives null, so callers have to check before using the
    // row.
    EXPECT_EQ(Utils::getCliSegmentacion(QStringLiteral("C2"), 0), nullptr);
    EXPECT_EQ(Utils::obtenerCodigoFrente(*Utils::getCliSegmentacion(QStringLiteral("C1"), 2)), "IF");
    EXPECT_EQ(Utils::obtenerColorFrente(Utils::getCliSegmentacion(QStringLiteral("C1"), 0).get()), ZColorSelector::frontYellow());
    // With no row the colour is orange. The cast gives the null pointer a definite type, so the
    // call states which kind of row is meant.
    EXPECT_EQ(Utils::obtenerColorFrente(static_cast<SUP_JOQ00CLIE_SEGMENTACION*>(nullptr)), ZColorSelector::frontOrange());

    // P001 has another user's control first and the current user's second, so a look-up that just
    // took the first row would fail. P002 has only another user's control.
    const std::pair<const char*, const char*> controls[] = {{"P001", "OTRO"}, {"P001", "SYNCUSER"}, {"P002", "OTRO"}};
    key = 400;
    for (const auto& [pdv, user] : controls) {
        // The key advances twice per pass, so the two tables never share one: 400 and 401 for the
        // first pair, up to 404 and 405 for the last.
        deliver<SUP_MIRVOPDV_LDCTRL>(mirvo, key++, [&](SUP_MIRVOPDV_LDCTRL& o) {
            o.setPDV_NUMBER(pdv);
            o.setUSERID(user);
        });
        deliver<SUP_MIRVOPDV_HEAD_LDCTRL>(mirvo, key++, [&](SUP_MIRVOPDV_HEAD_LDCTRL& o) {
            o.setPDV_NUMBER(pdv);
            o.setUSERID(user);
        });
    }
    const auto ldctrl = Utils::dinamicQueryPdvLdctrl(QStringLiteral("P001"));
    ASSERT_NE(ldctrl, nullptr);
    EXPECT_EQ(ldctrl->USERID(), "SYNCUSER");
    EXPECT_EQ(Utils::dinamicQueryPdvLdctrl(QStringLiteral("P002")), nullptr);
    const auto headLdctrl = Utils::dinamicQueryPdvHeadLdctrl(QStringLiteral("P001"));
    ASSERT_NE(headLdctrl, nullptr);
    EXPECT_EQ(headLdctrl->USERID(), "SYNCUSER");
    // P003 has no control at all, so this is the case of an absent row, while P002 above is the
    // case of a row that belongs to someone else.
    EXPECT_EQ(Utils::dinamicQueryPdvHeadLdctrl(QStringLiteral("P003")), nullptr);
}

// A front belongs to each kind whose letter its TIPO_FRENTE contains. The "VC" row is therefore
// counted under V (2 rows: FA and XX) and under C (3 rows: FA, FC and XX).
TEST_F(UtilsQueries, NonBeerFrontsAndTheirDescriptions) {
    frontValue(500, "V", "FA", "Vino A");
    frontValue(501, "C", "FA", "Café A");
    frontValue(502, "C", "FC", "Café C");
    frontValue(503, "I", "RF", "Indirecto F");
    frontValue(504, "VC", "XX", "Mixto");
    deliver<SUP_JOQ00VAL_CLASIF_NC>(joq, 510, [](SUP_JOQ00VAL_CLASIF_NC& o) {
        o.setCLASIFICACION("O");
        o.setDESCRIPCION("Oro");
    });
    struct Case {
        int kind;
        std::size_t count;
    };
    for (const auto& c : {Case{0, 2}, Case{1, 3}, Case{2, 1}, Case{5, 5}})
        EXPECT_EQ(Utils::getFrentesNC(c.kind).size(), c.count) << c.kind;

    // FA exists for both V and C, so the description depends on the index as well as on the code.
    EXPECT_EQ(Utils::traducirFRENTE(QStringLiteral("FA"), 1), "Café A");
    EXPECT_EQ(Utils::traducirFRENTE(QStringLiteral("FA"), 0), "Vino A");
    // FA has no row of kind I, so the answer is an empty text. A null code and an unknown
    // classification are answered the same way, never with a null.
    EXPECT_EQ(Utils::traducirFRENTE(QStringLiteral("FA"), 2), "");
    EXPECT_EQ(Utils::traducirFRENTE(QStringLiteral("RF"), 9), "Indirecto F");
    EXPECT_EQ(Utils::traducirFRENTE(std::nullopt, 0), "");
    EXPECT_EQ(Utils::traducirOPB(QStringLiteral("O")), "Oro");
    EXPECT_EQ(Utils::traducirOPB(QStringLiteral("Z")), "");
    EXPECT_EQ(Utils::traducirOPB(std::nullopt), "");
}

// Four changes are queued, three creates and one update of a downloaded row, and the look-ups must
// tell them apart by client, kind and order of queuing.
TEST_F(UtilsQueries, PendingSegmentationLastMatchWins) {
    // The value list is needed because getFrente_CliSegmentacion answers with the description, not
    // the code.
    frontValue(600, "C", "FA", "Café A");
    frontValue(601, "C", "FC", "Café C");
    // The order of these two matters: same client and kind, so the second must win the look-up by
    // index, while the first is found only by its front, FA.
    auto first = queueCreate("C1", "C", "FA");
    auto second = queueCreate("C1", "C", "FC");
    auto other = queueCreate("C2", "V", "RF");
    deliver<SUP_JOQ00CLIE_SEGMENTACION>(joq, 610, [](SUP_JOQ00CLIE_SEGMENTACION& o) {
        o.setCODCLIE("C3");
        o.setTIPO_FRENTE("V");
        o.setFRENTE("RF");
    });
    // Client and kind form the primary key, so a client can have one downloaded row per kind.
    auto downloaded = SUP_JOQ00CLIE_SEGMENTACION::findByPrimaryKey("C3", "V");
    ASSERT_NE(downloaded, nullptr);
    downloaded->setFRENTE("FA");
    // Takes its arguments in the same order as the create call in the fixture.
    downloaded->CLIE_SEGMENTACION_UPDATE("C3", "FA", "ES01", "O", "V", "01", "10");
    // Three creates and one update. If one were not queued, the look-ups below would fail for the
    // wrong reason, so the test stops here.
    ASSERT_EQ(SUP_JOQ00CLIE_SEGMENTACION::getPendingObjects().size(), 4u);

    struct Case {
        const char* client;
        int kind;
        // No key means that no pending change may be found.
        std::optional<std::int64_t> key;
    };
    const Case cases[] = {
        {"C1", 1, second->surrogateKey()},  // two queued changes of the client and kind: the later one
        {"C2", 0, other->surrogateKey()},
        {"C2", 7, other->surrogateKey()},       // any other index reads as "V"
        {"C3", 0, downloaded->surrogateKey()},  // an update answers through its update parameters
        {"C1", 0, std::nullopt},
        {"C1", 2, std::nullopt},
        {"C9", 1, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto found = Utils::isPendingItemClieSegmentacion(QString::fromUtf8(c.client), c.kind);
        // Rows are compared by surrogate key because the look-up may return a different object for
        // the same row.
        EXPECT_EQ(found ? std::optional<std::int64_t>(found->surrogateKey()) : std::nullopt, c.key) << c.client << " " << c.kind;
    }

    // The later change of C1 has front FC, so its description comes back, not FA's "Café A".
    EXPECT_EQ(Utils::getFrente_CliSegmentacion(QStringLiteral("C1"), 1), QStringLiteral("Café C"));
    EXPECT_EQ(Utils::getTipoFrente_CliSegmentacion(QStringLiteral("C1"), 1), QStringLiteral("C"));
    EXPECT_EQ(Utils::getFrente_CliSegmentacion(QStringLiteral("C1"), 0), std::nullopt);
    // The row is read again by key, and its code is the updated FA, not the delivered RF.
    auto update = SUP_JOQ00CLIE_SEGMENTACION::find(downloaded->surrogateKey());
    EXPECT_EQ(Utils::getCodFrente_CliSegmentacion(update.get()), QStringLiteral("FA"));
    EXPECT_EQ(Utils::getCodFrente_CliSegmentacion(nullptr), std::nullopt);
    EXPECT_EQ(Utils::getTipoFrente_CliSegmentacion(nullptr, 0), std::nullopt);

    // The selected client's pending change with the row's front, else the row.
    auto rowFA = SUP_JOQ00CLIE_SEGMENTACION::getInstance();
    // The row carries a front and no client. The client comes from the selected point of sale, so
    // the same row gives different answers as the selection changes.
    rowFA->setFRENTE("FA");
    // The selection is one shared instance, so the test clears it before use and again at the end.
    auto& selected = PdVItemSeleccionado::getInstance();
    selected.reset();
    EXPECT_EQ(Utils::isPendingItemClieSegmentacion(rowFA), rowFA);  // no point of sale selected yet
    // Ties P001 to client C1. It must be delivered before P001 is selected, or the selection would
    // have no client to look up.
    deliver<SUP_JOQ00CLIE_ACTIVOS>(joq, 900, [](SUP_JOQ00CLIE_ACTIVOS& o) {
        o.setPDV("P001");
        o.setCODCLIE("C1");
        o.setDISTRIBUIDOR("D01");
        o.setVKORG("ES01");
        o.setVTWEG("10");
        o.setSPART("01");
    });
    selected.update(QStringLiteral("P001"));
    // Matching by front finds the first change (FA), although the second one is later and wins the
    // look-up by index.
    EXPECT_EQ(Utils::isPendingItemClieSegmentacion(rowFA)->surrogateKey(), first->surrogateKey());
    auto rowZZ = SUP_JOQ00CLIE_SEGMENTACION::getInstance();
    rowZZ->setFRENTE("ZZ");
    // C1 has pending changes but none with front ZZ, so the very same row object comes back.
    EXPECT_EQ(Utils::isPendingItemClieSegmentacion(rowZZ), rowZZ);
    selected.update(QStringLiteral("P002"));  // another point of sale: its client has nothing pending
    EXPECT_EQ(Utils::isPendingItemClieSegmentacion(rowFA), rowFA);
    selected.reset();
}

TEST_F(UtilsQueries, StatusListingCountsEveryList) {
    // One front value is enough to make the listing print both the count and a detail line for
    // that list.
    frontValue(700, "V", "FA", "Vino A");
    apptest::LogCapture log;
    Utils::getStatusMBO();
    for (const char* line :
         {"==================== INICIO TOTALES JOQ", "SOCIEDADES 0 registros", "SUP_JOQ00PDV_JOQ_REL 8 registros",
          "SUP_JOQ00VAL_FRENTE_NC 1 registros", "SUP_JOQ00VAL_FRENTE_NC V -> Vino A FA", "==================== FIN TOTALES JOQ",
          "SUP_MIRVOPDV_HEAD 9 registros", "SUP_MIRVOPDV 0 registros"})
        EXPECT_TRUE(log.contains(line)) << line;
}

}  // namespace
