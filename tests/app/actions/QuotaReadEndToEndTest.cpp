// A closing's quota re-read is the user's queued work like any other: counted while it waits, and sent by the
// user's synchronization, after which nothing of it is left pending.
#include "app/operations/PendingKinds.h"
#include "app/operations/ZMBOController.h"
#include "app/operations/ZOperaciones.h"
#include "app/shell/LiveDeviceFixture.h"
#include "app/support/ZSincronizacionProceso.h"

#include "SUP_CMKTACTION.h"
#include "SUP_CMKTACTION_QUOTA_DATA.h"

#include <gtest/gtest.h>

namespace {

class QuotaReadEndToEnd : public shelltest::LiveDeviceFixture {};

TEST_F(QuotaReadEndToEnd, AQueuedReadIsCountedThenSentByTheUsersSynchronization) {
    services->status = AppServices::kStatusConnected;
    startSynchronizedDevice(10);
    ZMBOController::setConnectionStatusSource([] { return AppServices::kStatusConnected; });
    mobile::DatabaseScope cmkt(device->cmkt), mirvo(device->mirvo), joq(device->joq);

    std::shared_ptr<SUP_CMKTACTION_QUOTA_DATA> quota;
    for (const auto& action : SUP_CMKTACTION::findAllOrderdByDates())
        if (action && !action->ACTIONQUOTADATAs().empty()) {
            quota = action->ACTIONQUOTADATAs().front();
            break;
        }
    ASSERT_TRUE(quota) << "the demo data gives rep01 an action with a quota";
    quota->setBU_PARTNER(std::string("REP01"));
    quota->READ_QUOTA();

    const PendingKind& kind = PendingKinds::kind(PendingKinds::kACTION_QUOTA);
    EXPECT_EQ(ZOperaciones::contar(kind), 1);
    EXPECT_TRUE(ZMBOController::MV01hasPendingOperations());

    // The user's synchronization: the pending operations, then the marketing package.
    EXPECT_FALSE(ZSincronizacionProceso::enviarOperacionesPendientes(*ZSincronizacionServicios::shared()));
    device->client(device->cmkt)->synchronize();

    EXPECT_EQ(ZOperaciones::contar(kind), 0);
    EXPECT_TRUE(SUP_CMKTACTION_QUOTA_DATA::getPendingObjects().empty());
    ZMBOController::setConnectionStatusSource(nullptr);
}

}  // namespace
