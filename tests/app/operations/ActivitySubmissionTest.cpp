// The activities in the pending tables: an activity changed on the device gets its one load-control entry
// before it is submitted, a creation gets none; held-back comment lines are released only when their
// activity has nothing pending of its own; the count keeps open and closed activities apart.
#include "PendingFixture.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_ACTIVE_LDCTRL.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVOA_ACTVT_COMMENTS.h"
#include "SUP_MIRVOA_ACTVT_OBJECTIVES.h"
#include "app/operations/PendingSubmissionOrder.h"
#include "app/operations/ZOperaciones.h"
#include "app/settings/ZSettingController.h"

namespace {
namespace FILE_LOCAL {

using O = PendingSubmissionOrder;
using A = SUP_MIRVOACTVT_ACTIVE;
using L = SUP_MIRVOACTVT_ACTIVE_LDCTRL;

class ActivitySubmission : public optest::PendingTest {
protected:
    std::shared_ptr<A> deliverActivity(std::int64_t key, const std::string& id) {
        return deliver<A>(key, [&](A& a) {
            a.setACTVT_ID(id);
            a.setSTATUS(std::string("E0002"));
        });
    }
    std::shared_ptr<SUP_MIRVOA_ACTVT_COMMENTS> deliverComment(std::int64_t key, const A& parent) {
        return deliver<SUP_MIRVOA_ACTVT_COMMENTS>(key, [&](SUP_MIRVOA_ACTVT_COMMENTS& c) {
            c.setACTVT_ID(parent.ACTVT_ID());
            c.setACTVTACTIVE1FK(parent.surrogateKey());
            c.setTEXTID("ZP01");
            c.setIND("00");
        });
    }
    // A comment written on the device and held back from submission.
    void holdBack(SUP_MIRVOA_ACTVT_COMMENTS& c, const std::string& text) {
        c.ACTVT_UPDATE_COMMENTS(text);
        c.setDisableSubmit(true);
        c.updateCore();
    }
    static const std::vector<std::string>& keys(const O::Collected& collected, const std::string& root) {
        static const std::vector<std::string> none;
        auto it = collected.find(root);
        return it == collected.end() ? none : it->second;
    }
};

TEST_F(ActivitySubmission, AChangedActivityGetsOneLoadControlEntryACreationNone) {
    auto planned = deliverActivity(1, "A1");
    planned->setSTATUS(std::string("E0001"));
    planned->PLAN_ACTVT();
    auto created = A::getInstance();
    created->setACTVT_ID("N1");
    created->CREATE_ACTVT();

    const auto plan = O::only(O::mv01(), {O::kACTVT});
    const auto collected = O::collect(plan);
    EXPECT_EQ(keys(collected, O::kACTVT), (std::vector<std::string>{"A1", "N1"}));
    const auto outcome = O::submit(plan, collected);
    EXPECT_EQ(outcome.submitted, 2);
    ASSERT_EQ(L::findByACTVT_ID("A1").size(), 1u);
    auto entry = L::findByACTVT_ID("A1").front();
    EXPECT_EQ(entry->USERID(), ZSettingController::upperCaseSyncUser().toStdString());
    EXPECT_EQ(entry->LOAD_ACTIVE_ACTVT_LDCTRLIM_ACTIVE(), "X");
    EXPECT_TRUE(entry->isSubmitted());
    EXPECT_TRUE(L::findByACTVT_ID("N1").empty());

    // Another round finds both waiting for their replay: nothing is sent or made again.
    const auto again = O::submit(plan, O::collect(plan));
    EXPECT_EQ(again.submitted, 0);
    EXPECT_EQ(again.awaiting, 2);
    EXPECT_EQ(L::findAll().size(), 1u);
}

TEST_F(ActivitySubmission, HeldBackCommentsAreReleasedOnlyWithoutAPendingActivity) {
    auto quiet = deliverActivity(1, "A1");
    auto busy = deliverActivity(2, "A2");
    auto released = deliverComment(10, *quiet);
    auto held = deliverComment(11, *busy);
    holdBack(*released, "primero");
    holdBack(*held, "segundo");
    busy->setSTATUS(std::string("E0001"));
    busy->PLAN_ACTVT();

    const auto collected = O::collect(O::only(O::mv01(), {O::kACTVT}));
    // A1 comes only through its released comment; A2 through its own change, not through its comment.
    EXPECT_EQ(keys(collected, O::kACTVT), (std::vector<std::string>{"A2", "A1"}));
    EXPECT_FALSE(SUP_MIRVOA_ACTVT_COMMENTS::find(10)->disableSubmit());
    EXPECT_TRUE(SUP_MIRVOA_ACTVT_COMMENTS::find(11)->disableSubmit());
    EXPECT_EQ(SUP_MIRVOA_ACTVT_COMMENTS::find(10)->getLastOperation(), "ACTVT_UPDATE_COMMENTS");
}

TEST_F(ActivitySubmission, OpenAndClosedActivitiesAreCountedApart) {
    auto a1 = deliverActivity(1, "A1");
    auto a2 = deliverActivity(2, "A2");
    a1->setSTATUS(std::string("E0001"));
    a1->PLAN_ACTVT();
    auto objective = SUP_MIRVOA_ACTVT_OBJECTIVES::getInstance();
    objective->setACTVTACTIVE1(a2);
    objective->setOBJECTIVE_CODE("0010");
    objective->ACTVT_ADD_OBJECTIVE();
    auto second = SUP_MIRVOA_ACTVT_OBJECTIVES::getInstance();
    second->setACTVTACTIVE1(a2);
    second->setOBJECTIVE_CODE("0020");
    second->ACTVT_ADD_OBJECTIVE();
    auto closed = SUP_MIRVOACTVT_CLOSED::getInstance();
    closed->setACTVT_ID("A1");
    closed->LOAD_ACTVT_GEN_DATA();
    // A1 open, A2 once for its two objectives, and A1 again among the closed ones.
    EXPECT_EQ(ZOperaciones::contarACTVTPendientes(), 3);
    const auto collected = O::collect(O::mv01());
    EXPECT_EQ(keys(collected, O::kACTVT_CLOSED), (std::vector<std::string>{"A1"}));
}

}  // namespace FILE_LOCAL
}  // namespace
