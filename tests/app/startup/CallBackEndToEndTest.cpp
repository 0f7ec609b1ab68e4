// The callback handler on a device synchronizing with the stand-in: the connection is announced, and a
// front change the back end refuses reaches the screens and the log with the back end's own message and is
// taken back on the device.
#include "CallbackTestSupport.h"
#include "SUP_MIRVOOTHER_DATA.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "app/AppTestSupport.h"
#include "app/operations/ZMBOController.h"
#include "sync/SyncFixture.h"

namespace {
namespace FILE_LOCAL {

using callbacktest::HandlerRig;
using N = CallBackNotifications;

TEST(CallBackHandlerEndToEnd, RefusedFrontChangeCarriesTheBackEndMessage) {
    testsupport::TempDir tmp;
    synctest::StandIn standIn(tmp.path() / "server", 8);
    synctest::Device device(standIn, tmp.path() / "device", synctest::kRep01);
    HandlerRig rig;
    {
        // Registered as the start-up does it: through the database classes of the calling thread.
        mobile::DatabaseScope cmkt(device.cmkt), mirvo(device.mirvo), joq(device.joq);
        rig.handler->registerWith(*device.app);
    }

    device.enrol();
    device.client()->synchronize();
    EXPECT_TRUE(rig.notes.names().contains(N::kConnectSuccess));
    const auto calls = rig.delegate.calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "necesitaSuscribir"), calls.end());

    const std::string key = standIn.demo.firstKeyOfUser[0];
    std::optional<std::string> before;
    {
        mobile::DatabaseScope scope(device.mirvo);
        auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(key);
        ASSERT_TRUE(head);
        before = head->FRENTE_COD();
        head->setFRENTE_COD(std::string(before == std::optional<std::string>("RC") ? "RP" : "RC"));
        head->PDV_HEAD_CHANGE_FRENTE();
        head->submitPending();
    }
    const std::string refusal = "Error del sistema central: el PdV está bloqueado";
    standIn.backend->scriptFailure({"update", key, "PDV_HEAD", refusal, 500, 1});
    rig.notes.clear();
    apptest::LogCapture log;
    device.client()->synchronize("SyncGrpPdvData");

    const auto names = rig.notes.names();
    EXPECT_TRUE(names.contains(N::kInicioSincronizacion));
    EXPECT_TRUE(names.contains(N::kFinSincronizacion));
    const auto failure = rig.notes.only(N::kPDVChangeFrenteFailure);
    const QString message = failure.userInfo.value(N::kMessage).toString();
    EXPECT_TRUE(message.endsWith(QString::fromStdString(" \n Error: " + refusal))) << message.toStdString();
    EXPECT_TRUE(log.contains(refusal)) << "the failure is logged with the back end's message";

    mobile::DatabaseScope mirvo(device.mirvo), cmkt(device.cmkt), joq(device.joq);
    auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(key);
    EXPECT_FALSE(head->isPending());
    EXPECT_EQ(head->FRENTE_COD(), before);

    // The submission reads the connection of the registered application: connected now, so a change goes.
    auto other = SUP_MIRVOPDV::findByPrimaryKey(key)->OTHERDATA().at(0);
    other->setREST_DAY(std::string("Martes"));
    other->UPDATE_PDV_OTHER_DATA();
    apptest::LogCapture submission;
    ZMBOController::submitPendingOperationForMV01();
    EXPECT_TRUE(submission.contains("Enviando PDV :" + key)) << submission.text();
    device.app->stopConnection(std::chrono::seconds(5));
    ZMBOController::submitPendingOperationForMV01();
    EXPECT_TRUE(submission.contains("Existen operaciones pendientes y no se han podido enviar"));
    ZMBOController::setConnectionStatusSource(nullptr);
}

}  // namespace FILE_LOCAL
}  // namespace
