// The activity service against a package database and the user defaults: the pending-close list and the
// next-visit starts, closing, the follow-up visit, comments, and the check after a synchronization.
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_PROCDUR_CUST.h"
#include "SUP_MIRVOA_ACTVT_COMMENTS.h"
#include "SUP_MIRVOA_ACTVT_RESPONSIBLE.h"
#include "SUP_MIRVOMIRVODB.h"
#include "app/AppTestSupport.h"
#include "app/activity/ActivityPendingClosings.h"
#include "app/activity/ZActivityControl.h"
#include "app/operations/ZOperaciones.h"
#include "app/sync/ZSyncController.h"
#include "kit/alert/AlertTestHook.h"
#include "support/PackageDb.h"

namespace {
namespace FILE_LOCAL {

using A = SUP_MIRVOACTVT_ACTIVE;
using C = ZActivityControl;
using M = SUP_MIRVOA_ACTVT_COMMENTS;

// Gives the tests a fresh package database and a signed-in user, with helpers that deliver rows
// the way the back end would. The service is called through static functions that take no
// database, so what a test delivers into open.db is what those calls find.
class ActivityControlTest : public apptest::SettingsTest {
protected:
    void SetUp() override {
        // The base goes first, because the settings and the directory that the next steps use
        // belong to it.
        apptest::SettingsTest::SetUp();
        set(ZSettingController::kLdapUser, QStringLiteral("rep01"));
        open = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(dir_.path() / "db");
    }
    void TearDown() override {
        // The database lies under the base's directory, so it is closed before the base tears
        // down.
        open.close();
        apptest::SettingsTest::TearDown();
    }

    // Delivers an open visit. The key is the row's surrogate key, by which child rows refer to it,
    // while the id is the business key that findByPrimaryKey looks up. The defaults make a planned
    // visit of type ZS10. The address is filled for every type, so a test can tell whether a
    // follow-up copied it or left it out.
    std::shared_ptr<A> active(std::int64_t key, const std::string& id, const std::string& status = "E0002",
                              const std::string& type = "ZS10") {
        return testsupport::deliverRow<A>(open.db, key, [&](A& a) {
            a.setACTVT_ID(id);
            a.setACTVT_TYPE(type);
            a.setACTVT_CAT(std::string("ZP2"));
            a.setACTVT_DESC(std::string("Visita"));
            a.setSTATUS(status);
            a.setBP_NUMBER(std::string("P1"));
            a.setBP_ROL(std::string("ZCRPDV"));
            a.setDATE_INI(mobile::Date::fromText("2026-03-10"));
            a.setTIME_INI(mobile::Time::fromText("10:00:00"));
            a.setCOMPANY_NAME("Bar Uno");
            a.setSTREET("Calle Mayor 1");
            a.setPOST_CODE("28001");
        });
    }
    // Ties the line to its activity in two ways: by the activity's id, which findByActvtIdAndTxtId
    // searches, and by the parent's surrogate key in the foreign key. An ind of "00" makes it the
    // head line of its text type; "01" and "02" are further lines.
    std::shared_ptr<M> comment(std::int64_t key, const std::shared_ptr<A>& parent, const std::string& textId,
                               const std::string& ind) {
        return testsupport::deliverRow<M>(open.db, key, [&](M& c) {
            c.setACTVT_ID(parent->ACTVT_ID());
            c.setTEXTID(textId);
            c.setIND(ind);
            c.setTEXT(std::string("del back end"));
            c.setACTVTACTIVE1FK(parent->surrogateKey());
        });
    }
    // The length in minutes of a visit of one process type, which closing adds to the next visit's
    // start to get its end.
    void duration(std::int64_t key, const std::string& type, const char* minutes) {
        testsupport::deliverRow<SUP_MIRVOACTVT_PROCDUR_CUST>(open.db, key, [&](SUP_MIRVOACTVT_PROCDUR_CUST& d) {
            d.setPROCESS_TYPE(type);
            d.setDURATION(mobile::Decimal::fromText(minutes));
        });
    }
    static mobile::DateTime at(const char* text) { return mobile::DateTime::fromText(text); }

    testsupport::OpenDb open;
};

TEST_F(ActivityControlTest, PendingCloseListAndNextVisitStarts) {
    EXPECT_TRUE(C::obtenerListaActividadesPendientesCierre().empty());
    EXPECT_FALSE(C::estaPendienteCerrar("A1"));
    auto a = active(1, "A1");
    C::insertarPendienteCierre(a);
    // Inserting the same activity again must leave one entry, as the comparison with a single "A1"
    // checks.
    C::insertarPendienteCierre(a);
    EXPECT_EQ(C::obtenerListaActividadesPendientesCierre(), std::vector<std::string>{"A1"});
    EXPECT_TRUE(C::estaPendienteCerrar("A1"));
    // Removing an id that is not listed leaves the other entries alone.
    C::eliminarPendienteCierre("A9");
    EXPECT_TRUE(C::estaPendienteCerrar("A1"));
    C::eliminarPendienteCierre(a);
    EXPECT_FALSE(C::estaPendienteCerrar("A1"));

    EXPECT_FALSE(C::obtenerFechaProximaVisitaActividad("A1"));
    C::guardarFechaProximaVisita("A1", at("2026-03-20 10:00:00"));
    C::guardarFechaProximaVisita("A2", at("2026-03-21 11:00:00"));
    C::guardarFechaProximaVisita("A1", at("2026-03-22 12:00:00"));  // the user's newer choice wins
    EXPECT_EQ(C::obtenerFechaProximaVisitaActividad("A1"), at("2026-03-22 12:00:00"));
    // Three saves but two entries: the second save for A1 replaced the first, and A2 has its own.
    EXPECT_EQ(C::obtenerFechasProximaVisita()->size(), 2);

    // Cleaning the settings resets the list and the dates through the installed service, not the comments.
    PendingClosings::install(std::make_shared<ActivityPendingClosings>());
    C::insertarPendienteCierre(a);
    C::guardarCProximaParaIDACTVT("A1", "texto");
    ZSettingController::cleanSettings();
    EXPECT_FALSE(C::estaPendienteCerrar("A1"));
    // After the cleaning there is no collection of dates at all, where before it held two.
    EXPECT_FALSE(C::obtenerFechasProximaVisita());
    EXPECT_EQ(C::obtenerComentarioProximaParaIDACTVT("A1"), "texto");
    // The installed service is shared by the whole process, so it is taken out again before
    // another test runs.
    PendingClosings::install(nullptr);
}

// A1 is merely listed for closing, while B1 is listed and also has an operation waiting. With the
// service installed the count is 2 and not 3, because B1 counts once although it qualifies twice.
TEST_F(ActivityControlTest, ThePendingWorkCountAddsTheListedActivitiesOnce) {
    auto a = active(1, "A1");
    auto b = active(2, "B1");
    b->setPRIORITY(std::string("1"));
    b->PLAN_ACTVT();  // pending of its own as well
    C::insertarPendienteCierre(a);
    C::insertarPendienteCierre(b);
    EXPECT_EQ(ZOperaciones::contarACTVTPendientes(), 1) << "without the service only the pending one counts";
    PendingClosings::install(std::make_shared<ActivityPendingClosings>());
    EXPECT_EQ(ZOperaciones::contarACTVTPendientes(), 2);
    PendingClosings::install(nullptr);
}

TEST_F(ActivityControlTest, CommentStore) {
    apptest::LogCapture log;
    EXPECT_EQ(C::obtenerComentarioResultadoParaIDACTVT("A1"), "");
    C::guardarCObjetivoParaIDACTVT("A1", "obj");
    C::guardarCProximaParaIDACTVT("A2", "prox");
    C::guardarCResultadoParaIDACTVT("A1", "res");
    EXPECT_EQ(C::obtenerComentarioObjetivoParaIDACTVT("A1"), "obj");
    EXPECT_EQ(C::obtenerComentarioResultadoParaIDACTVT("A1"), "res");
    // A2 has an entry, made by its next-visit text, but no objective. An unset text reads as an
    // empty string, the same as for an id with no entry.
    EXPECT_EQ(C::obtenerComentarioObjetivoParaIDACTVT("A2"), "");
    EXPECT_EQ(C::obtenerComentarioProximaParaIDACTVT("A2"), "prox");
    // An unknown id is logged and nothing is removed, so both entries are still there for the next
    // step.
    C::eliminarComentariosParaIDACTVT("A9");
    EXPECT_TRUE(log.contains("el puntero es mayor al tamaño del array"));
    C::eliminarComentariosParaIDACTVT("A1");
    // Removal drops the whole entry of A1, its objective and its result together, and leaves that
    // of A2.
    EXPECT_FALSE(C::obtenerComentariosParaIDACTVT("A1"));
    EXPECT_TRUE(C::obtenerComentariosParaIDACTVT("A2"));
}

TEST_F(ActivityControlTest, ClosingAppliesTheStoredNextVisitOnce) {
    // Type ZS10 gets a duration and ZS20 gets none, which is what separates the first two cases.
    duration(50, "ZS10", "30");
    struct Case {
        const char* what;
        std::string type;
        // The start saved for the next visit before closing; without a value nothing is saved for
        // that case.
        std::optional<const char*> stored;
        const char* end;
    };
    const std::vector<Case> cases = {
        {"stored start, 30 minutes", "ZS10", "2026-03-20 10:00:00", "10:30:00"},
        {"no duration row: the end is the start", "ZS20", "2026-03-20 10:00:00", "10:00:00"},
        {"nothing stored: the detail's values stay", "ZS10", std::nullopt, "09:15:00"},
    };
    std::int64_t key = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = "C" + std::to_string(key);
        // The id is built before the key goes up, so the first visit is "C100" under surrogate key
        // 101.
        auto a = active(++key, id, "E0002", c.type);
        // An end time as the detail would have left it. A stored start overrides it: 10:00 plus 30
        // minutes gives 10:30, and with no duration row the end is 10:00 itself. With nothing
        // stored, 09:15 must survive the close.
        a->setNEXT_VISIT_TIME_FIN(mobile::Time::fromText("09:15:00"));
        if (c.stored) C::guardarFechaProximaVisita(id, at(*c.stored));
        C::cerrarActividad(a);
        auto back = A::findByPrimaryKey(id);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->STATUS(), "E0003");
        EXPECT_EQ(back->getLastOperation(), "CLOSE_ACTVT");
        EXPECT_TRUE(back->CLOUSURE_DATE());
        EXPECT_EQ(back->NEXT_VISIT_TIME_FIN(), mobile::Time::fromText(c.end));
        // A status set on the row alone would not reach the back end; a replay number other than
        // zero shows that the close was also queued.
        EXPECT_NE(back->replayPending(), 0) << "submitted";
        EXPECT_FALSE(C::obtenerFechaProximaVisitaActividad(id)) << "the start has served";
    }
}

TEST_F(ActivityControlTest, FollowUpVisit) {
    struct Case {
        std::string type;
        bool address;
    };
    // Both sources have an address, but the follow-up of type ZG01 takes it over and that of ZS10
    // leaves it empty.
    for (const auto& c : std::vector<Case>{{"ZS10", false}, {"ZG01", true}}) {
        SCOPED_TRACE(c.type);
        auto s = active(c.address ? 2 : 1, "S" + c.type, "E0003", c.type);
        auto n = C::crearActividadProximaVisita(s, at("2026-03-20 10:00:00"), "volver el martes", std::nullopt);
        ASSERT_TRUE(n);
        // Read back from the database, so the checks below hold for what was saved and not merely
        // for the returned object.
        auto back = A::findByPrimaryKey(n->ACTVT_ID());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->ACTVT_ID().size(), 10u);
        EXPECT_EQ(back->STATUS(), "E0002");
        EXPECT_EQ(back->ACTVT_TYPE(), c.type);
        EXPECT_EQ(back->BP_NUMBER(), "P1");
        // No duration row is delivered in this test, and the follow-up then lasts 40 minutes:
        // 10:00 to 10:40. Closing treats the same gap differently and lets the end equal the
        // start.
        EXPECT_EQ(back->TIME_FIN(), mobile::Time::fromText("10:40:00"));
        // The allowed range reaches 15 days to either side of the start: 20 March less 15 days is
        // 5 March, and plus 15 days is 4 April.
        EXPECT_EQ(back->DATE_MAX_INI(), mobile::Date::fromText("2026-03-05"));
        EXPECT_EQ(back->DATE_MAX_FIN(), mobile::Date::fromText("2026-04-04"));
        // The signed-in user is stored as "rep01"; the new activity and its responsible carry it
        // in upper case.
        EXPECT_EQ(back->CRUSR(), "REP01");
        EXPECT_EQ(back->getLastOperation(), "CREATE_ACTVT");
        EXPECT_EQ(back->STREET(), c.address ? "Calle Mayor 1" : "");
        const auto responsibles = SUP_MIRVOA_ACTVT_RESPONSIBLE::findByACTVT_ID(back->ACTVT_ID());
        ASSERT_EQ(responsibles.size(), 1u);
        EXPECT_EQ(responsibles.front()->ISMAIN(), "X");
        EXPECT_EQ(responsibles.front()->RESP_USERID(), "REP01");
        // The text handed over for the next visit becomes the new visit's ZP01 comment, as one
        // head line. It is read from the upsert operation's parameter, where it waits to be sent.
        const auto lines = M::findByActvtIdAndTxtId(back->ACTVT_ID(), "ZP01");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines.front()->IND(), "00");
        EXPECT_EQ(lines.front()->ACTVT_UPSERT_COMMENTIM_TEXT(), "volver el martes");
    }
    // Two follow-ups in the same second get different identifiers.
    auto s = active(3, "S3");
    auto first = C::crearActividadProximaVisita(s, at("2026-03-20 10:00:00"), "", std::nullopt);
    auto second = C::crearActividadProximaVisita(s, at("2026-03-20 10:00:00"), "", std::nullopt);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->ACTVT_ID(), second->ACTVT_ID());
}

TEST_F(ActivityControlTest, CommentOfAType) {
    auto a = active(1, "A1");
    comment(10, a, "ZP02", "01");
    comment(11, a, "ZP02", "02");
    // Lines without a head line: the head line is made, the others go.
    C::crearComentario(a, "ZP02", "nuevo");
    auto lines = M::findByActvtIdAndTxtId("A1", "ZP02");
    int heads = 0;
    for (const auto& l : lines) {
        if (l->IND() == "00") {
            ++heads;
            EXPECT_EQ(l->ACTVT_UPSERT_COMMENTIM_TEXT(), "nuevo");
        } else {
            // A line that has gone can still come back from the finder with its deletion pending,
            // so it is accepted here if it is marked as deleted.
            EXPECT_EQ(l->pendingChange(), u'D');
        }
    }
    EXPECT_EQ(heads, 1);
    // A kept head line is updated.
    comment(12, a, "ZP03", "00");
    C::crearComentario(a, "ZP03", "otra");
    // The head line came from the back end, so the text travels in the update operation's
    // parameter. The head line made above for ZP02 used the upsert operation instead.
    EXPECT_EQ(M::find(12)->ACTVT_UPDATE_COMMENTSIM_TEXT(), "otra");
}

TEST_F(ActivityControlTest, CheckAfterSynchronization) {
    apptest::LogCapture log;
    auto missing = std::string("GONE");
    auto cancelled = active(1, "X1", "E0009");
    auto busy = active(2, "B1");
    // A changed priority followed by PLAN_ACTVT leaves the activity itself with an operation
    // waiting, which holds back its close.
    busy->setPRIORITY(std::string("1"));
    busy->PLAN_ACTVT();  // a pending operation of its own
    auto held = active(3, "H1");
    auto heldLine = comment(30, held, "ZP01", "00");
    // A held line is not sent with the others until the check releases it; the flag has to be
    // saved, because the check reads the stored row.
    heldLine->setDisableSubmit(true);
    heldLine->updateCore();
    auto ready = active(4, "R1");
    auto pendingLine = comment(40, ready, "ZP01", "00");
    pendingLine->ACTVT_UPDATE_COMMENTS("texto");  // queued, not submitted: the activity has nothing in flight
    for (const auto& a : {cancelled, busy, held, ready}) C::insertarPendienteCierre(a);
    // GONE has no row, so it cannot be inserted as an activity and has to enter through the list
    // of ids.
    C::guardarListaActividadesPendientesCierre({"GONE", "X1", "B1", "H1", "R1"});

    C::comprobarCierres();
    EXPECT_TRUE(log.contains("La actividad no existe en el dispositivo o está anulada."));
    // R1 stays listed although this check closes it, because its close is still to be sent. The
    // missing and the cancelled activity leave the list.
    EXPECT_EQ(C::obtenerListaActividadesPendientesCierre(), (std::vector<std::string>{"B1", "H1", "R1"}));
    EXPECT_EQ(A::findByPrimaryKey("X1")->STATUS(), "E0009");
    EXPECT_EQ(A::findByPrimaryKey("B1")->STATUS(), "E0002") << "its own operation still waits";
    EXPECT_EQ(A::findByPrimaryKey("H1")->STATUS(), "E0002") << "a held line released waits for the next check";
    EXPECT_FALSE(M::find(30)->disableSubmit());
    EXPECT_EQ(A::findByPrimaryKey("R1")->STATUS(), "E0003") << "a pending line that is not held does not stop it";

    // No synchronization runs in between. H1 can close now because the first check released its
    // line, while B1 still has its own operation waiting.
    C::comprobarCierres();
    EXPECT_EQ(A::findByPrimaryKey("H1")->STATUS(), "E0003");
    EXPECT_EQ(A::findByPrimaryKey("B1")->STATUS(), "E0002");
}

// Both lists of activities being closed let go of the ones the server has closed: gone from the open
// activities, or finished with nothing left to send (no second close is queued for those).
TEST_F(ActivityControlTest, TheClosingListsDropWhatTheServerClosed) {
    // Finished, with nothing to send: this is how an activity looks once the server has confirmed
    // its close.
    auto confirmed = active(1, "F1", "E0003");
    auto closing = active(2, "C1", "E0003");
    closing->CLOSE_ACTVT();  // its close still waits to be sent
    auto open = active(3, "O1");
    open->setPRIORITY(std::string("1"));
    open->PLAN_ACTVT();  // re-planned, waiting for its replay
    // The same four ids go into the synchronization's own list in the settings and into the
    // service's list; one check has to prune both.
    const QStringList listed{"GONE", "F1", "C1", "O1"};
    set(ZSyncController::kClosePending, listed);
    C::guardarListaActividadesPendientesCierre({"GONE", "F1", "C1", "O1"});

    C::comprobarCierres();
    // GONE has no open row and F1 is finished with nothing waiting, so both go. C1 is finished
    // too, but its close is unsent, and O1 is still open, so they stay in their order.
    EXPECT_EQ(stored(ZSyncController::kClosePending).toStringList(), (QStringList{"C1", "O1"}));
    EXPECT_EQ(C::obtenerListaActividadesPendientesCierre(), (std::vector<std::string>{"C1", "O1"}));
    EXPECT_FALSE(A::findByPrimaryKey("F1")->isPending()) << "no second close of a confirmed one";
    EXPECT_EQ(A::findByPrimaryKey("O1")->STATUS(), "E0002");
}

}  // namespace FILE_LOCAL
}  // namespace
