// A representative's activities against the stand-in, told as one story: the groups come down (open
// activities, history, directory, value lists; nobody else's activities, whatever user the device names);
// a creation with its children replays with its identifier and gets its load-control entry at the next end
// of synchronization; a plan; a close moves the activity to the history; a refused close reaches the
// failure callback with the back end's message and is taken back.
#include "ActivityDeviceTest.h"
#include "CallbackTestSupport.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_ACTIVE_LDCTRL.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVOACTVT_OBJECTIVE_CUST.h"
#include "SUP_MIRVOACTVT_PROCDUR_CUST.h"
#include "SUP_MIRVOA_ACTVT_COMMENTS.h"
#include "SUP_MIRVOA_ACTVT_OBJECTIVES.h"
#include "SUP_MIRVOEMPLOYEE.h"
#include "app/AppTestSupport.h"
#include "app/operations/ZMBOController.h"
#include "backend/handlers/activities/ActivityDemoData.h"
#include "mobile/values/Date.h"
#include "mobile/values/Time.h"
#include "sync/SyncFixture.h"

namespace {
namespace FILE_LOCAL {

using callbacktest::HandlerRig;
using A = SUP_MIRVOACTVT_ACTIVE;

class ActivityEndToEnd : public callbacktest::ActivityDeviceTest {
protected:
    void SetUp() override {
        callbacktest::ActivityDeviceTest::SetUp();
        backend::ActivityDemoOptions demo;
        demo.users = {"REP01", "REP02"};
        // "Visita punto de venta en Café El Tranvía" reaches 40 bytes inside the "í": the cut keeps it whole.
        demo.pointsOfUser = {{{standIn->demo.firstKeyOfUser[0], "Café El Tranvía"}},
                             {{standIn->demo.firstKeyOfUser[1], "Bar Dos"}}};
        demo.openPerUser = 12;
        demo.closedPerUser = 20;
        demo.today = "2026-03-11";
        summary = enrolWith(demo);
    }

    backend::ActivityDemoSummary summary;
};

TEST_F(ActivityEndToEnd, GroupsComeDownForTheAuthenticatedUserOnly) {
    device->client()->synchronize();
    mobile::DatabaseScope scope(device->mirvo);
    EXPECT_EQ(A::findAll().size(), 12u);
    EXPECT_EQ(SUP_MIRVOACTVT_CLOSED::findAll().size(), 20u);
    for (const auto& a : A::findAll()) EXPECT_EQ(a->ACTVT_ID().substr(0, 3), "400") << "another user's activity";
    const auto first = A::findByPrimaryKey(summary.firstOpenOfUser[0]);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->AACTVTRESPONSIBLEs().empty());
    auto closed = SUP_MIRVOACTVT_CLOSED::findAll().front();
    EXPECT_FALSE(closed->CACTVTRESPONSIBLEs().empty());
    EXPECT_TRUE(SUP_MIRVOEMPLOYEE::findByPrimaryKey("REP01"));
    EXPECT_FALSE(SUP_MIRVOACTVT_OBJECTIVE_CUST::findByACTVT_TYPE("ZP10").empty());
    ASSERT_TRUE(SUP_MIRVOACTVT_PROCDUR_CUST::findByPrimaryKey("ZP60"));
    EXPECT_EQ(SUP_MIRVOACTVT_PROCDUR_CUST::findByPrimaryKey("ZP60")->DURATION().toString(), "45.5");
    EXPECT_FALSE(SUP_MIRVOACTVT_PROCDUR_CUST::findByPrimaryKey("ZP80"));

    // A device that names another user in its parameters still gets its own user's activities.
    auto parameters = A::getSynchronizationParameters();
    parameters->setParameterValue(std::string("REP02"));
    parameters->save();
    try {
        sync("SyncGrpActvtActive");
    } catch (const std::exception&) {
        // Refusing the synchronization is as safe as ignoring the parameter.
    }
    for (const auto& a : A::findAll()) EXPECT_EQ(a->ACTVT_ID().substr(0, 3), "400") << "another user's activity";
}

TEST_F(ActivityEndToEnd, CreationPlanCloseAndARefusedClose) {
    device->client()->synchronize();
    mobile::DatabaseScope mirvo(device->mirvo), cmkt(device->cmkt), joq(device->joq);

    // A creation made on the device, with its responsible, objective and a comment of two lines.
    const std::string created = "N000000001";
    auto a = visitBeingCreated(created);
    auto objective = SUP_MIRVOA_ACTVT_OBJECTIVES::getInstance();
    objective->setACTVTACTIVE1(a);
    objective->setOBJECTIVE_CODE("0010");
    objective->setCODEGRUPPE("ZO100010");
    objective->setCOUNTER("0");
    objective->ACTVT_ADD_OBJECTIVE();
    auto comment = SUP_MIRVOA_ACTVT_COMMENTS::getInstance();
    comment->setACTVTACTIVE1(a);
    comment->setIND("00");
    comment->setTEXTID("ZP01");
    comment->ACTVT_UPSERT_COMMENT(std::string(150, 'x'));
    a->CREATE_ACTVT();
    ZMBOController::submitPendingOperationForMV01();
    sync("SyncGrpActvtActive");

    ASSERT_TRUE(backEndRow("ACTVT_ACTIVE", {{"ACTVT_ID", created}})) << "the device's identifier is kept";
    EXPECT_TRUE(backEndRow("A_ACTVT_COMMENTS", {{"ACTVT_ID", created}, {"TEXTID", "ZP01"}, {"IND", "01"}}));
    auto main = backEndRow("A_ACTVT_RESPONSIBLE", {{"ACTVT_ID", created}, {"RESP_USERID", "REP01"}});
    ASSERT_TRUE(main);
    EXPECT_TRUE((*main)["NAME_FIRST"].is_string()) << "the back end names its employee";
    auto back = A::findByPrimaryKey(created);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->pending());
    EXPECT_EQ(SUP_MIRVOA_ACTVT_COMMENTS::findByActvtIdAndTxtId(created, "ZP01").size(), 2u);
    // The end of that synchronization made the entry; the load-control group carries it.
    EXPECT_TRUE(rig.handler->listOfActv().empty());
    ASSERT_EQ(SUP_MIRVOACTVT_ACTIVE_LDCTRL::findByACTVT_ID(created).size(), 1u);
    sync("SyncGrpActiveActvtLoadCtrl");
    EXPECT_TRUE(backEndRow("ACTVT_ACTIVE_LDCTRL", {{"ACTVT_ID", created}, {"USERID", "REP01"}}));

    // A plan of an unplanned activity.
    auto unplanned = A::findByStatus("E0001");
    ASSERT_FALSE(unplanned.empty());
    auto plan = unplanned.front();
    const std::string planned = plan->ACTVT_ID();
    plan->setSTATUS(std::string("E0002"));
    plan->setDATE_INI(mobile::Date::fromText("2026-03-13"));
    plan->setDATE_FIN(mobile::Date::fromText("2026-03-13"));
    plan->setTIME_INI(mobile::Time::fromText("09:00:00"));
    plan->setTIME_FIN(mobile::Time::fromText("10:00:00"));
    plan->PLAN_ACTVT();
    plan->submitPending();
    sync("SyncGrpActvtActive");
    auto planRow = backEndRow("ACTVT_ACTIVE", {{"ACTVT_ID", planned}});
    ASSERT_TRUE(planRow);
    EXPECT_EQ((*planRow)["STATUS"], "E0002");
    EXPECT_EQ((*planRow)["DATE_INI"], "2026-03-13");

    // A close moves the activity to the history.
    auto close = A::findByPrimaryKey(planned);
    close->setCLOUSURE_DATE(mobile::Date::fromText("2026-03-13"));
    close->setCLOUSURE_TIME(mobile::Time::fromText("10:05:00"));
    close->setSTATUS(std::string("E0003"));
    close->CLOSE_ACTVT();
    close->submitPending();
    sync("SyncGrpActvtActive");
    sync("SyncGrpActvtClosed");
    EXPECT_FALSE(A::findByPrimaryKey(planned));
    auto history = SUP_MIRVOACTVT_CLOSED::findByPrimaryKey(planned);
    ASSERT_TRUE(history);
    EXPECT_EQ(history->STATUS(), "E0003");
    EXPECT_FALSE(history->CACTVTRESPONSIBLEs().empty());

    // A close the back end refuses: its message reaches the failure callback and the close is taken back.
    auto refused = A::findByStatus("E0002");
    ASSERT_FALSE(refused.empty());
    auto other = refused.front();
    const std::string otherId = other->ACTVT_ID();
    const std::string message = "Error del sistema central: la actividad está bloqueada";
    standIn->backend->scriptFailure({"CLOSE_ACTVT", otherId, "ACTVT_ACTIVE", message, 500, 1});
    other->setSTATUS(std::string("E0003"));
    other->CLOSE_ACTVT();
    other->submitPending();
    apptest::LogCapture log;
    sync("SyncGrpActvtActive");
    EXPECT_TRUE(log.contains(message)) << log.text();
    auto after = A::findByPrimaryKey(otherId);
    ASSERT_TRUE(after);
    EXPECT_FALSE(after->pending());
    EXPECT_EQ(after->STATUS(), "E0002");
    EXPECT_EQ((*backEndRow("ACTVT_ACTIVE", {{"ACTVT_ID", otherId}}))["STATUS"], "E0002");
}

TEST_F(ActivityEndToEnd, CancelOtherOperationsAndTheClosedRequest) {
    device->client()->synchronize();
    mobile::DatabaseScope mirvo(device->mirvo), cmkt(device->cmkt), joq(device->joq);
    auto planned = A::findByStatus("E0002");
    ASSERT_GE(planned.size(), 3u);

    // An operation the back end does not answer is refused with its log record and taken back.
    auto updated = planned[0];
    const std::string updatedId = updated->ACTVT_ID();
    updated->UPDATE_ACTVT();
    updated->submitPending();
    {
        apptest::LogCapture log;
        sync("SyncGrpActvtActive");
        EXPECT_TRUE(log.contains("Operación no soportada por el sistema: UPDATE_ACTVT")) << log.text();
    }
    EXPECT_FALSE(A::findByPrimaryKey(updatedId)->pending());

    // A cancelled activity leaves the open ones for the history.
    auto cancelled = planned[1];
    const std::string cancelledId = cancelled->ACTVT_ID();
    cancelled->setSTATUS(std::string("E0009"));
    cancelled->PLAN_ACTVT();
    cancelled->submitPending();
    sync("SyncGrpActvtActive");
    sync("SyncGrpActvtClosed");
    EXPECT_FALSE(A::findByPrimaryKey(cancelledId));
    ASSERT_TRUE(SUP_MIRVOACTVT_CLOSED::findByPrimaryKey(cancelledId));
    EXPECT_EQ(SUP_MIRVOACTVT_CLOSED::findByPrimaryKey(cancelledId)->STATUS(), "E0009");

    // The closed form of a closed activity, asked for by the callback handler's request.
    auto closing = planned[2];
    const std::string closingId = closing->ACTVT_ID();
    closing->setSTATUS(std::string("E0003"));
    closing->CLOSE_ACTVT();
    closing->submitPending();
    sync("SyncGrpActvtActive");
    rig.handler->cerrarActividad(closing);
    apptest::LogCapture log;
    sync("SyncGrpClosedActvtLoadCtrl");
    sync("SyncGrpActvtClosed");
    EXPECT_FALSE(log.contains("refused")) << log.text();
    EXPECT_TRUE(backEndRow("ACTVT_CLOSE_LDCTRL", {{"ACTVT_ID", closingId}, {"USERID", "REP01"}}));
    auto history = SUP_MIRVOACTVT_CLOSED::findByPrimaryKey(closingId);
    ASSERT_TRUE(history);
    EXPECT_FALSE(history->pending());
    EXPECT_EQ(history->STATUS(), "E0003");
    for (const auto& r : history->CACTVTRESPONSIBLEs()) EXPECT_FALSE(r->RESP_USERID().empty()) << "a request row stayed";
}

}  // namespace FILE_LOCAL
}  // namespace
