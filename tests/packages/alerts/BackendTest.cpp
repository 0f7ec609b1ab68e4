// The back end's side of the alerts and notices, in process, with the layouts and handlers the stand-in
// serves. The uploads are the records a device database writes when its objects are changed and submitted,
// so the device's JSON and the handlers are tested together: each change that is replayed and each one the
// back end refuses (results outside the type's list or twice, a close without a result, an alert the user may
// only look at, a closed alert, other users' alerts and notices, lines of another alert, managers, bad notice
// statuses and decisions, loads of notices addressed to others); and the demo data, the same for the same seed.
#include "support/DeviceSync.h"
#include "support/PackageDb.h"
#include "support/TestBackend.h"

#include "SUP_MIRVOALERT_ACTIVE.h"
#include "SUP_MIRVOA_ALERT_COMMENTS.h"
#include "SUP_MIRVOA_ALERT_RESPONSIBLE.h"
#include "SUP_MIRVOA_ALERT_RESULTS.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVONOTIFICATION.h"
#include "SUP_MIRVONOTIF_LDCTRL.h"
#include "SUP_MIRVOOperationReplay.h"
#include "StandIn.h"
#include "app/config/Configurations.h"
#include "backend/DownloadStream.h"
#include "backend/handlers/alerts/AlertDemoData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {
namespace FILE_LOCAL {

using nlohmann::json;
namespace wire = mobile::wire;

// Puts a back end and a device database side by side in one process and passes changes from the
// second to the first. The constructor builds the server, connects rep01's device and loads the
// rows. A test then takes an object from alert() or notice(), changes it and calls
// submitPending(), after which replay() sends the queued records and returns the server's results;
// stored() and text() read what the server kept. The alerts on both sides come from kAlerts, so
// they agree on type, category and status at the start. The demo data test builds its own servers
// and uses none of this state.
class AlertsBackendTest : public ::testing::Test {
protected:
    // The packages are registered first, since the connection, the rows and the memberships name
    // MIRVO, and the users are added before rep01 connects with its password and code. kAlerts is
    // declared further down, but its initialiser has run before this body, so loadRows() can use
    // it.
    AlertsBackendTest() {
        server = std::make_unique<backend::Backend>(testsupport::testBackendConfig(tmp.path() / "server"));
        seeder::registerPackages(*server);
        seeder::registerHandlers(*server);
        server->addUser("rep01", "pw-01", "code-01");
        server->addUser("rep02", "pw-02", "code-02");
        caller = testsupport::connectDevice(*server, "rep01", "pw-01", "code-01", "MIRVO");
        loadRows();
        auto o = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(tmp.path() / "device");
        db = std::move(o.db);
        scope = std::move(o.scope);
    }

    void loadRows() {
        auto up = [&](const char* entity, std::vector<json> rows) { server->upsertRows("MIRVO", entity, rows); };
        // The two flags are crossed: ZT10/Z01 has 02 for GC and 01 for GA, ZT20/Z11 the reverse.
        // Alert 4001000002 is ZT20/Z11, so the GC flag refuses it and the GA flag allows it;
        // reading the wrong column would swap the outcomes.
        up("CRMDORD_AUTH_CUST", {{{"CRMD_PROC_TYPE", "ZT10"}, {"CATEGORY", "Z01"}, {"GC_AUTH", "02"}, {"GA_AUTH", "01"}},
                                 {{"CRMD_PROC_TYPE", "ZT20"}, {"CATEGORY", "Z11"}, {"GC_AUTH", "01"}, {"GA_AUTH", "02"}}});
        // P001 is on a list, but on the one of ZT22. A ZT10 alert that reports it is therefore
        // refused because of its type, not because the code is unknown.
        up("ALERT_RESULT_CUST", {{{"ALERT_TYPE", "ZT10"},
                                  {"RESULT_CODE", "R001"},
                                  {"CODEGRUPPE", "ZALR0001"},
                                  {"RESULT_DESC", "Visita"},
                                  {"GRUPPE_DESC", "Comercial"}},
                                 {{"ALERT_TYPE", "ZT22"},
                                  {"RESULT_CODE", "P001"},
                                  {"CODEGRUPPE", "ZPLAN001"},
                                  {"RESULT_DESC", "Renovar"},
                                  {"GRUPPE_DESC", "Plan"}}});
        std::vector<json> alerts;
        for (const auto& [id, type, cat, status] : kAlerts)
            alerts.push_back({{"ALERT_ID", id},
                              {"ALERT_TYPE", type},
                              {"ALERT_CAT", cat},
                              {"STATUS", status},
                              {"PRIORITY", "1"},
                              {"NUM_OPER_EXT", ""}});
        up("ALERT_ACTIVE", alerts);
        up("A_ALERT_COMMENTS", {{{"ALERT_ID", "4001000001"}, {"TEXTID", "A001"}, {"IND", "00"}, {"TEXT", "Antiguo"}},
                                {{"ALERT_ID", "4001000001"}, {"TEXTID", "A001"}, {"IND", "01"}, {"TEXT", " comentario"}}});
        up("A_ALERT_RESPONSIBLE", {{{"ALERT_ID", "4001000001"}, {"RESP_USERID", "GC0001"}, {"ISMAIN", "X"}}});
        up("NOTIFICATION", {{{"NOTIF_ID", "5001000001"},
                             {"NOTIF_TYPE", "ZN01"},
                             {"NOTIF_CAT", "ZA1"},
                             {"NOTIF_DESC", "Aviso"},
                             {"STATUS", "E0001"}},
                            {{"NOTIF_ID", "5001000002"},
                             {"NOTIF_TYPE", "ZN01"},
                             {"NOTIF_CAT", "ZA3"},
                             {"NOTIF_DESC", "Aprobar"},
                             {"STATUS", "E0001"}},
                            {{"NOTIF_ID", "5002000001"},
                             {"NOTIF_TYPE", "ZN01"},
                             {"NOTIF_CAT", "ZA1"},
                             {"NOTIF_DESC", "Ajeno"},
                             {"STATUS", "E0001"}},
                            {{"NOTIF_ID", "5009000001"},
                             {"NOTIF_TYPE", "ZN01"},
                             {"NOTIF_CAT", "ZA1"},
                             {"NOTIF_DESC", "Nuevo"},
                             {"STATUS", "E0001"}}});
        // 5009000001 gets this row for REP01 and no membership below, so accepting a load of it
        // rests on the pre-load list.
        up("NOTIF_PRLDCTRL", {{{"NOTIF_ID", "5009000001"}, {"USERID", "REP01"}}});
        // The owner follows from the first four digits of the number: 4001000003 goes to REP01 and
        // 4002000001 to REP02. An entry added to kAlerts with another prefix would also go to
        // REP02.
        for (const auto& [id, type, cat, status] : kAlerts)
            server->addMembership(id.substr(0, 4) == "4001" ? "REP01" : "REP02", "MIRVO", "ALERT_ACTIVE", {{"ALERT_ID", id}});
        server->addMembership("REP01", "MIRVO", "NOTIFICATION", {{"NOTIF_ID", "5001000001"}});
        server->addMembership("REP01", "MIRVO", "NOTIFICATION", {{"NOTIF_ID", "5001000002"}});
        server->addMembership("REP02", "MIRVO", "NOTIFICATION", {{"NOTIF_ID", "5002000001"}});
    }

    // The device's copy of an alert or a notice (and the alert's comment lines) as a download leaves it.
    std::shared_ptr<SUP_MIRVOALERT_ACTIVE> alert(const std::string& id) {
        // An alert delivered earlier in the test is returned as the device now holds it, local
        // changes included, and is not delivered a second time under a new key.
        if (auto found = SUP_MIRVOALERT_ACTIVE::findByAlertId(id)) return found;
        for (const auto& [alertId, type, cat, status] : kAlerts) {
            if (alertId != id) continue;
            // The key is fixed before the comment lines draw theirs from the same counter. If
            // 4001000001 is the first row delivered, it gets 100, its lines get 101 and 102, and
            // both lines carry 100 as their foreign key.
            const std::int64_t key = next++;
            auto a = testsupport::deliverRow<SUP_MIRVOALERT_ACTIVE>(db, key, [&](SUP_MIRVOALERT_ACTIVE& x) {
                x.setALERT_ID(id);
                x.setALERT_TYPE(type);
                x.setALERT_CAT(cat);
                x.setSTATUS(status);
            });
            if (id == "4001000001")
                for (const char* ind : {"00", "01"})
                    testsupport::deliverRow<SUP_MIRVOA_ALERT_COMMENTS>(db, next++, [&](SUP_MIRVOA_ALERT_COMMENTS& c) {
                        c.setALERT_ID(id);
                        c.setTEXTID("A001");
                        c.setIND(ind);
                        c.setALERTACTIVE1FK(key);
                    });
            return a;
        }
        // The tests use the result without checking it, so an id passed in must be listed in
        // kAlerts.
        return nullptr;
    }
    std::shared_ptr<SUP_MIRVONOTIFICATION> notice(const std::string& id, const std::string& category = "ZA1") {
        // The category counts only on the first request for an id. A later call gets the row
        // already on the device, with the category it was delivered with.
        if (auto found = SUP_MIRVONOTIFICATION::findByNotifId(id)) return found;
        return testsupport::deliverRow<SUP_MIRVONOTIFICATION>(db, next++, [&](SUP_MIRVONOTIFICATION& n) {
            n.setNOTIF_ID(id);
            n.setNOTIF_TYPE("ZN01");
            n.setNOTIF_CAT(category);
            n.setSTATUS("E0001");
        });
    }

    // The replay records the device database holds; the queue is emptied.
    std::vector<wire::ReplayRecord> uploads() { return testsupport::takeUploads<SUP_MIRVOOperationReplay>(*db); }

    // Uploads what the device queued; the replay results.
    std::vector<wire::ReplayRecord> replay() {
        // One synchronization request carries the queued records, and the results are read from
        // the header of the answer. Nothing here writes them to the device database, so a refused
        // change is not undone there.
        wire::SyncRequest r;
        r.package = "MIRVO";
        r.groups = {"SyncGrpAlertActive"};
        r.replay = uploads();
        auto stream = server->synchronize(caller, r);
        const auto header = testsupport::readSync(*stream);
        return header.replay;
    }

    json stored(const char* entity, const json& key) const { return server->findRow("MIRVO", entity, key).value_or(json()); }
    // A missing row (the null that stored() returns), a missing column and a value that is not a
    // string all give an empty string. A comparison with a filled value then fails as an ordinary
    // expectation instead of throwing.
    static std::string text(const json& row, const char* column) {
        return row.contains(column) && row.at(column).is_string() ? row.at(column).get<std::string>() : std::string();
    }

    // id, type, category, status: REP01's open one, the one REP01 may only look at, REP01's closed one, one
    // without results, REP02's.
    const std::vector<std::tuple<std::string, std::string, std::string, std::string>> kAlerts = {
        {"4001000001", "ZT10", "Z01", "E0001"},
        {"4001000002", "ZT20", "Z11", "E0001"},
        {"4001000003", "ZT10", "Z01", "E0003"},
        {"4001000004", "ZT10", "Z01", "E0001"},
        {"4002000001", "ZT10", "Z01", "E0001"}};

    // Members are destroyed in reverse order, so the folder goes last, after the server and the
    // device database that were opened inside it, and the scope goes before the database it
    // belongs to.
    testsupport::TempDir tmp;
    std::unique_ptr<backend::Backend> server;
    backend::Caller caller;
    std::shared_ptr<mobile::Database> db;
    std::unique_ptr<mobile::DatabaseScope> scope;
    std::int64_t next = 100;
};

// The cases share one server and one device and run in the order of the table, so later ones build
// on earlier ones. R001 must be stored before it can be refused as a repeat and before 4001000001
// can be closed, and 4001000004 must survive its refused close to take a commitment date
// afterwards.
TEST_F(AlertsBackendTest, EachChangeIsReplayedOrRefusedWithItsReason) {
    // The operation is called on the result, but it is the alert that is submitted: the child row
    // travels in its parent's upload, which the loop below expects to be a single record.
    auto addResult = [&](const std::string& id, const char* code, const char* group) {
        auto a = alert(id);
        auto r = SUP_MIRVOA_ALERT_RESULTS::getInstance();
        r->setRESULT_CODE(code);
        r->setCODEGRUPPE(group);
        r->setALERTACTIVE1(a);
        r->ALERT_ADD_RESULT();
        a->submitPending();
    };
    // No result is added here. The same steps are thus refused for 4001000004, which has none, and
    // accepted for 4001000001 once R001 is stored.
    auto close = [&](const std::string& id) {
        auto a = alert(id);
        a->setSTATUS(std::string("E0003"));
        a->setCLOUSURE_DATE(mobile::Date(2026, 12, 17));
        a->setCLOUSURE_TIME(mobile::Time(9, 15, 0));
        a->ALERT_CLOSE();
        a->submitPending();
    };
    // The date is saved and the operation called before the one submitPending(), and the two must
    // reach the server as one record. The cases on access and on closed alerts use this change
    // too, so that the alert alone decides the outcome.
    auto commitment = [&](const std::string& id) {
        auto a = alert(id);
        a->setCOMPRO_DATE(mobile::Date(2027, 1, 10));
        a->save();
        a->ALERT_UPDATE_FCOMP();
        a->submitPending();
    };
    // A decision of nullopt stands for merely reading the notice. Decision A is accepted on
    // 5001000002, delivered as ZA3, and refused on 5001000001, delivered as ZA1.
    auto readNotice = [&](const std::string& id, const std::string& category, const char* status,
                          std::optional<std::string> decision) {
        auto n = notice(id, category);
        n->setSTATUS(status);
        n->setDECISION(decision);
        n->NOTIF_UPDATE_STATUS();
        n->submitPending();
    };
    // With code 0 the message is ignored; with another code an empty message leaves the text
    // unchecked, as in the cases of another user's alert and notice. check may be null, and it
    // also runs after a refusal, to show that the stored row did not change.
    struct Case {
        const char* what;
        std::function<void()> change;
        int code;  // 0: replayed
        std::string message;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"a result of another type's list", [&] { addResult("4001000001", "P001", "ZPLAN001"); }, 400,
         "El resultado P001 no es válido para el tipo de alerta ZT10.", nullptr},
        {"a result of the list", [&] { addResult("4001000001", "R001", "ZALR0001"); }, 0, "",
         [&] {
             // addResult() sets no COUNTER, yet the stored row must have 0001. The P001 refused
             // just before has not used up a number.
             EXPECT_EQ(text(stored("A_ALERT_RESULTS", {{"ALERT_ID", "4001000001"}, {"RESULT_CODE", "R001"}}), "COUNTER"), "0001");
         }},
        {"the same result again", [&] { addResult("4001000001", "R001", "ZALR0001"); }, 409,
         "El resultado R001 ya está informado en la alerta 4001000001.", nullptr},
        {"a close without a result", [&] { close("4001000004"); }, 409,
         "Es necesario informar un resultado para poder cerrar la alerta 4001000004.",
         [&] {
             // The device sent E0003; the refusal must leave the server's row at E0001.
             EXPECT_EQ(text(stored("ALERT_ACTIVE", {{"ALERT_ID", "4001000004"}}), "STATUS"), "E0001");
         }},
        {"a close with a result", [&] { close("4001000001"); }, 0, "",
         [&] {
             const auto row = stored("ALERT_ACTIVE", {{"ALERT_ID", "4001000001"}});
             EXPECT_EQ(text(row, "STATUS"), "E0003");
             // Dates and times are stored as text with leading zeros: Time(9, 15, 0) becomes
             // 09:15:00.
             EXPECT_EQ(text(row, "CLOUSURE_DATE"), "2026-12-17");
             EXPECT_EQ(text(row, "CLOUSURE_TIME"), "09:15:00");
         }},
        {"an alert the user may only look at", [&] { commitment("4001000002"); }, 403,
         "No tiene autorización para modificar la alerta 4001000002.",
         [&] {
             // at() throws when the row or the column is missing, so this asks for a stored row
             // whose COMPRO_DATE is present and null. text() would give an empty string for all of
             // these.
             EXPECT_TRUE(stored("ALERT_ACTIVE", {{"ALERT_ID", "4001000002"}}).at("COMPRO_DATE").is_null());
         }},
        {"a closed alert", [&] { commitment("4001000003"); }, 409, "La alerta 4001000003 ya está cerrada.", nullptr},
        {"a commitment date", [&] { commitment("4001000004"); }, 0, "",
         [&] {
             EXPECT_EQ(text(stored("ALERT_ACTIVE", {{"ALERT_ID", "4001000004"}}), "COMPRO_DATE"), "2027-01-10");
         }},
        {"another user's alert", [&] { commitment("4002000001"); }, 403, "", nullptr},
        {"a line that names another alert",
         [&] {
             // The line hangs under 4001000004, which rep01 may change, but its own ALERT_ID names
             // REP02's alert. The refusal shows that a line's id is compared with the alert it
             // came with, so access to the parent is not enough.
             auto a = alert("4001000004");
             auto line = SUP_MIRVOA_ALERT_COMMENTS::getInstance();
             line->setALERTACTIVE1(a);
             line->setALERT_ID("4002000001");
             line->setTEXTID("A001");
             line->ALERT_UPSERT_COMMENTS("ajeno");
             a->submitPending();
         },
         403, "Una línea de A_ALERT_COMMENTS no pertenece a 4001000004.", nullptr},
        {"a manager changed",
         [&] {
             // The row is added with a plain create() and no alert operation, and still goes up
             // with the alert. The refusal must therefore cover child rows as well as named
             // operations.
             auto a = alert("4001000004");
             auto m = SUP_MIRVOA_ALERT_RESPONSIBLE::getInstance();
             m->setALERTACTIVE1(a);
             m->setRESP_USERID("GC0009");
             m->create();
             a->submitPending();
         },
         403, "Los responsables de la alerta 4001000004 no se modifican desde el dispositivo.", nullptr},
        {"a status other than read", [&] { readNotice("5001000001", "ZA1", "E0010", std::nullopt); }, 400,
         "Estado no válido para el aviso 5001000001: \"E0010\".", nullptr},
        {"a decision on a notice that asks for none", [&] { readNotice("5001000001", "ZA1", "E0003", "A"); }, 400,
         "El aviso 5001000001 no admite una decisión.", nullptr},
        {"a decision other than accept or reject", [&] { readNotice("5001000002", "ZA3", "E0003", "X"); }, 400,
         "Decisión no válida para el aviso 5001000002: \"X\".", nullptr},
        {"a decision", [&] { readNotice("5001000002", "ZA3", "E0003", "A"); }, 0, "",
         [&] {
             // This is the notice whose decision X was refused just before; the refusal has left
             // it free to be decided. Decision and status must both arrive from the one operation.
             EXPECT_EQ(text(stored("NOTIFICATION", {{"NOTIF_ID", "5001000002"}}), "DECISION"), "A");
             EXPECT_EQ(text(stored("NOTIFICATION", {{"NOTIF_ID", "5001000002"}}), "STATUS"), "E0003");
         }},
        {"another user's notice", [&] { readNotice("5002000001", "ZA1", "E0003", std::nullopt); }, 403, "",
         [&] {
             EXPECT_EQ(text(stored("NOTIFICATION", {{"NOTIF_ID", "5002000001"}}), "STATUS"), "E0001");
         }},
        {"a load of a notice addressed to another user",
         [&] {
             // A load request has no parent here and is submitted by itself. USERID names the
             // caller correctly; the refusal is about the notice, whose membership belongs to
             // REP02.
             auto l = SUP_MIRVONOTIF_LDCTRL::getInstance();
             l->setNOTIF_ID("5002000001");
             l->setUSERID("REP01");
             l->LOAD_NOTIF_LDCTRL();
             l->submitPending();
         },
         403, "El aviso 5002000001 no está destinado a REP01.", nullptr},
        {"a load of a notice on the user's pre-load list",
         [&] {
             auto l = SUP_MIRVONOTIF_LDCTRL::getInstance();
             l->setNOTIF_ID("5009000001");
             l->setUSERID("REP01");
             l->LOAD_NOTIF_LDCTRL();
             l->submitPending();
         },
         0, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const auto results = replay();
        // One submission must give one result, and the check also protects the access to
        // results[0]. A failure ends the whole test, not just this case.
        ASSERT_EQ(results.size(), 1u);
        if (c.code == 0) {
            // The text after << is evaluated only when the expectation fails, which is when an
            // exception is there to be dereferenced.
            EXPECT_FALSE(results[0].exception) << results[0].exception->message;
        } else {
            ASSERT_TRUE(results[0].exception);
            EXPECT_EQ(results[0].exception->code, c.code);
            if (!c.message.empty()) {
                EXPECT_EQ(results[0].exception->message, c.message);
            }
        }
        if (c.check) c.check();
    }
}

// The back end reads the flag of the user's own manager type, as the device does: each manager type the project
// builds changes the alert its flag allows and is refused the other ("02" for ZT10/Z01 in GC, for ZT20/Z11 in GA).
TEST_F(AlertsBackendTest, EachManagerTypeChangesTheAlertsItsOwnFlagAllows) {
    // The set removes repeats, so a manager type shared by several build configurations is tried
    // once.
    std::set<std::string_view> managers;
    for (const BuildConfiguration& c : kBuildConfigurations) managers.insert(c.manager);
    ASSERT_GE(managers.size(), 3u);
    // The day is raised before use, so the first manager type sends 2027-01-11, the next
    // 2027-01-12. A date left by the previous type cannot satisfy the check, and starting above 9
    // keeps two digits, since to_string() adds no leading zero.
    int day = 10;
    for (const std::string_view manager : managers) {
        SCOPED_TRACE(std::string(manager));
        ++day;
        // The handlers are registered again on the same server, now with a manager type for rep01;
        // the expectations below hold only if the new registration takes effect.
        seeder::registerHandlers(*server, {{"rep01", std::string(manager)}});
        // GA is expected to change the ZT20/Z11 alert and be refused the ZT10/Z01 one; the other
        // manager types are expected to have it the other way round, as GC does.
        const std::string allowed = manager == "GA" ? "4001000002" : "4001000004";
        const std::string refused = manager == "GA" ? "4001000004" : "4001000002";
        for (const auto& [id, ok] : {std::pair{allowed, true}, std::pair{refused, false}}) {
            SCOPED_TRACE(id);
            auto a = alert(id);
            a->setCOMPRO_DATE(mobile::Date(2027, 1, day));
            a->save();
            a->ALERT_UPDATE_FCOMP();
            a->submitPending();
            // The records are taken and sent before the device's change is cancelled, so the
            // cancel does not affect this upload.
            const auto results = replay();
            a->cancelPending();  // the next manager type changes the device's copy again
            ASSERT_EQ(results.size(), 1u);
            if (ok) {
                EXPECT_FALSE(results[0].exception) << results[0].exception->message;
                EXPECT_EQ(text(stored("ALERT_ACTIVE", {{"ALERT_ID", id}}), "COMPRO_DATE"), "2027-01-" + std::to_string(day));
            } else {
                ASSERT_TRUE(results[0].exception);
                EXPECT_EQ(results[0].exception->message, "No tiene autorización para modificar la alerta " + id + ".");
            }
        }
    }
}

// The screen's rewrite of a comment in one submission: the old lines go and line "00" takes the whole text,
// which the back end cuts again into lines; the deletes are applied first, so the new lines stay.
TEST_F(AlertsBackendTest, ACommentRewriteKeepsTheNewLines) {
    // size() counts bytes: the sentence has 64 characters but 67 bytes in UTF-8, so the loop stops
    // after five repeats, at 335 bytes. That is long enough to need more than one line on the
    // server.
    std::string comment;
    while (comment.size() < 300) comment += "Pedido mínimo revisado; el dueño quiere más barriles en verano. ";
    auto a = alert("4001000001");
    for (const auto& line : a->ALERTCOMMENTSs()) {
        if (line->IND() != "00") {
            line->ALERT_DELETE_COMMENTS_FROM_CDB();
            continue;
        }
        line->setALERTACTIVE1(a);
        line->setTEXT(comment);
        line->ALERT_UPDATE_COMMENTS(comment);
    }
    a->submitPending();
    const auto results = replay();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_FALSE(results[0].exception) << results[0].exception->message;
    std::string joined;
    int lines = 0;
    for (const char* ind : {"00", "01", "02", "03"}) {
        const auto row = stored("A_ALERT_COMMENTS", {{"ALERT_ID", "4001000001"}, {"TEXTID", "A001"}, {"IND", ind}});
        if (row.is_null()) break;
        joined += text(row, "TEXT");
        ++lines;
    }
    // The text ends in a space, so this also fails if spaces are trimmed at the end or where the
    // lines are cut.
    EXPECT_EQ(joined, comment);
    EXPECT_EQ(lines, 3);
}

TEST(AlertDemoData, TheSameSeedGivesTheSameData) {
    testsupport::TempDir tmp;
    // Servers get separate folders, so equal rows can come only from the seed and not from shared
    // storage. The counts use EXPECT because the fatal ASSERT macros cannot be used in a function
    // that returns a value.
    auto seeded = [&](const char* folder, unsigned seed) {
        auto b = std::make_unique<backend::Backend>(testsupport::testBackendConfig(tmp.path() / folder));
        seeder::registerPackages(*b);
        backend::AlertDemoOptions options;
        options.users = {{"REP01", {"0001000001", "0001000002"}}, {"REP02", {}}};
        options.seed = seed;
        const auto summary = backend::loadAlertDemoData(*b, options);
        EXPECT_EQ(summary.alerts, 80);
        EXPECT_EQ(summary.notices, 30);
        return b;
    };
    auto a = seeded("a", 7), b = seeded("b", 7), c = seeded("c", 8);
    for (const char* entity :
         {"ALERT_ACTIVE", "A_ALERT_COMMENTS", "A_ALERT_RESPONSIBLE", "A_ALERT_RESULTS", "NOTIFICATION", "NOTIF_COMMENTS"}) {
        SCOPED_TRACE(entity);
        EXPECT_EQ(a->rows("MIRVO", entity), b->rows("MIRVO", entity));
        // Two empty tables would also compare equal, so the rows must exist for the comparison
        // above to mean something.
        EXPECT_FALSE(a->rows("MIRVO", entity).empty());
    }
    // A different seed must change the alerts; otherwise the equality above would hold even for a
    // loader that ignores its seed.
    EXPECT_NE(a->rows("MIRVO", "ALERT_ACTIVE"), c->rows("MIRVO", "ALERT_ACTIVE"));
    // The user without points of sale has alerts on distributors only.
    for (const auto& row : a->rows("MIRVO", "ALERT_ACTIVE"))
        if (row.at("ALERT_ID").get<std::string>().substr(0, 4) == "4002") {
            // REP02 was given an empty list of partners, and its alerts are recognised by the
            // prefix 4002.
            EXPECT_EQ(row.at("BP_ROL"), "ZCRDIS");
        }
}

}  // namespace FILE_LOCAL
}  // namespace
