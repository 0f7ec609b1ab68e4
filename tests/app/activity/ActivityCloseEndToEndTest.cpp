// The activity service against the stand-in, told as one story: a close deferred while the activity's
// comment waits for its replay is completed by the check at the end of the synchronization that replays it, and
// goes in that same run; a follow-up visit made on the device replays with its identifier; a
// close the back end refuses is reported and leaves the list.
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVOA_ACTVT_COMMENTS.h"
#include "app/AppTestSupport.h"
#include "app/activity/ActivityPendingClosings.h"
#include "app/activity/ZActivityControl.h"
#include "app/operations/ZMBOController.h"
#include "app/operations/ZOperaciones.h"
#include "app/startup/ActivityDeviceTest.h"
#include "app/startup/CallbackTestSupport.h"
#include "backend/handlers/activities/ActivityDemoData.h"
#include "sync/SyncFixture.h"

namespace {
namespace FILE_LOCAL {

using callbacktest::HandlerRig;
using A = SUP_MIRVOACTVT_ACTIVE;
using C = ZActivityControl;

class ActivityCloseEndToEnd : public callbacktest::ActivityDeviceTest {
protected:
    void SetUp() override {
        callbacktest::ActivityDeviceTest::SetUp();
        PendingClosings::install(std::make_shared<ActivityPendingClosings>());
        backend::ActivityDemoOptions demo;
        demo.users = {"REP01"};
        demo.pointsOfUser = {{{standIn->demo.firstKeyOfUser[0], "Bar Uno"}}};
        demo.openPerUser = 8;
        demo.closedPerUser = 2;
        demo.today = "2026-03-11";
        enrolWith(demo);
        device->client()->synchronize();
    }
    void TearDown() override {
        PendingClosings::install(nullptr);
        callbacktest::ActivityDeviceTest::TearDown();
    }
    std::shared_ptr<A> planned(std::size_t nth) {
        auto list = A::findByStatus("E0002");
        return list.size() > nth ? list[nth] : nullptr;
    }
};

TEST_F(ActivityCloseEndToEnd, DeferredCloseFollowUpAndARefusedClose) {
    mobile::DatabaseScope mirvo(device->mirvo), cmkt(device->cmkt), joq(device->joq);
    auto a = planned(0);
    ASSERT_TRUE(a);
    const std::string id = a->ACTVT_ID();

    // The detail defers the close: the result comment is on its way, the next visit is stored, a plan is sent.
    C::crearComentario(a, "ZP02", "Pedido tomado");
    for (const auto& line : SUP_MIRVOA_ACTVT_COMMENTS::findByActvtIdAndTxtId(id, "ZP02")) line->submitPending();
    C::guardarFechaProximaVisita(id, mobile::DateTime::fromText("2026-03-24 09:00:00"));
    a = A::findByPrimaryKey(id);  // as the submission of its comment left it
    a->PLAN_ACTVT();
    a->submitPending();
    C::insertarPendienteCierre(a);
    EXPECT_FALSE(C::puedeModificarActividad(a));
    EXPECT_GE(ZOperaciones::contarACTVTPendientes(), 1);

    // One synchronization replays the comment and the plan; its end closes the activity, and the close goes with
    // the same run: off the list, and the history holds it with the stored next visit. No load of it follows.
    apptest::LogCapture refusals;
    sync("SyncGrpActvtActive");
    EXPECT_FALSE(refusals.contains("no existe en el sistema")) << refusals.text();
    EXPECT_FALSE(A::findByPrimaryKey(id)) << "the download took it off the open activities";
    EXPECT_FALSE(C::estaPendienteCerrar(id));
    EXPECT_FALSE(ZMBOController::MV01hasPendingOperations());
    EXPECT_FALSE(backEndRow("ACTVT_ACTIVE", {{"ACTVT_ID", id}})) << "the back end moved it to the history";
    const auto history = backEndRow("ACTVT_CLOSED", {{"ACTVT_ID", id}});
    ASSERT_TRUE(history);
    EXPECT_EQ((*history)["STATUS"], "E0003");
    EXPECT_EQ((*history)["NEXT_VISIT_DATE_INI"], "2026-03-24");
    sync("SyncGrpActvtClosed");
    EXPECT_TRUE(SUP_MIRVOACTVT_CLOSED::findByPrimaryKey(id));

    // The follow-up visit made on the device replays with its own identifier.
    auto followUp = C::crearActividadProximaVisita(a, mobile::DateTime::fromText("2026-03-24 09:00:00"), "Volver", std::nullopt);
    ASSERT_TRUE(followUp);
    ZMBOController::submitPendingOperationForMV01();
    sync("SyncGrpActvtActive");
    auto made = backEndRow("ACTVT_ACTIVE", {{"ACTVT_ID", followUp->ACTVT_ID()}});
    ASSERT_TRUE(made);
    EXPECT_EQ((*made)["STATUS"], "E0002");
    EXPECT_TRUE(backEndRow("A_ACTVT_RESPONSIBLE", {{"ACTVT_ID", followUp->ACTVT_ID()}, {"RESP_USERID", "REP01"}}));
    // Its load-control entry, queued by the end of that run, went with the same run.
    EXPECT_TRUE(backEndRow("ACTVT_ACTIVE_LDCTRL", {{"ACTVT_ID", followUp->ACTVT_ID()}, {"USERID", "REP01"}}));

    // A deferred close that the back end refuses: the message is reported and the activity leaves the list.
    auto other = planned(0);
    ASSERT_TRUE(other);
    const std::string otherId = other->ACTVT_ID();
    const std::string message = "Error del sistema central: la actividad está bloqueada";
    standIn->backend->scriptFailure({"CLOSE_ACTVT", otherId, "ACTVT_ACTIVE", message, 500, 1});
    C::insertarPendienteCierre(other);
    apptest::LogCapture log;
    sync("SyncGrpActvtActive");  // its end closes it, and the close is refused in the same run
    EXPECT_TRUE(log.contains(message)) << log.text();
    EXPECT_FALSE(C::estaPendienteCerrar(otherId));
    const auto kept = backEndRow("ACTVT_ACTIVE", {{"ACTVT_ID", otherId}});
    ASSERT_TRUE(kept);
    EXPECT_EQ((*kept)["STATUS"], "E0002");
}

}  // namespace FILE_LOCAL
}  // namespace

namespace {
namespace FILE_LOCAL {

// A creation and a comment the back end refuses: each is reported with the back end's words, the refused
// change is taken back on the device (the new activity goes with its responsible and comment, the comment
// line shows its downloaded text again) and nothing stays pending or listed.
TEST_F(ActivityCloseEndToEnd, RefusedCreationAndRefusedComment) {
    mobile::DatabaseScope mirvo(device->mirvo), cmkt(device->cmkt), joq(device->joq);
    auto source = planned(0);
    ASSERT_TRUE(source);
    auto made = C::crearActividadProximaVisita(source, mobile::DateTime::fromText("2026-03-24 09:00:00"), "Volver", std::nullopt);
    ASSERT_TRUE(made);
    const std::string madeId = made->ACTVT_ID();
    const std::string refusal = "Error del sistema central: el interlocutor está bloqueado";
    standIn->backend->scriptFailure({"CREATE_ACTVT", madeId, "ACTVT_ACTIVE", refusal, 500, 1});
    {
        apptest::LogCapture log;
        ZMBOController::submitPendingOperationForMV01();
        sync("SyncGrpActvtActive");
        EXPECT_TRUE(log.contains(refusal)) << log.text();
    }
    EXPECT_FALSE(backEndRow("ACTVT_ACTIVE", {{"ACTVT_ID", madeId}}));
    EXPECT_FALSE(A::findByPrimaryKey(madeId)) << "the refused creation is taken back";
    EXPECT_TRUE(SUP_MIRVOA_ACTVT_COMMENTS::findByACTVT_ID(madeId).empty()) << "with its comment";
    EXPECT_FALSE(C::estaPendienteCerrar(madeId));

    // A comment the back end refuses (it travels in its activity's record): reported, and the line shows what the
    // back end holds again; the activity stays open and may be changed again.
    auto other = planned(0);
    ASSERT_TRUE(other);
    const std::string id = other->ACTVT_ID();
    const bool modifiable = C::puedeModificarActividad(other);
    const std::string refused = "Error del sistema central: texto no admitido";
    standIn->backend->scriptFailure({"*", id, "ACTVT_ACTIVE", refused, 500, 1});
    C::crearComentario(other, "ZP02", "Texto rechazado");
    for (const auto& line : SUP_MIRVOA_ACTVT_COMMENTS::findByActvtIdAndTxtId(id, "ZP02")) line->submitPending();
    {
        apptest::LogCapture log;
        sync("SyncGrpActvtActive");
        EXPECT_TRUE(log.contains(refused)) << log.text();
    }
    EXPECT_FALSE(backEndRow("A_ACTVT_COMMENTS", {{"ACTVT_ID", id}, {"TEXTID", "ZP02"}, {"IND", "00"}}));
    for (const auto& line : SUP_MIRVOA_ACTVT_COMMENTS::findByActvtIdAndTxtId(id, "ZP02")) EXPECT_FALSE(line->isPending());
    auto after = A::findByPrimaryKey(id);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->STATUS(), "E0002");
    EXPECT_FALSE(after->isPending());
    EXPECT_EQ(C::puedeModificarActividad(after), modifiable) << after->replayPending();
}

}  // namespace FILE_LOCAL
}  // namespace
