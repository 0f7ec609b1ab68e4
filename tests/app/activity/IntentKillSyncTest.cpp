// Every kind of intent the activity area declares, killed in a child process right after each entry of its own
// step table on a device enrolled with the stand-in; then started again (the unfinished intents carried to their
// end), synchronized by the user, and tried again as the user would where the screen still offers it: the back
// end holds the effects of exactly one action (one close, one follow-up visit, one set of survey answers, one
// unit of an action's quota for the activation a visit's result assigns).
#include "SUP_CMKTEVAL_HEAD.h"
#include "SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP.h"
#include "app/activity/ActivityClosing.h"
#include "app/activity/ActivitySurvey.h"
#include "app/activity/IntentKill.h"
#include "app/activity/LiveClosingFixture.h"
#include "app/activity/ZActivityControl.h"
#include "app/activityrules/ActivityRules.h"
#include "app/operations/Intents.h"

#include <functional>

namespace intent_kill_sync_test {

using liveclosing::A;
using liveclosing::BackEnd;

class IntentKillSync : public liveclosing::LiveClosingFixture {};

bool offeredForClosing(const std::string& id) {
    const auto a = A::findByPrimaryKey(id);
    return a && a->STATUS() != "E0003" && !ZActivityControl::estaPendienteCerrar(id);
}

// The closing of the manager type that counts a visit's activations in their actions' quotas when `quota`.
ClosingInput closingInput(bool comment, bool quota = false) {
    ClosingInput input;
    const auto week = ActivityRules::plusDays(mobile::DateTime::now(), 7);
    input.nextVisit = mobile::DateTime(week.date(), mobile::Time(10, 0, 0));
    input.nextComment = "volver";
    if (comment) input.resultComment = "Pedido tomado";
    input.countQuota = quota;
    return input;
}

void answer(const std::string& id) {
    const auto surveys = SUP_CMKTEVAL_HEAD::findAll();
    ASSERT_FALSE(surveys.empty()) << "the demo data has a survey";
    const std::string survey = surveys.front()->ID_SURVEY();
    auto line = std::make_shared<SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP>();
    line->setID_SURVEY(survey);
    line->setID_CAT("1");
    line->setID_QU("1");
    line->setRESP_SINO("Si");
    const auto a = A::findByPrimaryKey(id);
    ActivitySurvey::enviarRespuestas(survey, id, a ? a->ACTVT_TYPE().value_or("") : std::string(), {line},
                                     mobile::DateTime::now().date());
}

// One user's action of a kind on a planned visit: what the device holds first, the action itself (run in the
// child), what the user does again after the restart and the synchronization, and the back end's effects of one.
struct Scenario {
    QString kind;
    const char* what;
    std::function<void(IntentKillSync&, const std::string& id)> seed;
    std::function<void(const std::string& id)> act;
    std::function<void(const std::string& id)> retry;
    std::function<void(const BackEnd& before, const BackEnd& after)> check;
};

const std::vector<Scenario>& scenarios() {
    const auto closeAgain = [](bool comment, bool quota = false) {
        return [comment, quota](const std::string& id) {
            if (!offeredForClosing(id)) return;
            EXPECT_FALSE(ActivityClosing::finalizeActivityGuarded(A::findByPrimaryKey(id), closingInput(comment, quota)));
        };
    };
    const auto closeOf = [](bool comment, bool quota = false) {
        return [comment, quota](const std::string& id) {
            (void)ActivityClosing::finalizeActivityGuarded(A::findByPrimaryKey(id), closingInput(comment, quota));
        };
    };
    // The survey was answered before: the closing asks for nothing more.
    const auto surveyDone = [](IntentKillSync& t, const std::string& id) { t.markSurveyDone(id); };
    const auto closedOnce = [](const BackEnd& before, const BackEnd& after) {
        EXPECT_TRUE(before.open && !before.closed);
        EXPECT_FALSE(after.open);
        EXPECT_TRUE(after.closed) << "closed once, in the history";
        EXPECT_EQ(after.othersOfPartner, before.othersOfPartner + 1) << "one follow-up visit";
    };
    static const std::vector<Scenario> all = {
        {ActivityClosing::kIntent, "closed without comments", surveyDone, closeOf(false), closeAgain(false), closedOnce},
        {ActivityClosing::kIntent, "closed with a result comment, which the close waits for", surveyDone, closeOf(true),
         closeAgain(true), closedOnce},
        {ActivityClosing::kIntent, "closed with an activation assigned, counted in its action's quota",
         [surveyDone](IntentKillSync& t, const std::string& id) {
             surveyDone(t, id);
             t.assignActivation(id);
         },
         closeOf(false, true), closeAgain(false, true),
         [closedOnce](const BackEnd& before, const BackEnd& after) {
             closedOnce(before, after);
             EXPECT_EQ(after.assigned, before.assigned + 1) << "one unit for the one activation";
             EXPECT_EQ(after.deviceAssigned, after.assigned) << "the device reads the back end's figure";
             EXPECT_EQ(after.deviceCopies, 0u) << "the closing's own figures are dropped once the back end's are read";
         }},
        {ActivitySurvey::kIntent, "answers of a visit's survey", [](IntentKillSync&, const std::string&) {}, answer,
         [](const std::string& id) {
             if (!ActivitySurvey::hecha(id)) answer(id);
         },
         [](const BackEnd& before, const BackEnd& after) {
             EXPECT_EQ(before.answers, 0u);
             EXPECT_EQ(after.answers, 1u) << "one set of answers";
             EXPECT_TRUE(after.open) << "answering does not close the visit";
         }},
    };
    return all;
}

// The child: the scenario's action on the parent's files, killed right after the point the case names.
TEST(IntentKillSyncChild, ActsAndIsKilled) {
    const auto orders = intentkill::ordersInChild();
    if (!orders) GTEST_SKIP() << "run by IntentKillSync";
    intentkill::actAndDie(*orders, scenarios().at(orders->scenario).act);
}

TEST_F(IntentKillSync, KilledAfterAnyStepThenSynchronizedTheBackEndHoldsOneAction) {
    startConnected(24);
    intentkill::forEachKillPoint(scenarios(), [&](std::size_t n, const Scenario& s, const std::string& point) {
        const auto visit = untouchedVisit();
        ASSERT_TRUE(visit) << "the demo data has a planned visit left";
        const std::string id = visit->ACTVT_ID(), partner = visit->BP_NUMBER().value_or("");
        s.seed(*this, id);
        const BackEnd before = backEnd(id, partner);
        foundation::waitForBackgroundThreads(std::chrono::seconds(5));
        // As the process ends: nothing of the databases stays in memory (the key blocks it reserved).
        for (const auto& db : {device->mirvo, device->cmkt, device->joq}) db->closeConnection();
        releaseDefaults();
        const bool killed =
            intentkill::killedInChild("IntentKillSyncChild.*", {dir_.path(), tmp / "device" / "db", n, point, id});
        reopenDefaults();
        ASSERT_TRUE(killed);
        // The start, before any screen reads the state; then the user's synchronization, and the retry.
        EXPECT_EQ(Intents::carryUnfinished().finished, 1);
        ASSERT_TRUE(runUserSynchronization());
        s.retry(id);
        if (anythingWaits()) {
            ASSERT_TRUE(runUserSynchronization());
        }
        EXPECT_FALSE(anythingWaits());
        EXPECT_TRUE(Intents::unfinished().empty());
        s.check(before, backEnd(id, partner));
    });
}

}  // namespace intent_kill_sync_test
