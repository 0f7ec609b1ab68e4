// The deduplication request: the outcome of every kind of answer, and end to end against the stand-in
// (the request it receives, the notifications, and which points of sale leave the device).
#include "app/AppTestSupport.h"
#include "app/support/DeduplicacionOp.h"
#include "app/support/StandInWeb.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/entity/DeliveredRows.h"

#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_LDCTRL.h"
#include "SUP_MIRVOPDV_LDCTRL.h"
#include "support/EventLoopWait.h"

#include <QElapsedTimer>
#include <nlohmann/json.hpp>

#include <optional>

namespace {

const QString kServerError = DeduplicacionOp::kErrorServidor;
// Ends each success text, after the server's own message. It starts with a space, so an answer
// without a message gives "P1. " followed by another space and the line break.
const QString kExitoFin = QStringLiteral(" \nLos datos de cabecera del PdV maestro serán actualizados mañana");

// Builds a response as the session would hand it over, without any network.
ZURLSession::Response answer(int status, const QByteArray& body) {
    ZURLSession::Response r;
    r.statusCode = status;
    r.body = body;
    // Failing statuses carry an error pair too, so the cases can show that the status decides the
    // text: 500 gives "(ResultCode != 200)" and not " - Internal Server Error".
    if (status >= 400) {
        r.error = QNetworkReply::InternalServerError;
        r.errorString = QStringLiteral("Internal Server Error");
    }
    return r;
}

TEST(DeduplicacionAnswer, EveryKindOfAnswer) {
    // Answers are judged against these keys: P1 to P3 are known, while the P7 and P9 used below
    // are strangers.
    const QStringList sent{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")};
    // Has an error but no status, unlike the responses of `answer`. Its error string ends up in
    // the message, whereas a response with neither error nor status is reported as null.
    ZURLSession::Response refused;
    refused.error = QNetworkReply::ConnectionRefusedError;
    refused.errorString = QStringLiteral("Connection refused");
    // `message` is the whole text, not a part of it. Each case with `ok` false expects nothing to
    // delete.
    struct Case {
        const char* name;
        ZURLSession::Response response;
        bool ok;
        QString message;
        QStringList deleted;
    };
    // "S" and "OK" are successes and "E" is a refusal. An answer is taken whole or not at all:
    // with P2 and P9 in `pdvs`, P9 was not sent, so P2 is not deleted either. A missing master is
    // accepted, but one that is named must be among the keys sent and must not be in the list to
    // delete.
    const Case cases[] = {
        {"merge",
         answer(200, R"({"resultCode":"S","resultMessage":"Hecho.","maestro":"P1","pdvs":["P2","P3"]})"),
         true,
         QStringLiteral("La deduplicación se ha iniciado correctamente. El PdV designado como maestro es P1. Hecho.") + kExitoFin,
         {QStringLiteral("P2"), QStringLiteral("P3")}},
        {"success without keys or master",
         answer(200, R"({"resultCode":"OK"})"),
         true,
         QStringLiteral("La deduplicación se ha iniciado correctamente. El PdV designado como maestro es . ") + kExitoFin,
         {}},
        {"a key named twice is deleted once",
         answer(200, R"({"resultCode":"S","maestro":"P1","pdvs":["P2","P2"]})"),
         true,
         QStringLiteral("La deduplicación se ha iniciado correctamente. El PdV designado como maestro es P1. ") + kExitoFin,
         {QStringLiteral("P2")}},
        {"refused without message",
         answer(200, R"({"resultCode":"E"})"),
         false,
         QStringLiteral("No se ha realizado la deduplicación. "),
         {}},
        {"refused",
         answer(200, R"({"resultCode":"E","resultMessage":"Ya existe"})"),
         false,
         QStringLiteral("No se ha realizado la deduplicación. Ya existe"),
         {}},
        {"server error whatever the body",
         answer(500, R"({"resultCode":"S","maestro":"P1","pdvs":["P2"]})"),
         false,
         kServerError + QStringLiteral(" (ResultCode != 200)"),
         {}},
        {"refused credentials",
         answer(401, R"({"resultCode":"E"})"),
         false,
         kServerError + QStringLiteral(" (ResultCode != 200)"),
         {}},
        {"empty", answer(200, ""), false, kServerError + QStringLiteral(" (Respuesta nula)"), {}},
        {"not json", answer(200, "<html>Error</html>"), false, kServerError + QStringLiteral(" (Respuesta nula)"), {}},
        {"json but not an object", answer(200, R"(["P2"])"), false, kServerError + QStringLiteral(" (Respuesta nula)"), {}},
        {"no result code",
         answer(200, R"({"maestro":"P1","pdvs":["P2"]})"),
         false,
         kServerError + QStringLiteral(" (No se encuentra el código del resultado)"),
         {}},
        {"empty result code",
         answer(200, R"({"resultCode":""})"),
         false,
         kServerError + QStringLiteral(" (No se encuentra el código del resultado)"),
         {}},
        {"a key outside the request",
         answer(200, R"({"resultCode":"S","maestro":"P1","pdvs":["P2","P9"]})"),
         false,
         kServerError + QStringLiteral(" (Respuesta no válida)"),
         {}},
        {"the master merged away",
         answer(200, R"({"resultCode":"S","maestro":"P1","pdvs":["P1","P2"]})"),
         false,
         kServerError + QStringLiteral(" (Respuesta no válida)"),
         {}},
        {"a master outside the request",
         answer(200, R"({"resultCode":"S","maestro":"P7","pdvs":["P2"]})"),
         false,
         kServerError + QStringLiteral(" (Respuesta no válida)"),
         {}},
        {"keys that are not texts",
         answer(200, R"({"resultCode":"S","maestro":"P1","pdvs":[2]})"),
         false,
         kServerError + QStringLiteral(" (Respuesta no válida)"),
         {}},
        {"keys that are not a list",
         answer(200, R"({"resultCode":"S","maestro":"P1","pdvs":"P2"})"),
         false,
         kServerError + QStringLiteral(" (Respuesta no válida)"),
         {}},
        {"no answer, an error", refused, false, kServerError + QStringLiteral(" - Connection refused"), {}},
        {"no answer, no error", ZURLSession::Response{}, false, kServerError + QStringLiteral(" (Respuesta nula)"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called with no database open and no request running: the result depends only on the
        // response and the keys sent.
        const auto r = DeduplicacionOp::interpretarRespuesta(c.response, sent);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.mensaje, c.message);
        // The comparison covers order as well, so the keys must come out in the order in which the
        // answer first names them.
        EXPECT_EQ(r.borrar, c.deleted);
    }
}

// Settings of a directory user on the stand-in, a MIRVO database as the process default (the deletions run
// on queues of their own), and the two notifications captured.
class DeduplicacionEndToEnd : public apptest::SettingsTest {
protected:
    void SetUp() override {
        apptest::SettingsTest::SetUp();
        set(QStringLiteral("supservername"), server.serverName());
        set(QStringLiteral("ldap_user"), QString::fromStdString(webtest::kUser));
        set(QStringLiteral("ldap_pass"), QString::fromStdString(webtest::kPassword));
        // The database lies in a temporary folder of this fixture, so each test starts with empty
        // tables.
        db = SUP_MIRVOMIRVODB::newInstance(dbDir.path());
        db->createDatabase();
        SUP_MIRVOMIRVODB::setInstance(db);
        {
            // The row is written with plain SQL on the writer connection, so the database lock is
            // held for it.
            std::lock_guard lock(db->dblock());
            // The key range starts at 1000, above the surrogate keys 1 to 13 that the tests assign
            // to delivered rows themselves.
            db->writer().exec(
                "INSERT INTO mirvo_1_0_keygenerator (first_id,last_id,next_id,remote_id,batch_id) VALUES "
                "(1000,999999,1000,'device',1)");
        }
        // Both names are observed, so a request that reports under the wrong name, or under both,
        // is noticed.
        auto& center = foundation::NotificationCenter::defaultCenter();
        for (const QString& name : {DeduplicacionOp::kNotificacionOk, DeduplicacionOp::kNotificacionError})
            tokens.push_back(center.addObserver(name, nullptr, nullptr, [this](const foundation::Notification& n) {
                // `received` has no lock. That works because notifications arrive on the main
                // thread, which is also where `deduplicate` reads it.
                EXPECT_TRUE(foundation::isMainThread());
                received.push_back({n.name, n.userInfo.value(DeduplicacionOp::kClaveTexto).toString()});
            }));
        // Empties the server's request log, so a test can count its own requests from zero.
        server.web->clearReceived();
    }
    void TearDown() override {
        // Deletions run on other queues and use the default database, so they must have ended
        // before it is taken away.
        EXPECT_TRUE(DeduplicacionOp::esperarBorrados(std::chrono::seconds(20)));
        // Ends the observation before the rest is torn down, as the callbacks write into this
        // fixture.
        tokens.clear();
        SUP_MIRVOMIRVODB::resetInstance();
        db.reset();
        apptest::SettingsTest::TearDown();
    }

    // Stores a head as a row that came from the server, not as a change of the device, so it does
    // not count as pending. The caller picks a surrogate key not yet used in that table.
    void deliverHead(std::int64_t key, const std::string& pdv) {
        auto h = SUP_MIRVOPDV_HEAD::getInstance();
        h->setSurrogateKey(key);
        h->setPDV_KEY(pdv);
        h->setNAME(std::string("Bar ") + pdv);
        h->setSTREET("Calle Mayor 1");
        mobile::DeliveredRows rows(db, SUP_MIRVOPDV_HEAD::metaData());
        rows.upsert(*h);
        rows.commit();
    }
    // Serves both load control entities, which share these setters but have tables of their own.
    template <class T>
    void deliverLoadControl(std::int64_t key, const std::string& pdv, const std::string& user) {
        auto row = T::getInstance();
        row->setSurrogateKey(key);
        row->setPDV_NUMBER(pdv);
        row->setUSERID(user);
        mobile::DeliveredRows rows(db, T::metaData());
        rows.upsert(*row);
        rows.commit();
    }
    // Counts the stored rows directly instead of asking the entity's finders, so that pending
    // copies and original states left behind are seen too. The table and column names become part
    // of the statement, so they must be plain names given by the test; only the key is bound.
    // Parameters count from 1 and result columns from 0.
    std::int64_t rowsOf(const std::string& table, const std::string& pdvColumn, const std::string& pdv) {
        auto s = db->reader().prepare("SELECT COUNT(*) FROM \"" + table + "\" WHERE \"" + pdvColumn + "\" = ?");
        s.bindText(1, pdv);
        s.step();
        return s.int64(0);
    }

    // Runs a request for `keys` and waits for its one notification.
    std::pair<QString, QString> deduplicate(const QStringList& keys) {
        // Drops what an earlier request in the same test left, otherwise the wait below would end
        // at once with the old notification.
        received.clear();
        // The operation lives on the stack and so lasts until this function returns, after the
        // notification and the deletions.
        DeduplicacionOp op;
        op.setListaCodigosPdV(keys);
        op.start();
        // The main thread has to keep processing events, because the notification is delivered
        // there. After 20 seconds the loop gives up and the size check fails.
        QElapsedTimer timer;
        timer.start();
        while (received.empty() && timer.elapsed() < 20000) testsupport::processEventsOrWait();
        // Waits for the deletions as well, so that the caller can read the final state of the
        // rows.
        EXPECT_TRUE(DeduplicacionOp::esperarBorrados(std::chrono::seconds(20)));
        // A few more rounds give a surplus notification the chance to arrive before the count.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(received.size(), 1u) << "exactly one notification per request";
        // After a timeout an empty pair is returned, since `front` on an empty vector is
        // undefined; the caller's comparisons then fail by themselves.
        return received.empty() ? std::pair<QString, QString>{} : received.front();
    }

    webtest::StandInWeb server;
    testsupport::TempDir dbDir;
    // The process default shares ownership of this database, so TearDown resets the default first
    // and then this pointer.
    std::shared_ptr<mobile::Database> db;
    std::vector<foundation::ObserverToken> tokens;
    // Pairs of notification name and text, in order of arrival.
    std::vector<std::pair<QString, QString>> received;
};

TEST_F(DeduplicacionEndToEnd, MergedPointsOfSaleLeaveTheDeviceAndTheirLoadControlsAreDropped) {
    deliverHead(1, "P1");
    deliverHead(2, "P2");
    deliverHead(3, "P3");
    // Rows 11 and 13 share a table and differ in user; row 12 is in the other load control table.
    deliverLoadControl<SUP_MIRVOPDV_LDCTRL>(11, "P2", "USR1");
    deliverLoadControl<SUP_MIRVOPDV_HEAD_LDCTRL>(12, "P2", "USR1");
    deliverLoadControl<SUP_MIRVOPDV_LDCTRL>(13, "P2", "OTRO");  // another user's row stays
    // The head of P2 carries a change of its own: the merge takes it away all the same.
    {
        // The finder and the change need the database in scope. The block ends that scope before
        // the request starts.
        mobile::DatabaseScope scope(db);
        auto p2 = SUP_MIRVOPDV_HEAD::findByPrimaryKey("P2");
        ASSERT_TRUE(p2);
        p2->setFRENTE_COD(std::string("RF"));
        // Turns the edit into a pending operation, so P2 now has a pending row and a saved
        // original state beside the delivered one. The counts below check that all of them go.
        p2->PDV_HEAD_CHANGE_FRENTE();
    }
    server.web->scriptDeduplication({backend::WebEndpoints::DedupAnswer::Merge, "Solicitud registrada.", {}});
    // The merge needs the user to lead the team of all three points of sale, otherwise the server
    // refuses it.
    testsupport::grantTeamLeader(*server.backend, "USR1", {"P1", "P2", "P3"});

    // The first key, P1, comes back as master, which makes P2 and P3 the ones to remove.
    const auto [name, text] = deduplicate({QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")});
    EXPECT_EQ(name, DeduplicacionOp::kNotificacionOk);
    EXPECT_EQ(text, QStringLiteral("La deduplicación se ha iniciado correctamente. El PdV designado como maestro es P1. "
                                   "Solicitud registrada.") +
                        kExitoFin);

    // What the back end received: the keys in order, compact JSON, over TLS, as the directory user.
    ASSERT_EQ(server.web->deduplicationBodies().size(), 1u);
    EXPECT_EQ(server.web->deduplicationBodies().front(), R"({"pdvs":["P1","P2","P3"]})");
    const auto got = server.web->received();
    // One request in all, so nothing was sent twice.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].user, "USR1");
    EXPECT_TRUE(got[0].tls);

    mobile::DatabaseScope scope(db);
    EXPECT_TRUE(SUP_MIRVOPDV_HEAD::findByPrimaryKey("P1"));
    for (const char* gone : {"P2", "P3"}) {
        EXPECT_FALSE(SUP_MIRVOPDV_HEAD::findByPrimaryKey(gone)) << gone;
        // The finder alone would not reveal leftovers, so the stored rows are counted in both
        // tables.
        EXPECT_EQ(rowsOf("mirvo_1_0_pdv_head", "a", gone), 0) << gone << ": delivered and pending rows";
        EXPECT_EQ(rowsOf("mirvo_1_0_pdv_head_os", "a", gone), 0) << gone << ": original state";
    }
    // P2's own load controls are dropped, submitted; nothing is queued for P3, which had none.
    auto ldctrl = SUP_MIRVOPDV_LDCTRL::getPendingObjects();
    // A single row proves two things: the other user's control for P2 was left alone, and P3
    // produced none.
    ASSERT_EQ(ldctrl.size(), 1u);
    EXPECT_EQ(ldctrl[0]->PDV_NUMBER(), "P2");
    EXPECT_EQ(ldctrl[0]->USERID(), "USR1");
    // Unlike the heads, which are simply gone, a load control stays as a submitted deletion
    // waiting to go up with the next synchronization.
    EXPECT_EQ(ldctrl[0]->pendingChange(), u'D');
    EXPECT_TRUE(ldctrl[0]->isSubmitted());
    auto headLdctrl = SUP_MIRVOPDV_HEAD_LDCTRL::getPendingObjects();
    ASSERT_EQ(headLdctrl.size(), 1u);
    EXPECT_EQ(headLdctrl[0]->pendingChange(), u'D');
    EXPECT_TRUE(headLdctrl[0]->isSubmitted());
    EXPECT_TRUE(SUP_MIRVOPDV_HEAD::getPendingObjects().empty()) << "no back-end operation for the removed heads";
}

TEST_F(DeduplicacionEndToEnd, FailedAnswersDeleteNothing) {
    deliverHead(1, "P1");
    deliverHead(2, "P2");
    // P9 is on the device but in no request. If the answer naming it were accepted, a real row
    // would be lost, and the check at the end would show it.
    deliverHead(9, "P9");
    deliverLoadControl<SUP_MIRVOPDV_LDCTRL>(11, "P2", "USR1");
    using A = backend::WebEndpoints::DedupAnswer;
    struct Case {
        const char* name;
        backend::WebEndpoints::DedupScript script;
        QString message;
    };
    // The texts match those of the table test above, this time after the answer has travelled
    // through the server and the request. `Raw` sends the given body as it stands.
    const Case cases[] = {
        {"refused", {A::Refuse, "Ya deduplicado", {}}, QStringLiteral("No se ha realizado la deduplicación. Ya deduplicado")},
        {"server error", {A::ServerError, {}, {}}, kServerError + QStringLiteral(" (ResultCode != 200)")},
        {"empty", {A::Empty, {}, {}}, kServerError + QStringLiteral(" (Respuesta nula)")},
        {"not json", {A::NotJson, {}, {}}, kServerError + QStringLiteral(" (Respuesta nula)")},
        {"a key outside the request",
         {A::Raw, {}, R"({"resultCode":"S","maestro":"P1","pdvs":["P2","P9"]})"},
         kServerError + QStringLiteral(" (Respuesta no válida)")},
    };
    // All cases run on the same rows, which are checked once after the loop: a deletion by any one
    // of them would still be visible there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.web->scriptDeduplication(c.script);
        const auto [name, text] = deduplicate({QStringLiteral("P1"), QStringLiteral("P2")});
        EXPECT_EQ(name, DeduplicacionOp::kNotificacionError);
        EXPECT_EQ(text, c.message);
    }
    mobile::DatabaseScope scope(db);
    for (const char* kept : {"P1", "P2", "P9"}) EXPECT_TRUE(SUP_MIRVOPDV_HEAD::findByPrimaryKey(kept)) << kept;
    // P2 has a load control, so this also shows that no failed answer queued its removal.
    EXPECT_TRUE(SUP_MIRVOPDV_LDCTRL::getPendingObjects().empty());
}

TEST_F(DeduplicacionEndToEnd, RefusedCredentialsAndNoServerReportFailures) {
    // P2 is the key a merge under P1 would remove, so it is the one to watch.
    deliverHead(2, "P2");
    set(QStringLiteral("ldap_pass"), QStringLiteral("otra"));
    auto refused = deduplicate({QStringLiteral("P1"), QStringLiteral("P2")});
    EXPECT_EQ(refused.first, DeduplicacionOp::kNotificacionError);
    EXPECT_EQ(refused.second, kServerError + QStringLiteral(" (ResultCode != 200)"));
    // The wrong password is turned down before the server takes in the request's body.
    EXPECT_TRUE(server.web->deduplicationBodies().empty());

    set(QStringLiteral("supservername"), QStringLiteral("no es un servidor"));
    set(QStringLiteral("ldap_pass"), QString::fromStdString(webtest::kPassword));
    // The password is right again, so only the server name is at fault. It gives no usable
    // address, and the failure has the text for a request that could not be made, not the server
    // error.
    auto nowhere = deduplicate({QStringLiteral("P1"), QStringLiteral("P2")});
    EXPECT_EQ(nowhere.first, DeduplicacionOp::kNotificacionError);
    EXPECT_EQ(nowhere.second, DeduplicacionOp::kErrorPeticion);
    mobile::DatabaseScope scope(db);
    EXPECT_TRUE(SUP_MIRVOPDV_HEAD::findByPrimaryKey("P2"));
}

// The back end refuses a merge when the user is not team leader of every point of sale: nothing leaves the device.
TEST_F(DeduplicacionEndToEnd, AMergeByAUserWhoIsNotTeamLeaderOfEveryKeyIsRefused) {
    deliverHead(1, "P1");
    deliverHead(2, "P2");
    // A merge is scripted, yet the server checks the user's role first, so the scripted message
    // must not appear.
    server.web->scriptDeduplication({backend::WebEndpoints::DedupAnswer::Merge, "Solicitud registrada.", {}});
    // The role is granted for P1 only; lacking it for P2 is enough to refuse the whole merge.
    testsupport::grantTeamLeader(*server.backend, "USR1", {"P1"});
    const auto [name, text] = deduplicate({QStringLiteral("P1"), QStringLiteral("P2")});
    EXPECT_EQ(name, DeduplicacionOp::kNotificacionError);
    // The refusal arrives as an ordinary answer: the usual opening for a refusal, followed by the
    // server's own reason.
    EXPECT_EQ(text, QStringLiteral("No se ha realizado la deduplicación. No es jefe de equipo de todos los puntos de venta"));
    mobile::DatabaseScope scope(db);
    for (const char* kept : {"P1", "P2"}) EXPECT_TRUE(SUP_MIRVOPDV_HEAD::findByPrimaryKey(kept)) << kept;
}

}  // namespace
