// The last unit of an action's quota taken elsewhere while a visit that assigns one of its activations waits to
// be closed: the first "Finalizar" passes the quota check and is refused for another reason, the back end hands
// the unit to another activation of the user, the user synchronizes and tries again. The retry is refused for
// the quota, and the back end never assigns more than the plan.
#include "SUP_CMKTLEAD.h"
#include "app/activity/ActivityClosing.h"
#include "app/activity/ActivityQuota.h"
#include "app/activity/LiveClosingFixture.h"
#include "app/activityrules/ActivityRules.h"

namespace quota_race_live_test {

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
    startConnected(4);
    chooseQuotaAction(1);
    const auto visit = untouchedVisit();
    ASSERT_TRUE(visit);
    const std::string id = visit->ACTVT_ID();
    markSurveyDone(id);
    const std::string lead = assignActivation(id);
    ASSERT_FALSE(HasFailure());

    // The first "Finalizar": the quota has the unit, the next visit has no comment.
    EXPECT_EQ(closingTest(id, std::nullopt), ActivityClosing::kProximaVisita);

    // Meanwhile the user's other device assigns another activation of the action: the back end's last unit.
    liveactivation::addLead(*standIn->backend, kUser, visit->BP_NUMBER().value_or(""), quotaAction(), "E0002");
    ASSERT_EQ(backEndFigure("QUOTA_ASIG"), backEndFigure("QUOTA_PLAN"));

    ASSERT_TRUE(runUserSynchronization());
    // The retry with the comment given: the detail's test refuses it, and so does the closing itself (a closing
    // resumed after the survey runs no test of its own).
    EXPECT_EQ(closingTest(id, std::string("volver")), ActivityClosing::kCuotaError);
    ClosingInput input;
    input.nextVisit = mobile::DateTime(ActivityRules::plusDays(mobile::DateTime::now(), 7).date(), mobile::Time(10, 0, 0));
    input.nextComment = "volver";
    input.countQuota = true;
    EXPECT_EQ(ActivityClosing::finalizeActivityGuarded(A::findByPrimaryKey(id), input), ActivityClosing::kCuotaError);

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

}  // namespace quota_race_live_test
