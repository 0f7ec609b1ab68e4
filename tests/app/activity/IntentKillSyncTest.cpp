// Every kind of intent the areas declare, killed in a child process right after its record and after each entry of
// its own step table, in the application as its main starts it on the stand-in (the real delegate, encrypted
// databases under the vault); then the application started again, which carries what was cut short, the user's
// synchronization, and the action tried again where the screen still offers it: the back end holds the effects of
// exactly one action (one close, one follow-up visit, one set of survey answers, one unit of an action's quota for
// the activation a visit's result assigns).
#include "SUP_CMKTEVAL_HEAD.h"
#include "SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation.h"
#include "SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SurveyAnswers.h"
#include "app/activity/ActivityClosing.h"
#include "app/activity/ActivitySurvey.h"
#include "app/activity/ClosingLedger.h"
#include "app/activity/IntentKill.h"
#include "app/activity/LiveActivation.h"
#include "app/activity/ZActivityControl.h"
#include "app/activityrules/ActivityRules.h"
#include "app/operations/Intents.h"
#include "app/operations/ZMBOController.h"
#include "app/quotas/ZControlCupo.h"
#include "app/settings/PendingClosings.h"
#include "app/startup/StartupTexts.h"
#include "app/startup/VaultPassword.h"
#include "support/StartedApplication.h"

#include <csignal>
#include <functional>
#include <set>

namespace {
namespace FILE_LOCAL {

using A = SUP_MIRVOACTVT_ACTIVE;
using nlohmann::json;

constexpr const char* kUser = "REP01";

using closingledger::BackEnd;

class KilledDevice : public testsupport::StartedApplication {
public:
    int pointsPerUser() const override { return 10; }
    void shapeDemo(seeder::DemoOptions& demo) override { demo.openActivitiesPerUser = 24; }
    void SetUp() override {
        StartedApplication::SetUp();
        installAreas();
    }
    void TearDown() override {
        StartedApplication::TearDown();
        PendingClosings::install(nullptr);
        Intents::setAfterStep(nullptr);
    }

    void markSurveyDone(const std::string& id) {
        foundation::UserDefaults::standard().setBool(true, ActivitySurvey::claveHecha(id));
    }
    // A new activation of an action with quota at the visit's point of sale, reaching the device, and a result of
    // the visit that assigns it, handed to the back end: the visit as the user left it before closing it.
    void assignActivation(const std::string& id) {
        if (quotaAction_.empty()) quotaAction_ = liveactivation::unusedAction(*standIn_->backend, kUser, 20);
        const auto visit = A::findByPrimaryKey(id);
        ASSERT_TRUE(visit && !quotaAction_.empty()) << "no visit " << id << " or no action with quota";
        const std::string lead =
            liveactivation::addLead(*standIn_->backend, kUser, visit->BP_NUMBER().value_or(""), quotaAction_, "E0001");
        SUP_CMKTCMKTDB::synchronize();
        closingledger::addAssigningResult(visit, lead);
        SUP_MIRVOMIRVODB::synchronize();
    }
    BackEnd backEnd(const std::string& id, const std::string& partner) const {
        return closingledger::read(*standIn_->backend, kUser, quotaAction_, id, partner);
    }
    static bool anythingWaits() {
        for (const auto& db : {SUP_MIRVOMIRVODB::instance(), SUP_CMKTCMKTDB::instance(), SUP_JOQ00JOQ00DB::instance()})
            if (!db->isReplayQueueEmpty() || db->hasPendingOperations()) return true;
        return ZMBOController::MV01hasPendingOperations();
    }
    // A planned visit of the user that no earlier case touched, as the agenda offers it.
    std::shared_ptr<A> untouchedVisit() { return visits_.next(); }
    // The application started to its shell, and a planned visit no earlier case touched.
    void startAtUntouchedVisit(std::shared_ptr<A>& visit) {
        start();
        ASSERT_TRUE(delegate_->shellShown());
        visit = untouchedVisit();
        ASSERT_TRUE(visit);
    }

private:
    closingledger::UntouchedVisits visits_;
    std::string quotaAction_;
};

class IntentKillSyncChild : public KilledDevice {};
class IntentKillSync : public KilledDevice, public ::testing::WithParamInterface<std::size_t> {};

bool offeredForClosing(const std::string& id) {
    const auto a = A::findByPrimaryKey(id);
    return a && a->STATUS() != "E0003" && !ZActivityControl::estaPendienteCerrar(id);
}

// The closing of the manager type that counts a visit's activations in their actions' quotas when `quota`.
ClosingInput closingInput(bool comment, bool quota) {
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
    std::function<void(KilledDevice&, const std::string& id)> seed;
    std::function<void(const std::string& id)> act;
    std::function<void(const std::string& id)> retry;
    std::function<void(const BackEnd& before, const BackEnd& after)> check;
};

const std::vector<Scenario>& scenarios() {
    const auto closeAgain = [](bool comment, bool quota) {
        return [comment, quota](const std::string& id) {
            if (!offeredForClosing(id)) return;
            EXPECT_FALSE(ActivityClosing::finalizeActivityGuarded(A::findByPrimaryKey(id), closingInput(comment, quota)));
        };
    };
    const auto closeOf = [](bool comment, bool quota) {
        return [comment, quota](const std::string& id) {
            (void)ActivityClosing::finalizeActivityGuarded(A::findByPrimaryKey(id), closingInput(comment, quota));
        };
    };
    // The survey was answered before: the closing asks for nothing more.
    const auto surveyDone = [](KilledDevice& t, const std::string& id) { t.markSurveyDone(id); };
    const auto closedOnce = [](const BackEnd& before, const BackEnd& after) {
        EXPECT_TRUE(before.open && !before.closed);
        EXPECT_FALSE(after.open);
        EXPECT_TRUE(after.closed) << "closed once, in the history";
        EXPECT_EQ(after.othersOfPartner, before.othersOfPartner + 1) << "one follow-up visit";
    };
    static const std::vector<Scenario> all = {
        {ActivityClosing::kIntent, "closed at once, without comments", surveyDone, closeOf(false, false),
         closeAgain(false, false), closedOnce},
        {ActivityClosing::kIntent,
         "deferred: a result comment the close waits for, and an activation counted in its action's quota",
         [surveyDone](KilledDevice& t, const std::string& id) {
             surveyDone(t, id);
             t.assignActivation(id);
         },
         closeOf(true, true), closeAgain(true, true),
         [closedOnce](const BackEnd& before, const BackEnd& after) {
             closedOnce(before, after);
             EXPECT_EQ(after.assigned, before.assigned + 1) << "one unit for the one activation";
             EXPECT_EQ(after.deviceAssigned, after.assigned) << "the device reads the back end's figure";
             EXPECT_EQ(after.deviceCopies, 0u) << "the closing's own figures are dropped once the back end's are read";
         }},
        {ActivitySurvey::kIntent, "answers of a visit's survey", [](KilledDevice&, const std::string&) {}, answer,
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
constexpr std::size_t kScenarios = 3;

// The child: the application started on the parent's device, the scenario's action, and death right after the
// point the case names.
TEST_F(IntentKillSyncChild, ActsAndIsKilled) {
    const auto orders = childOrders();
    if (!orders) GTEST_SKIP() << "run by IntentKillSync's cases";
    actAndDie(
        [at = orders->at] {
            Intents::setAfterStep([at](const Intent&, const std::string& step) {
                if (step == at) std::raise(SIGKILL);
            });
        },
        [&] { scenarios().at(orders->scenario).act(orders->id); });
}

TEST_F(IntentKillSyncChild, EveryDeclaredKindHasAScenario) {
    if (childOrders()) GTEST_SKIP();
    ASSERT_EQ(scenarios().size(), kScenarios);
    intentkill::expectEveryKindHasAScenario(scenarios());
}

TEST_P(IntentKillSync, KilledAfterAnyStepThenStartedAndSynchronizedTheBackEndHoldsOneAction) {
    const Scenario& s = scenarios().at(GetParam());
    const IntentKind* kind = Intents::kind(s.kind);
    ASSERT_TRUE(kind) << s.kind.toStdString();
    start();
    ASSERT_TRUE(delegate_->shellShown());
    for (const auto& point : intentkill::killPoints(*kind)) {
        SCOPED_TRACE(std::string(s.what) + ", killed after " + point);
        const auto visit = untouchedVisit();
        ASSERT_TRUE(visit) << "the demo data has a planned visit left";
        const std::string id = visit->ACTVT_ID(), partner = visit->BP_NUMBER().value_or("");
        s.seed(*this, id);
        const BackEnd before = backEnd(id, partner);
        ASSERT_TRUE(killedInChild("IntentKillSyncChild.ActsAndIsKilled", GetParam(), point, id));

        // The tablet switched on again: the start-up carries the action before the shell reads the state.
        start();
        ASSERT_TRUE(delegate_->shellShown());
        EXPECT_TRUE(Intents::unfinished().empty()) << "carried by the start";
        EXPECT_FALSE(alertShown(StartupTexts::kAccionesSinCompletar)) << alerts().join("\n").toStdString();
        // Then the user's synchronization, and the retry.
        ASSERT_TRUE(runUserSynchronization());
        s.retry(id);
        if (anythingWaits()) {
            ASSERT_TRUE(runUserSynchronization());
        }
        EXPECT_FALSE(anythingWaits());
        EXPECT_TRUE(Intents::unfinished().empty());
        s.check(before, backEnd(id, partner));
    }
}

// Answers an earlier build stored and had not submitted yet when the process died (the survey's intent still
// recorded): the start submits them before it marks the survey done, and they reach the back end.
TEST_F(IntentKillSyncChild, AnsweredButUnsubmittedSurveyIsSubmittedBeforeItIsMarkedDone) {
    if (childOrders()) GTEST_SKIP();
    std::shared_ptr<A> visit;
    ASSERT_NO_FATAL_FAILURE(startAtUntouchedVisit(visit));
    const std::string id = visit->ACTVT_ID(), partner = visit->BP_NUMBER().value_or("");
    const auto surveys = SUP_CMKTEVAL_HEAD::findAll();
    ASSERT_FALSE(surveys.empty());
    auto line = std::make_shared<SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP>();
    line->setID_SURVEY(surveys.front()->ID_SURVEY());
    line->setID_CAT("1");
    line->setID_QU("1");
    line->setRESP_SINO("Si");
    const auto stored = SurveyAnswers::record(surveys.front()->ID_SURVEY(), id, visit->ACTVT_TYPE().value_or(""), {line},
                                              mobile::DateTime::now().date());
    ASSERT_FALSE(stored->isSubmitted());
    Intents::record(
        {ActivitySurvey::kIntent, QStringLiteral("survey-cut-short"), {{QStringLiteral("id"), QString::fromStdString(id)}}});
    quit();

    start();
    ASSERT_TRUE(delegate_->shellShown());
    EXPECT_TRUE(Intents::unfinished().empty());
    EXPECT_TRUE(ActivitySurvey::hecha(id));
    const auto pending = SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation::getPendingObjects();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_TRUE(pending.front()->isSubmitted()) << "marked done only once submitted";
    ASSERT_TRUE(runUserSynchronization());
    EXPECT_FALSE(anythingWaits());
    EXPECT_EQ(backEnd(id, partner).answers, 1u);
}

// A close deferred until its comment is replayed, then the vault lost (its databases set aside, the user told that
// unsent changes are lost): the close does not go out later on its own, without the comment and result it waited for.
TEST_F(IntentKillSyncChild, ALostVaultTakesTheDeferredClosesWithIt) {
    if (childOrders()) GTEST_SKIP();
    std::shared_ptr<A> visit;
    ASSERT_NO_FATAL_FAILURE(startAtUntouchedVisit(visit));
    const std::string id = visit->ACTVT_ID(), partner = visit->BP_NUMBER().value_or("");
    markSurveyDone(id);
    const BackEnd before = backEnd(id, partner);
    ActivityClosing::Outcome outcome{};
    ASSERT_FALSE(ActivityClosing::finalizeActivityGuarded(visit, closingInput(true, false), &outcome));
    ASSERT_EQ(outcome, ActivityClosing::Outcome::Deferred);
    ASSERT_TRUE(ZActivityControl::estaPendienteCerrar(id));
    // Another visit's survey answered: its answers go with the databases, and so does its mark.
    const auto answered = untouchedVisit();
    ASSERT_TRUE(answered);
    markSurveyDone(answered->ACTVT_ID());
    quit();
    mobile::DataVault::deleteVault("MirvodaMessagingVault");
    mobile::DataVault::createVault("MirvodaMessagingVault", VaultPassword::obtain(), VaultPassword::kSalt, {},
                                   mobile::DataVault::KdfLimits::minimal());

    start();
    ASSERT_TRUE(delegate_->shellShown());
    EXPECT_TRUE(alertShown(StartupTexts::kBaseDatosIlegible.arg(QStringLiteral("MIRVO, CMKT, JOQ00"))))
        << alerts().join("\n").toStdString();
    EXPECT_FALSE(ZActivityControl::estaPendienteCerrar(id));
    EXPECT_FALSE(ActivitySurvey::hecha(answered->ACTVT_ID())) << "asked again: its answers were lost";
    ASSERT_TRUE(runUserSynchronization());
    const BackEnd after = backEnd(id, partner);
    EXPECT_TRUE(after.open);
    EXPECT_FALSE(after.closed);
    EXPECT_EQ(after.othersOfPartner, before.othersOfPartner);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, IntentKillSync, ::testing::Range<std::size_t>(0, kScenarios));

}  // namespace FILE_LOCAL
}  // namespace
