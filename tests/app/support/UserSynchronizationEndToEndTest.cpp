// What a screen queues in any package is sent by the user's synchronization (the support screen's run): queued,
// then the run, and the back end has taken it and nothing of it is left pending on the device.
#include "app/operations/ZMBOController.h"
#include "app/shell/LiveDeviceFixture.h"
#include "app/support/ZSincronizacionProceso.h"

#include "SUP_CMKTACTION.h"
#include "SUP_CMKTACTION_QUOTA_DATA.h"
#include "SUP_JOQ00CLIE_TIPOEST.h"
#include "SUP_JOQ00VAL_TIPOESTABLECIM.h"
#include "SUP_MIRVOOTHER_DATA.h"
#include "SUP_MIRVOPDV.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

class UserSynchronizationEndToEnd : public shelltest::LiveDeviceFixture {};

struct QueuedChange {
    const char* package;
    const char* entity;  // the root the change travels with, as replayed
    // Queues the change as its screen does; false when the demo data has nothing to change.
    std::function<bool(synctest::StandIn&)> queue;
    std::function<bool()> stillPending;
};

TEST_F(UserSynchronizationEndToEnd, EveryPackagesQueuedChangeIsSentByTheUsersSynchronization) {
    const QueuedChange changes[] = {
        {"MIRVO", "PDV",
         [](synctest::StandIn& s) {
             auto root = SUP_MIRVOPDV::findByPrimaryKey(s.demo.firstKeyOfUser[0]);
             if (!root || root->OTHERDATA().empty()) return false;
             auto other = root->OTHERDATA().front();
             other->setREST_DAY(std::string("Martes"));
             other->UPDATE_PDV_OTHER_DATA();
             return true;
         },
         [] { return !SUP_MIRVOOTHER_DATA::getPendingObjects().empty(); }},
        {"CMKT", "ACTION",
         [](synctest::StandIn&) {
             // A closing's quota re-read: queued, never submitted by the closing.
             for (const auto& action : SUP_CMKTACTION::findAllOrderdByDates())
                 if (action && !action->ACTIONQUOTADATAs().empty()) {
                     auto quota = action->ACTIONQUOTADATAs().front();
                     quota->setBU_PARTNER(std::string("REP01"));
                     quota->READ_QUOTA();
                     return true;
                 }
             return false;
         },
         [] { return !SUP_CMKTACTION_QUOTA_DATA::getPendingObjects().empty(); }},
        {"JOQ00", "CLIE_TIPOEST",
         [](synctest::StandIn&) {
             const auto rows = SUP_JOQ00CLIE_TIPOEST::findAll();
             if (rows.empty() || !rows.front()) return false;
             auto row = rows.front();
             // Another of the values the back end offers.
             for (const auto& value : SUP_JOQ00VAL_TIPOESTABLECIM::findAll())
                 if (value && value->COD_TIPOEST() != row->COD_TIPOEST()) {
                     row->setCOD_TIPOEST(value->COD_TIPOEST());
                     row->CLIE_TIPOEST_UPDATE();
                     return true;
                 }
             return false;
         },
         [] { return !SUP_JOQ00CLIE_TIPOEST::getPendingObjects().empty(); }},
    };
    services->status = AppServices::kStatusConnected;
    enrolDevice(10);
    synchronizeAll();
    ZMBOController::setConnectionStatusSource([] { return AppServices::kStatusConnected; });
    for (const auto& change : changes) {
        SCOPED_TRACE(change.package);
        {
            mobile::DatabaseScope cmkt(device->cmkt), mirvo(device->mirvo), joq(device->joq);
            ASSERT_TRUE(change.queue(*standIn)) << "the demo data has a row to change";
            ASSERT_TRUE(change.stillPending());
        }
        device->handler->clear();

        ZSincronizacionProceso proceso(nullptr, {}, nullptr, {});
        proceso.marcarInicio();
        std::thread run([&] { proceso.ejecutar(); });
        ASSERT_TRUE(shelltest::waitUntil([&] { return !proceso.enCurso(); }, 120000));
        run.join();

        EXPECT_EQ(device->handler->count(std::string("replaySuccess:") + change.entity + ":"), 1u);
        EXPECT_EQ(device->handler->count("replayFailure:"), 0u);
        mobile::DatabaseScope cmkt(device->cmkt), mirvo(device->mirvo), joq(device->joq);
        EXPECT_FALSE(change.stillPending());
    }
    ZMBOController::setConnectionStatusSource(nullptr);
}

}  // namespace
