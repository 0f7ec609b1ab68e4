// What a screen queues in any package is sent by the user's synchronization (the support screen's run): queued,
// then the run, and the back end has taken it and nothing is left pending or waiting in any package's replay
// queue, in an order the back end accepts (no load of a visit after its close). What the run's own end queues (a
// deferred close) is told by ActivityCloseEndToEnd, whose device has the application's callback handler.
#include "app/activity/ActivityClosing.h"
#include "app/activity/ActivityPendingClosings.h"
#include "app/activity/ZActivityControl.h"
#include "app/operations/ZMBOController.h"
#include "app/shell/LiveDeviceFixture.h"
#include "app/support/ZSincronizacionProceso.h"

#include "SUP_CMKTACTION.h"
#include "SUP_CMKTACTION_QUOTA_DATA.h"
#include "SUP_JOQ00CLIE_TIPOEST.h"
#include "SUP_JOQ00VAL_TIPOESTABLECIM.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOOTHER_DATA.h"
#include "SUP_MIRVOPDV.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

class UserSynchronizationEndToEnd : public shelltest::LiveDeviceFixture {};

struct QueuedChange {
    const char* package;
    const char* entity;   // the root the change travels with, as replayed
    std::size_t replays;  // how many replays of that root the change makes
    // Queues the change as its screen does; false when the demo data has nothing to change.
    std::function<bool(synctest::StandIn&)> queue;
    std::function<bool()> stillPending;
};

// A planned visit of the user closed as its detail closes it; false when the demo data has none left.
bool closeVisit(std::string& id, const ClosingInput& input) {
    for (const auto& a : SUP_MIRVOACTVT_ACTIVE::findByStatus("E0002")) {
        if (!a || a->isPending() || ZActivityControl::estaPendienteCerrar(a->ACTVT_ID())) continue;
        id = a->ACTVT_ID();
        return !ActivityClosing::finalizeActivityGuarded(a, input);
    }
    return false;
}

bool nothingWaits(const std::shared_ptr<mobile::Database>& db) { return db->isReplayQueueEmpty() && !db->hasPendingOperations(); }

TEST_F(UserSynchronizationEndToEnd, EveryPackagesQueuedChangeIsSentByTheUsersSynchronization) {
    std::string closed;
    PendingClosings::install(std::make_shared<ActivityPendingClosings>());
    const QueuedChange changes[] = {
        {"MIRVO", "PDV", 1,
         [](synctest::StandIn& s) {
             auto root = SUP_MIRVOPDV::findByPrimaryKey(s.demo.firstKeyOfUser[0]);
             if (!root || root->OTHERDATA().empty()) return false;
             auto other = root->OTHERDATA().front();
             other->setREST_DAY(std::string("Martes"));
             other->UPDATE_PDV_OTHER_DATA();
             return true;
         },
         [] { return !SUP_MIRVOOTHER_DATA::getPendingObjects().empty(); }},
        {"CMKT", "ACTION", 1,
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
        {"JOQ00", "CLIE_TIPOEST", 1,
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
        // Closed at once: no load of it may follow the close.
        {"MIRVO", "ACTVT_ACTIVE", 1, [&closed](synctest::StandIn&) { return closeVisit(closed, {}); },
         [&closed] { return SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(closed) != nullptr; }},
    };
    services->status = AppServices::kStatusConnected;
    enrolDevice(10, {}, [](seeder::DemoOptions& demo) { demo.openActivitiesPerUser = 4; });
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

        EXPECT_EQ(device->handler->count(std::string("replaySuccess:") + change.entity + ":"), change.replays);
        EXPECT_EQ(device->handler->count("replayFailure:"), 0u);
        mobile::DatabaseScope cmkt(device->cmkt), mirvo(device->mirvo), joq(device->joq);
        EXPECT_FALSE(change.stillPending());
        for (const auto& db : {device->mirvo, device->cmkt, device->joq})
            EXPECT_TRUE(nothingWaits(db)) << db->package().identity().package;
        EXPECT_FALSE(ZMBOController::MV01hasPendingOperations());
    }
    ZMBOController::setConnectionStatusSource(nullptr);
    PendingClosings::install(nullptr);
}

}  // namespace
