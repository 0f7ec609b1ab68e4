// The callback handler's follow-up of open activities: a replayed creation is remembered once and waits while
// it still is a creation or already has its load-control entry; the closed-activity request records the
// closed load control and the closed activity with one load request of each child.
#include "CallbackTestSupport.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_ACTIVE_LDCTRL.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVOACTVT_CLOSE_LDCTRL.h"
#include "SUP_MIRVOC_ACTVT_COMMENTS.h"
#include "SUP_MIRVOMIRVODB.h"
#include "app/AppTestSupport.h"
#include "mobile/sync/SyncTypes.h"
#include "support/PackageDb.h"

namespace {
namespace FILE_LOCAL {

using callbacktest::HandlerRig;
using A = SUP_MIRVOACTVT_ACTIVE;

class ActivityCallback : public apptest::SettingsTest {
protected:
    void SetUp() override {
        apptest::SettingsTest::SetUp();
        set(ZSettingController::kLdapUser, QStringLiteral("rep01"));
        db = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(tmp.path());
    }
    void TearDown() override {
        db.close();
        apptest::SettingsTest::TearDown();
    }
    void endOfSynchronization() {
        mobile::sync::SyncContext context;
        context.status = mobile::sync::SyncStatus::kFinished;
        context.package = "MIRVO:1.0";
        rig.handler->onSynchronize({}, context);
    }
    static std::shared_ptr<A> created(const std::string& id) {
        auto a = A::getInstance();
        a->setACTVT_ID(id);
        a->CREATE_ACTVT();
        return a;
    }

    testsupport::TempDir tmp;
    testsupport::OpenDb db;
    HandlerRig rig;
};

TEST_F(ActivityCallback, AReplayedCreationIsRememberedOnceAndWaits) {
    auto a = created("N1");
    rig.handler->onReplaySuccess(a);
    rig.handler->onReplaySuccess(A::findByPrimaryKey("N1"));
    EXPECT_EQ(rig.handler->listOfActv(), (std::vector<std::int64_t>{a->surrogateKey()}));
    // Still its creation: no entry yet, and it stays remembered.
    endOfSynchronization();
    EXPECT_TRUE(SUP_MIRVOACTVT_ACTIVE_LDCTRL::findAll().empty());
    EXPECT_EQ(rig.handler->listOfActv().size(), 1u);

    // An entry made meanwhile: nothing more is made, and the activity stays remembered.
    ASSERT_TRUE(SUP_MIRVOACTVT_ACTIVE_LDCTRL::makeOnceFor("N1", "REP01"));
    endOfSynchronization();
    EXPECT_EQ(SUP_MIRVOACTVT_ACTIVE_LDCTRL::findAll().size(), 1u);
    EXPECT_EQ(rig.handler->listOfActv().size(), 1u);

    // A replayed change of an activity that is not a creation and has its entry is not remembered.
    auto other = testsupport::deliverRow<A>(db.db, 50, [](A& x) { x.setACTVT_ID("A1"); });
    ASSERT_TRUE(SUP_MIRVOACTVT_ACTIVE_LDCTRL::makeOnceFor("A1", "REP01"));
    rig.handler->onReplaySuccess(other);
    EXPECT_EQ(rig.handler->listOfActv().size(), 1u);
}

TEST_F(ActivityCallback, TheClosedActivityRequest) {
    auto a = testsupport::deliverRow<A>(db.db, 50, [](A& x) { x.setACTVT_ID("A1"); });
    rig.handler->cerrarActividad(a);

    const auto requests = SUP_MIRVOACTVT_CLOSE_LDCTRL::findByACTVT_ID("A1");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]->USERID(), "REP01");
    EXPECT_EQ(requests[0]->LOAD_ACTVT_CLOSEDIM_ACTIVE(), "REP01");
    EXPECT_TRUE(requests[0]->isSubmitted());

    auto closed = SUP_MIRVOACTVT_CLOSED::findByPrimaryKey("A1");
    ASSERT_TRUE(closed);
    EXPECT_TRUE(closed->isCreated());
    EXPECT_TRUE(closed->isSubmitted());
    EXPECT_EQ(closed->getLastOperation(), "create");
    EXPECT_EQ(closed->CACTVTCOMMENTSs().size(), 1u);
    EXPECT_EQ(closed->CACTVTOBJECTIVESs().size(), 1u);
    EXPECT_EQ(closed->CACTVTRESPONSIBLEs().size(), 1u);
    EXPECT_EQ(closed->CACTVTRESULTSs().size(), 1u);
    auto line = closed->CACTVTCOMMENTSs().front();
    EXPECT_EQ(line->IND(), "00");
    EXPECT_EQ(line->ACTVT_ID(), "A1");
    EXPECT_EQ(line->getLastOperation(), "create");
    EXPECT_TRUE(line->isSubmitted());
}

}  // namespace FILE_LOCAL
}  // namespace
