// Every kind of intent the activity area declares, killed in a child process right after each entry of its own
// step table, then carried to its end and tried again as a user would where the screen still offers it: each step
// done again leaves what it left done once, and the device holds the effects of one action. The carry is called
// here as the start calls it, on plain databases: what the start-up itself carries, on encrypted databases under
// the vault, is IntentKillSyncTest's.
#include "SUP_CMKTACTION.h"
#include "SUP_CMKTACTION_QUOTA_DATA.h"
#include "SUP_CMKTACTION_QUOTA_DATA_LOCAL.h"
#include "SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOA_ACTVT_COMMENTS.h"
#include "SUP_MIRVOA_ACTVT_RESULTS.h"
#include "app/activity/ActivityArea.h"
#include "app/activity/ActivityClosing.h"
#include "app/activity/ActivitySurvey.h"
#include "app/activity/IntentKill.h"
#include "app/activity/ReopenedDevice.h"
#include "app/activity/ZActivityControl.h"
#include "app/operations/Intents.h"
#include "app/sync/ZSyncController.h"
#include "foundation/Dispatch.h"
#include "support/PackageDb.h"

#include <functional>

namespace {
namespace FILE_LOCAL {

using A = SUP_MIRVOACTVT_ACTIVE;

std::string partnerOf(const std::string& id) { return "P" + id; }
std::string leadOf(const std::string& id) { return "L" + id; }
std::string actionOf(const std::string& id) { return "AC" + id; }

// The closed visit is itself a row of its partner, so it is taken off: two rows found mean one
// follow-up. Each case has a partner of its own, which keeps the follow-ups of the other cases out
// of the count. With no row at all the unsigned subtraction wraps to a huge number, which no
// expectation of 1 accepts.
std::size_t followUps(const std::string& id) { return A::findByBuinessPartner(partnerOf(id)).size() - 1; }

// The closing retries ask this first. A visit already "E0003", or waiting for its close, is no
// longer offered, so the retry then does nothing and the check sees what the carry alone left.
bool offeredForClosing(const std::string& id) {
    const auto a = A::findByPrimaryKey(id);
    return a && a->STATUS() != "E0003" && !ZActivityControl::estaPendienteCerrar(id);
}

// Filters the pending answers by task, because one database serves all the kill points of the test
// and the answers of earlier cases are not sent in between.
int answersOf(const std::string& id) {
    int n = 0;
    for (const auto& a : SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation::getPendingObjects())
        if (a->IM_TASK_ID() == id) ++n;
    return n;
}

ClosingInput closingInput(bool quota, bool comment) {
    ClosingInput input;
    input.nextVisit = mobile::DateTime::fromText("2026-03-20 10:00:00");
    input.nextComment = "volver";
    if (comment) input.resultComment = "Pedido tomado";
    input.countQuota = quota;
    return input;
}

// Sends the same single answer every time, so an answer repeated by mistake shows up as a second
// pending operation of the same task.
void answer(const std::string& id) {
    auto line = std::make_shared<SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP>();
    line->setID_SURVEY("S1");
    line->setID_CAT("1");
    line->setID_QU("1");
    line->setRESP_SINO("Si");
    ActivitySurvey::enviarRespuestas("S1", id, "ZS10", {line}, mobile::Date(2026, 3, 10));
}

class IntentKillTest : public apptest::ReopenedDeviceTest {
protected:
    void SetUp() override {
        apptest::ReopenedDeviceTest::SetUp();
        ActivityArea::install();
    }

public:
    // Public, like the builders below, because the seeds are free lambdas that reach the fixture
    // through a reference.
    void markSurveyDone(const std::string& id) { set(ActivitySurvey::claveHecha(id), true); }
    std::shared_ptr<A> visit(std::int64_t key, const std::string& id, const std::string& type) {
        return testsupport::deliverRow<A>(mirvo.db, key, [&](A& row) {
            row.setACTVT_ID(id);
            row.setACTVT_TYPE(type);
            row.setSTATUS(std::string("E0002"));
            row.setBP_NUMBER(partnerOf(id));
            row.setBP_ROL(std::string("ZCRPDV"));
            row.setCOMPANY_NAME("");
            row.setSTREET("");
            row.setPOST_CODE("");
        });
    }
    // A result changed on the device and not yet replayed: the close waits for it.
    void pendingResult(const std::shared_ptr<A>& a) {
        // The result is tied to the visit twice, by its number and by the parent object. It is
        // created but not submitted, which is the state that makes the close wait.
        auto r = SUP_MIRVOA_ACTVT_RESULTS::getInstance();
        r->setACTVT_ID(a->ACTVT_ID());
        r->setRESULT_CODE("0010");
        r->setCODEGRUPPE("ZR100010");
        r->setCOUNTER("0");
        r->setACTVTACTIVE1(a);
        r->create();
    }
    // An activation assigned by the visit, on an action with two units left of five.
    void assignedActivation(std::int64_t key, const std::shared_ptr<A>& a) {
        // Takes four surrogate keys in a row, from `key` to `key + 3`. The closing can go from the
        // visit to the quota through these rows: the result names the lead in OBJ_ID, the lead
        // names the action in OBJ_REF, and the quota row carries the action's number.
        const std::string id = a->ACTVT_ID();
        testsupport::deliverRow<SUP_CMKTACTION>(cmkt.db, key, [&](SUP_CMKTACTION& row) { row.setACTION_ID(actionOf(id)); });
        testsupport::deliverRow<SUP_CMKTACTION_QUOTA_DATA>(cmkt.db, key + 1, [&](SUP_CMKTACTION_QUOTA_DATA& q) {
            q.setACTION_ID(actionOf(id));
            q.setBU_PARTNER("REP01");
            q.setQUOTA_PLAN(5);
            q.setQUOTA_ASIG(3);
            q.setQUOTA_IMPL(0);
            // The foreign key is the action's own surrogate key; ACTIONQUOTADATAs() finds the
            // quota row through this relation in the check.
            q.setACTIONFK(key);
        });
        testsupport::deliverRow<SUP_CMKTLEAD>(cmkt.db, key + 2, [&](SUP_CMKTLEAD& l) {
            l.setLEAD_ID(leadOf(id));
            l.setOBJ_REF(actionOf(id));
            l.setSTATUS(std::string("E0001"));
            l.setBP_NUMBER(partnerOf(id));
        });
        testsupport::deliverRow<SUP_MIRVOA_ACTVT_RESULTS>(mirvo.db, key + 3, [&](SUP_MIRVOA_ACTVT_RESULTS& r) {
            r.setACTVT_ID(id);
            r.setRESULT_CODE("0020");
            r.setCODEGRUPPE("ZR400020");
            r.setCOUNTER("1");
            r.setOBJ_TYPE(std::string("2"));
            r.setOBJ_ID(leadOf(id));
            r.setACTVTACTIVE1FK(a->surrogateKey());
        });
    }
};

// One user's action of a kind: what the device holds before, the action itself (run in the child), what the
// user does again after the restart where the screen still offers it, and the effects of exactly one action.
struct Scenario {
    QString kind;
    const char* what;
    std::function<void(IntentKillTest&, std::int64_t key, const std::string& id)> seed;
    std::function<void(const std::string& id)> act;
    std::function<void(const std::string& id)> retry;
    std::function<void(const std::string& id)> check;
};

// Both processes build this list for themselves. The parent seeds, retries and checks, while the
// child runs only `act`, found by its index. Nothing but the id and the databases passes from a
// seed to its action, so a lambda must not count on state another one left in memory.
const std::vector<Scenario>& scenarios() {
    const auto closeAgain = [](bool quota, bool comment) {
        return [quota, comment](const std::string& id) {
            // Read when the retry runs, after the carry, and not when the scenario is built.
            if (!offeredForClosing(id)) return;
            EXPECT_FALSE(ActivityClosing::finalizeActivityGuarded(A::findByPrimaryKey(id), closingInput(quota, comment)));
        };
    };
    // Shared by the two scenarios whose close has to wait. A failed ASSERT here leaves only this
    // lambda, and the calling check goes on with its own expectations.
    const auto deferredClosed = [](const std::string& id) {
        const auto a = A::findByPrimaryKey(id);
        ASSERT_TRUE(a);
        EXPECT_EQ(followUps(id), 1u);
        EXPECT_TRUE(a->pendingChange() == u'U' && a->replayPending() != 0) << "re-planned and submitted";
        EXPECT_TRUE(ZActivityControl::estaPendienteCerrar(id)) << "the close follows the replay of its children";
        EXPECT_FALSE(ActivitySurvey::hecha(id));
    };
    static const std::vector<Scenario> all = {
        {ActivityClosing::kIntent, "closed at once",
         [](IntentKillTest& t, std::int64_t key, const std::string& id) { t.visit(key, id, "ZP70"); },
         [](const std::string& id) {
             (void)ActivityClosing::finalizeActivityGuarded(A::findByPrimaryKey(id), closingInput(false, false));
         },
         closeAgain(false, false),
         [](const std::string& id) {
             EXPECT_EQ(followUps(id), 1u);
             EXPECT_EQ(A::findByPrimaryKey(id)->STATUS(), "E0003");
             EXPECT_FALSE(ZActivityControl::estaPendienteCerrar(id));
         }},
        {ActivityClosing::kIntent, "deferred by a pending child, with an edited comment",
         [](IntentKillTest& t, std::int64_t key, const std::string& id) {
             t.pendingResult(t.visit(key, id, "ZS10"));
             t.markSurveyDone(id);
         },
         [](const std::string& id) {
             (void)ActivityClosing::finalizeActivityGuarded(A::findByPrimaryKey(id), closingInput(false, true));
         },
         closeAgain(false, true),
         [deferredClosed](const std::string& id) {
             deferredClosed(id);
             int lines = 0;
             for (const auto& c : SUP_MIRVOA_ACTVT_COMMENTS::findByACTVT_ID(id))
                 if (c->TEXTID() == "ZP02" && c->isPending()) ++lines;
             EXPECT_EQ(lines, 1);
         }},
        {ActivityClosing::kIntent, "deferred by an activation, counted in its quota",
         [](IntentKillTest& t, std::int64_t key, const std::string& id) {
             // The offset keeps the activation's rows clear of the visits' keys: the first visit
             // takes a key from 100 up in steps of 10, its activation 1100 and more.
             t.assignedActivation(key + 1000, t.visit(key, id, "ZS10"));
         },
         [](const std::string& id) {
             (void)ActivityClosing::finalizeActivityGuarded(A::findByPrimaryKey(id), closingInput(true, false));
         },
         closeAgain(true, false),
         [deferredClosed](const std::string& id) {
             deferredClosed(id);
             const auto quota = SUP_CMKTACTION::findByPrimaryKey(actionOf(id))->ACTIONQUOTADATAs().front();
             // Three units were assigned at the start. A step done twice would give 5, a step lost
             // would leave 3.
             EXPECT_EQ(quota->QUOTA_ASIG(), 4) << "one unit for the one activation";
             EXPECT_EQ(quota->getLastOperation(), "READ_QUOTA");
             const auto local = SUP_CMKTACTION_QUOTA_DATA_LOCAL::findByACTION_ID(actionOf(id));
             ASSERT_EQ(local.size(), 1u);
             EXPECT_EQ(local.front()->QUOTA_ASIG(), 4);
             const auto lead = SUP_CMKTLEAD::findByPrimaryKey(leadOf(id));
             EXPECT_EQ(lead->STATUS(), "E0002");
             EXPECT_TRUE(lead->isPending());
             // The list is counted, not just searched, so a visit entered twice by the interrupted
             // run and the carry would fail here.
             EXPECT_EQ(foundation::UserDefaults::standard()
                           .storedObjectForKey(ZSyncController::kClosePending)
                           .toList()
                           .count(QString::fromStdString(id)),
                       1);
         }},
        {ActivitySurvey::kIntent, "answers of a visit's survey", [](IntentKillTest&, std::int64_t, const std::string&) {},
         [](const std::string& id) { answer(id); },
         [](const std::string& id) {
             // The mark that the survey is done is what stops the second sending; when the carry
             // has set it, the user is not asked again.
             if (!ActivitySurvey::hecha(id)) answer(id);
         },
         [](const std::string& id) {
             EXPECT_EQ(answersOf(id), 1);
             EXPECT_TRUE(ActivitySurvey::hecha(id));
         }},
    };
    return all;
}

// The child: the scenario's action on the parent's folder, killed right after the step the case names.
TEST(IntentKillChild, ActsAndIsKilled) {
    // An ordinary run of the test program has no orders, so the case is skipped. Only the child
    // started by the parent test gets past this line.
    const auto orders = intentkill::ordersInChild();
    if (!orders) GTEST_SKIP() << "run by IntentKillTest";
    intentkill::actAndDie(*orders, scenarios().at(orders->scenario).act);
}

TEST_F(IntentKillTest, KilledAfterAnyStepTheActionTakesEffectOnce) {
    // Grows by 10 for each kill point, so every case has its own visit number, as 4000000100 and
    // then 4000000110, and no rows are shared between cases.
    std::int64_t key = 100;
    intentkill::forEachKillPoint(scenarios(), [&](std::size_t n, const Scenario& s, const std::string& point) {
        const std::string id = std::to_string(4000000000 + key);
        s.seed(*this, key, id);
        key += 10;
        // Background work has to end before the files are let go, since the child opens the same
        // databases next.
        foundation::waitForBackgroundThreads(std::chrono::seconds(5));
        releaseDevice();
        const bool killed = intentkill::killedInChild("IntentKillChild.*", {dir_.path(), dir_.path() / "db", n, point, id});
        reopenDevice();
        // Asserted only after the device is open again, so that a child that was not killed still
        // leaves open databases for the rest of the test and for TearDown.
        ASSERT_TRUE(killed);
        // The start, before any screen reads the state.
        EXPECT_EQ(Intents::carryUnfinished().finished, 1);
        EXPECT_TRUE(Intents::unfinished().empty());
        s.retry(id);
        s.check(id);
        // Asked a second time because the retry can open an intent of its own, which must be
        // finished too.
        EXPECT_TRUE(Intents::unfinished().empty());
    });
}

}  // namespace FILE_LOCAL
}  // namespace
