// Closing a visit: the closing test and its messages as tables, the activation status by result code, and the
// writes against package databases: closed at once, deferred by a pending child or by a result on an
// activation (which moves and its action's quota re-read), the next visit, a pending creation refused.
#include "SUP_CMKTACTION.h"
#include "SUP_CMKTACTION_QUOTA_DATA.h"
#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOA_ACTVT_RESULTS.h"
#include "SUP_MIRVOMIRVODB.h"
#include "app/AppTestSupport.h"
#include "app/activity/ActivityClosing.h"
#include "app/activity/ActivitySurvey.h"
#include "app/activity/ReopenedDevice.h"
#include "app/activity/ZActivityControl.h"
#include "app/sync/ZSyncController.h"
#include "foundation/Dispatch.h"
#include "support/PackageDb.h"

namespace {
namespace FILE_LOCAL {

using A = SUP_MIRVOACTVT_ACTIVE;
using C = ActivityClosing;

// Each row goes through both canFinalize and errorFinalize with the same arguments, so the yes or
// no and the message shown for it cannot drift apart.
TEST(ActivityClosingRules, TestAndMessages) {
    struct Case {
        const char* what;
        std::string type;
        std::vector<std::string> results;
        bool date;
        std::optional<std::string> comment;
        bool ok;
        QString message;
    };
    // ZP70 closes without results, while the ZS10 and ZP10 rows need at least one that is not the
    // text "NULL": {"NULL"} is refused, {"NULL", "0010"} passes. The next visit's date and comment
    // go together, and an empty comment counts as none.
    const std::vector<Case> cases = {
        {"office type without results", "ZP70", {}, false, std::nullopt, true, C::kSinDescripcion},
        {"visit without results", "ZS10", {}, false, std::nullopt, false, C::kResultados},
        {"one NULL result", "ZP10", {"NULL"}, false, std::nullopt, false, C::kResultados},
        {"one real result", "ZS10", {"0010"}, false, std::nullopt, true, C::kSinDescripcion},
        {"two results, one NULL", "ZS10", {"NULL", "0010"}, false, std::nullopt, true, C::kSinDescripcion},
        {"date without comment", "ZS10", {"0010"}, true, std::nullopt, false, C::kProximaVisita},
        {"date with an empty comment", "ZS10", {"0010"}, true, std::string(""), false, C::kProximaVisita},
        {"comment without date", "ZS10", {"0010"}, false, std::string("volver"), false, C::kProximaVisita},
        {"both", "ZS10", {"0010"}, true, std::string("volver"), true, C::kSinDescripcion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(C::canFinalize(c.type, c.results, c.date, c.comment), c.ok);
        // A row that may close still gets a value back, kSinDescripcion, so callers cannot read
        // "no message" as the sign of success here.
        EXPECT_EQ(C::errorFinalize(std::nullopt, c.type, c.results, c.date, c.comment), c.message);
    }
    // An error handed in comes before the rules: a ZS10 visit without results would give
    // kResultados by itself, as in the second row above, yet the quota error is what comes back.
    EXPECT_EQ(C::errorFinalize(C::kCuotaError, std::string("ZS10"), {}, false, std::nullopt), C::kCuotaError);
    // Codes such as 0050 and 0010 give no status, which is different from giving E0001: the
    // activation has nothing to move to.
    const std::vector<std::pair<std::string, std::optional<std::string>>> statuses = {
        {"0040", "E0001"}, {"0030", "E0003"}, {"0020", "E0002"}, {"0050", std::nullopt}, {"0010", std::nullopt}};
    for (const auto& [code, status] : statuses) EXPECT_EQ(C::leadStatusFor(code), status) << code;
    EXPECT_TRUE(C::concernsMarketing({"0020", "ZR400020", "2", "L1"}));
    EXPECT_TRUE(C::concernsMarketing({"0050", "ZR110010", "1", "AC1"}));
    // The last two calls each break one condition of the first: here the object's id is empty,
    // below the code group is ZR100010. Code and object type alone do not make a result a
    // marketing one.
    EXPECT_FALSE(C::concernsMarketing({"0020", "ZR400020", "2", ""}));
    EXPECT_FALSE(C::concernsMarketing({"0020", "ZR100010", "2", "L1"}));
}

class ActivityClosingTest : public apptest::ReopenedDeviceTest {
protected:
    // Delivers the row as a download would, with no change pending on it. The key serves as the
    // surrogate key that child rows point to, so it must differ between the visits of one test.
    std::shared_ptr<A> active(std::int64_t key, const std::string& id, const std::string& type = "ZS10") {
        return testsupport::deliverRow<A>(mirvo.db, key, [&](A& a) {
            a.setACTVT_ID(id);
            a.setACTVT_TYPE(type);
            a.setSTATUS(std::string("E0002"));
            a.setBP_NUMBER(std::string("P1"));
            a.setBP_ROL(std::string("ZCRPDV"));
            a.setCOMPANY_NAME("");
            a.setSTREET("");
            a.setPOST_CODE("");
        });
    }
    // A visit made on the device, its creation still pending.
    static std::shared_ptr<A> createdHere(const std::string& id) {
        auto made = A::getInstance();
        made->setACTVT_ID(id);
        made->setSTATUS(std::string("E0002"));
        made->setCOMPANY_NAME("");
        made->setSTREET("");
        made->setPOST_CODE("");
        // Comes after the setters because this call also stores the row: the tests find it by its
        // identifier afterwards, with the status set above, and nothing else here saves it.
        made->CREATE_ACTVT();
        return made;
    }
    void result(std::int64_t key, const std::shared_ptr<A>& a, const std::string& code, const std::string& group,
                std::optional<std::string> objType, std::optional<std::string> objId) {
        testsupport::deliverRow<SUP_MIRVOA_ACTVT_RESULTS>(mirvo.db, key, [&](SUP_MIRVOA_ACTVT_RESULTS& r) {
            r.setACTVT_ID(a->ACTVT_ID());
            r.setRESULT_CODE(code);
            r.setCODEGRUPPE(group);
            r.setCOUNTER("0");
            r.setOBJ_TYPE(objType);
            r.setOBJ_ID(objId);
            // The result carries the visit's identifier and also its surrogate key as the foreign
            // key. Both have to name the same visit.
            r.setACTVTACTIVE1FK(a->surrogateKey());
        });
    }
    static mobile::DateTime at(const char* t) { return mobile::DateTime::fromText(t); }
};

TEST_F(ActivityClosingTest, ClosedAtOnceOrDeferred) {
    // No pending child, no marketing result: closed at once; the follow-up is made.
    auto once = active(1, "A1");
    result(10, once, "0010", "ZR100010", std::nullopt, std::nullopt);
    ClosingInput input;
    // Date and comment are filled in together, since the closing test refuses one without the
    // other.
    input.nextVisit = at("2026-03-20 10:00:00");
    input.nextComment = "volver";
    input.resultComment = "Pedido tomado";
    C::Outcome out{};
    // An empty return means that the closing was accepted, deferred or not. Which of the two
    // happened is told only through the outcome parameter.
    EXPECT_FALSE(C::finalizeActivityGuarded(once, input, &out));
    EXPECT_EQ(out, C::Outcome::Deferred) << "the edited result comment is a pending child";

    // ZP70 needs no results, and the empty input edits no comment, so there is no pending child to
    // wait for and the closing goes through directly.
    auto plain = active(2, "A2", "ZP70");
    EXPECT_FALSE(C::finalizeActivityGuarded(plain, {}, &out));
    EXPECT_EQ(out, C::Outcome::ClosedAtOnce);
    EXPECT_EQ(A::findByPrimaryKey("A2")->STATUS(), "E0003");
    EXPECT_EQ(A::findByPrimaryKey("A2")->getLastOperation(), "CLOSE_ACTVT");

    // Read again from the database, so that the checks see what was stored and not the object
    // handed to the closing.
    auto deferred = A::findByPrimaryKey("A1");
    EXPECT_EQ(deferred->STATUS(), "E0002");
    EXPECT_EQ(deferred->pendingChange(), u'U') << "re-planned with its closing data";
    EXPECT_TRUE(deferred->CLOUSURE_DATE());
    EXPECT_TRUE(ZActivityControl::estaPendienteCerrar("A1"));
    // The date and time are kept whole beside the visit, 2026-03-20 10:00:00, while the visit's
    // own field below holds just the day, 2026-03-20.
    EXPECT_EQ(ZActivityControl::obtenerFechaProximaVisitaActividad("A1"), input.nextVisit);
    EXPECT_EQ(deferred->NEXT_VISIT_DATE_INI(), mobile::Date::fromText("2026-03-20"));
    // The follow-up exists beside the two.
    EXPECT_EQ(A::findByBuinessPartner("P1").size(), 3u);
    // Both identifiers are on this list, the deferred one and the one closed at once: being listed
    // does not tell which way a closing went.
    const auto closing = foundation::UserDefaults::standard().storedObjectForKey(ZSyncController::kClosePending).toList();
    EXPECT_TRUE(closing.contains(QStringLiteral("A1")));
    EXPECT_TRUE(closing.contains(QStringLiteral("A2")));
}

// The survey of a visit answered, its closing fails on the way (the database refuses the write): the visit stays
// open and its survey stays answered, so the next closing neither asks for it nor sends its answers again.
TEST_F(ActivityClosingTest, AFailedClosingKeepsItsSurveyAnswered) {
    // A type that closes without results, so the rules let it pass and the failure can come only
    // from the write.
    auto a = active(3, "A3", "ZP70");
    const QString done = ActivitySurvey::claveHecha("A3");
    set(done, true);
    {
        // The lock is held for the DROP alone. The block ends before the closing starts, as that
        // works on the same database.
        std::lock_guard lock(mirvo.db->dblock());
        mirvo.db->writer().exec("DROP TABLE " + A::metaData().table());
    }
    // The database error comes back as a message and does not escape as an exception. The mark
    // must survive it, which the next line checks.
    EXPECT_EQ(C::finalizeActivityGuarded(a, {}), C::kNoFinalizada);
    EXPECT_TRUE(ActivitySurvey::hecha("A3"));

    // A closing that went through drops the mark.
    mirvo.close();
    // The dropped table makes the first database useless, so the second half runs on a new one,
    // with another visit that has its own mark.
    mirvo = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(dir_.path() / "db");
    auto b = active(4, "A4", "ZP70");
    set(ActivitySurvey::claveHecha("A4"), true);
    EXPECT_FALSE(C::finalizeActivityGuarded(b, {}));
    EXPECT_FALSE(ActivitySurvey::hecha("A4"));
}

// The chain followed is result L1, activation L1, its OBJ_REF AC1, the action AC1 and that
// action's quota.
TEST_F(ActivityClosingTest, AResultOnAnActivationMovesItAndDefers) {
    auto lead = testsupport::deliverRow<SUP_CMKTLEAD>(cmkt.db, 1, [](SUP_CMKTLEAD& l) {
        l.setLEAD_ID("L1");
        l.setSTATUS(std::string("E0001"));
        l.setOBJ_REF(std::string("AC1"));
    });
    auto action = testsupport::deliverRow<SUP_CMKTACTION>(cmkt.db, 2, [](SUP_CMKTACTION& a) {
        a.setACTION_ID("AC1");
        a.setTYPE_DETAIL("");
        a.setACCION_ANT("");
        a.setPRODUCT_ID("");
        a.setPRODUCT_TXT("");
    });
    testsupport::deliverRow<SUP_CMKTACTION_QUOTA_DATA>(cmkt.db, 3, [](SUP_CMKTACTION_QUOTA_DATA& q) {
        q.setACTION_ID("AC1");
        q.setBU_PARTNER("OTRO");
        // The 2 is the key the action was delivered with above. Change one without the other and
        // the action has no quota to read again.
        q.setACTIONFK(2);
    });
    auto a = active(1, "A1");
    // Code 0020 stands for status E0002 in the table of codes, so the activation is expected to go
    // from E0001 to E0002.
    result(10, a, "0020", "ZR400020", std::string("2"), std::string("L1"));
    // This one names an activation that is not stored. It must not stop the closing or keep L1
    // from moving.
    result(11, a, "0050", "ZR110010", std::string("2"), std::string("GONE"));
    C::Outcome out{};
    EXPECT_FALSE(C::finalizeActivityGuarded(a, {}, &out));
    // The input is empty, so no edited comment can be the cause: the results on activations are
    // what defers this closing.
    EXPECT_EQ(out, C::Outcome::Deferred);
    // Background work has to finish before the rows are read, otherwise the checks below could run
    // ahead of the writes.
    foundation::waitForBackgroundThreads(std::chrono::seconds(5));
    auto moved = SUP_CMKTLEAD::findByPrimaryKey("L1");
    EXPECT_EQ(moved->STATUS(), "E0002");
    EXPECT_EQ(moved->pendingChange(), u'U');
    EXPECT_NE(moved->replayPending(), 0) << "submitted";
    const auto quotas = SUP_CMKTACTION::findByPrimaryKey("AC1")->ACTIONQUOTADATAs();
    ASSERT_EQ(quotas.size(), 1u);
    EXPECT_EQ(quotas.front()->getLastOperation(), "READ_QUOTA");
    // The quota was delivered for the partner OTRO. The re-read asks for the user's own, so the
    // field is overwritten before the operation is queued.
    EXPECT_EQ(quotas.front()->BU_PARTNER(), "REP01");
    EXPECT_TRUE(ZActivityControl::estaPendienteCerrar("A1"));
}

TEST_F(ActivityClosingTest, APendingCreationIsRefusedAndReported) {
    auto made = createdHere("N1");
    set(QStringLiteral("closedAct"), QVariantList{QStringLiteral("N1"), QStringLiteral("X")});
    EXPECT_EQ(C::finalizeActivityGuarded(made, {}), C::kPendienteCreacion);
    // Only the refused visit leaves the list; the unrelated X shows that the list is not simply
    // emptied.
    EXPECT_EQ(stored(QStringLiteral("closedAct")).toList(), QVariantList{QStringLiteral("X")});
    EXPECT_EQ(A::findByPrimaryKey("N1")->STATUS(), "E0002");
}

// The test and the closing by key, as "Finalizar" asks them off the main thread: the stored row answers whether the
// visit is pending creation (the object in hand only when the row is gone), and a visit whose row is gone is refused
// with the closing's failure and taken off the closings the synchronization waits for.
TEST_F(ActivityClosingTest, TheTestAndTheClosingByKeyAskTheStoredRow) {
    auto made = createdHere("N1");
    auto withResult = active(2, "A2");
    result(20, withResult, "0010", "ZR100010", std::nullopt, std::nullopt);
    active(3, "A3");
    struct Case {
        const char* what;
        std::string id;
        // What the caller's object claims. The first two rows set it against the stored row, and
        // the stored row wins both times; it counts only for GONE.
        bool createdInHand;
        bool pendingCreated, ok;
        QString error;
    };
    // A pending creation gives ok false with an empty error, so a caller has to look at
    // pendingCreated first to know why the visit may not close.
    const Case cases[] = {
        {"a stored row pending creation", "N1", false, true, false, QString()},
        {"a stored row with a result", "A2", true, false, true, QString()},
        {"a stored row without results", "A3", false, false, false, C::kResultados},
        {"a row gone, pending creation in hand", "GONE", true, true, false, QString()},
        {"a row gone", "GONE", false, false, false, C::kResultados},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With no date and no comment the next visit rule cannot fail, so kResultados in the table
        // comes from the missing results alone.
        const ClosingTest test = C::test(c.id, c.createdInHand, std::string("ZS10"), false, std::nullopt, false);
        EXPECT_EQ(test.pendingCreated, c.pendingCreated);
        EXPECT_EQ(test.ok, c.ok);
        EXPECT_EQ(test.error, c.error);
    }

    set(QStringLiteral("closedAct"), QVariantList{QStringLiteral("GONE"), QStringLiteral("X")});
    EXPECT_EQ(C::finalizeActivityGuarded(std::string("GONE"), {}), C::kNoFinalizada);
    EXPECT_EQ(stored(QStringLiteral("closedAct")).toList(), QVariantList{QStringLiteral("X")});
    // The same call by key on a stored visit: A2 has a real result that is not a marketing one and
    // no pending child, so it is closed at once and reaches E0003.
    EXPECT_FALSE(C::finalizeActivityGuarded(std::string("A2"), {}));
    EXPECT_EQ(A::findByPrimaryKey("A2")->STATUS(), "E0003");
}

}  // namespace FILE_LOCAL
}  // namespace
