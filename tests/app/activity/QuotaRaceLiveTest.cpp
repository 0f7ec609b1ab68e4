// The last unit of an action's quota taken elsewhere while a visit assigns one of its activations: between a
// "Finalizar" refused for another reason and its retry (the retry is refused for the quota), or between the
// closing and its sending (the back end refuses the activation). The back end never assigns more than the plan.
#include "SUP_CMKTLEAD.h"
#include "app/activity/ActivityClosing.h"
#include "app/activity/ActivityQuota.h"
#include "app/activity/LiveClosingFixture.h"
#include "app/activityrules/ActivityRules.h"
#include "app/sync/RefusedChanges.h"

namespace {
namespace FILE_LOCAL {

using liveclosing::A;

class QuotaRaceLive : public liveclosing::LiveClosingFixture {
public:
    int backEndFigure(const char* column) const {
        const auto q = liveactivation::quota(*standIn->backend, quotaAction(), kUser);
        return q ? liveactivation::figure(*q, column) : -1;
    }
    std::string backEndStatus(const std::string& lead) const {
        const auto row = standIn->backend->findRow("CMKT", "LEAD", {{"LEAD_ID", lead}});
        return row ? liveactivation::text(*row, "STATUS") : std::string();
    }

    // A visit of the connected user, its survey done, with an activation of an action that has one unit left.
    struct AssignedVisit {
        std::string id;
        std::string partner;
        std::string lead;
    };
    AssignedVisit visitWithTheLastUnitAssigned() {
        startConnected(4);
        chooseQuotaAction(1);
        const auto visit = untouchedVisit();
        if (!visit) {
            ADD_FAILURE() << "no untouched visit";
            return {};
        }
        AssignedVisit assigned{visit->ACTVT_ID(), visit->BP_NUMBER().value_or(""), {}};
        markSurveyDone(assigned.id);
        assigned.lead = assignActivation(assigned.id);
        return assigned;
    }

    // The other device of the user assigns another activation of the action: the back end's last unit.
    void lastUnitTakenElsewhere(const AssignedVisit& visit) {
        liveactivation::addLead(*standIn->backend, kUser, visit.partner, quotaAction(), "E0002");
    }

    static ClosingInput closingWithNextVisit() {
        ClosingInput input;
        input.nextVisit = mobile::DateTime(ActivityRules::plusDays(mobile::DateTime::now(), 7).date(), mobile::Time(10, 0, 0));
        input.nextComment = "volver";
        input.countQuota = true;
        return input;
    }
};

// The closing test as the "GA" manager's detail runs it before closing: the visit's rules, then the quota check;
// answers the alert the user gets, none when the closing may go on.
std::optional<QString> closingTest(const std::string& id, const std::optional<std::string>& nextComment) {
    const auto a = A::findByPrimaryKey(id);
    std::vector<std::string> codes;
    for (const auto& r : ActivityClosing::resultsOf(id)) codes.push_back(r.code);
    const bool ok = ActivityClosing::canFinalize(a->ACTVT_TYPE(), codes, true, nextComment);
    const std::optional<QString> quota =
        ActivityQuota::tieneCuota(a) ? std::nullopt : std::optional<QString>(ActivityClosing::kCuotaError);
    if (ok && !quota) return std::nullopt;
    return ActivityClosing::errorFinalize(quota, a->ACTVT_TYPE(), codes, true, nextComment);
}

TEST_F(QuotaRaceLive, TheLastUnitTakenMeanwhileTheRetryIsRefusedAndTheBackEndStaysWithinThePlan) {
    const auto visit = visitWithTheLastUnitAssigned();
    ASSERT_FALSE(HasFailure());
    const std::string& id = visit.id;
    const std::string& lead = visit.lead;

    // The first "Finalizar": the quota has the unit, the next visit has no comment.
    EXPECT_EQ(closingTest(id, std::nullopt), ActivityClosing::kProximaVisita);

    lastUnitTakenElsewhere(visit);
    ASSERT_EQ(backEndFigure("QUOTA_ASIG"), backEndFigure("QUOTA_PLAN"));

    ASSERT_TRUE(runUserSynchronization());
    // The retry with the comment given: the detail's test refuses it, and so does the closing itself (a closing
    // resumed after the survey runs no test of its own).
    EXPECT_EQ(closingTest(id, std::string("volver")), ActivityClosing::kCuotaError);
    EXPECT_EQ(ActivityClosing::finalizeActivityGuarded(A::findByPrimaryKey(id), closingWithNextVisit()),
              ActivityClosing::kCuotaError);

    ASSERT_TRUE(runUserSynchronization());
    EXPECT_EQ(backEndFigure("QUOTA_ASIG"), backEndFigure("QUOTA_PLAN")) << "never above the plan";
    EXPECT_EQ(backEndStatus(lead), "E0001") << "the refused closing moved no activation";
    EXPECT_TRUE(standIn->backend->findRow("MIRVO", "ACTVT_ACTIVE", {{"ACTVT_ID", id}})) << "the visit is still open";
    EXPECT_FALSE(ZActivityControl::estaPendienteCerrar(id));
    EXPECT_FALSE(anythingWaits());
    const auto onDevice = SUP_CMKTLEAD::findByPrimaryKey(lead);
    ASSERT_TRUE(onDevice);
    EXPECT_EQ(onDevice->STATUS(), "E0001");
}

// The other order: the closing passes and waits to be sent, and the last unit goes elsewhere first. The back end
// refuses the activation, and the user is told what was refused and why.
TEST_F(QuotaRaceLive, TheLastUnitTakenBeforeTheClosingIsSentTheActivationIsRefusedAndTheUserTold) {
    const auto visit = visitWithTheLastUnitAssigned();
    ASSERT_FALSE(HasFailure());
    const std::string& id = visit.id;
    const std::string& lead = visit.lead;
    ASSERT_EQ(ActivityClosing::finalizeActivityGuarded(A::findByPrimaryKey(id), closingWithNextVisit()), std::nullopt);

    lastUnitTakenElsewhere(visit);
    ASSERT_TRUE(runUserSynchronization());
    if (anythingWaits()) {
        ASSERT_TRUE(runUserSynchronization());
    }

    EXPECT_EQ(backEndFigure("QUOTA_ASIG"), backEndFigure("QUOTA_PLAN")) << "never above the plan";
    EXPECT_EQ(backEndStatus(lead), "E0001");
    const auto refused = RefusedChanges::all();
    ASSERT_EQ(refused.size(), 1u);
    // Named as the user knows it: the activation by its description and point of sale, not by its code.
    EXPECT_TRUE(refused.front().what.startsWith(RefusedChanges::label("SUP_CMKTLEAD") + QLatin1Char(' ')))
        << refused.front().what.toStdString();
    EXPECT_FALSE(refused.front().what.contains(QString::fromStdString(lead))) << refused.front().what.toStdString();
    EXPECT_TRUE(refused.front().reason.contains(QStringLiteral("no alcanza"))) << refused.front().reason.toStdString();
    EXPECT_FALSE(anythingWaits());
    const auto onDevice = SUP_CMKTLEAD::findByPrimaryKey(lead);
    ASSERT_TRUE(onDevice);
    EXPECT_EQ(onDevice->STATUS(), "E0001") << "taken back on the device";
}

}  // namespace FILE_LOCAL
}  // namespace
