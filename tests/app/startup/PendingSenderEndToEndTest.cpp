// Work that reaches the back end without the user asking: a visit created on the device and a point of sale's change
// go with the next check while the device is connected, soon after they are saved, in virtual time; offline nothing
// goes until the connection or the system's network is back.
#include "ActivityDeviceTest.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "app/activity/ActivityDetailStore.h"
#include "app/common/PackageDataWorker.h"
#include "app/network/ZNetworkUtils.h"
#include "app/shell/ShellTestSupport.h"
#include "app/sync/CallBackNotifications.h"
#include "app/sync/PendingSender.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Reachability.h"
#include "mobile/core/VirtualClock.h"
#include "mobile/sync/SyncTypes.h"

#include <atomic>
#include <functional>
#include <memory>

namespace {
namespace FILE_LOCAL {

using A = SUP_MIRVOACTVT_ACTIVE;

class PendingSenderEndToEnd : public callbacktest::ActivityDeviceTest {
protected:
    void SetUp() override {
        callbacktest::ActivityDeviceTest::SetUp();
        backend::ActivityDemoOptions demo;
        demo.users = {"REP01", "REP02"};
        demo.pointsOfUser = {{{standIn->demo.firstKeyOfUser[0], "Bar Uno"}}, {{standIn->demo.firstKeyOfUser[1], "Bar Dos"}}};
        demo.openPerUser = 4;
        demo.closedPerUser = 2;
        demo.today = "2026-03-11";
        enrolWith(demo);
        device->client()->synchronize();
        device->client(device->cmkt)->subscribe();
        device->client(device->joq)->subscribe();
    }
    void TearDown() override {
        if (sender) sender->stop();
        drainLane();
        ZNetworkUtils::setReachability(nullptr);
        callbacktest::ActivityDeviceTest::TearDown();
    }

    // Time moves on by `d`, one due check at a time: each has run (and set the next) before time goes further.
    void pass(std::chrono::seconds d) {
        const mobile::SystemTime end = clock->now() + d;
        while (clock->now() < end) {
            const auto due = sender ? sender->nextCheck() : std::nullopt;
            clock->advanceTo(due && *due > clock->now() && *due < end ? *due : end);
            drainLane();
        }
    }
    // The main thread keeps its loop running meanwhile, as in the application: the check may ask it for things.
    static void drainLane() {
        auto done = std::make_shared<std::atomic<bool>>(false);
        PackageDataWorker::inOrder(PendingSender::kLane, "de la prueba", [done] { *done = true; });
        ASSERT_TRUE(shelltest::settleUntil([&] { return done->load(); }, 60000));
    }

    // The visits' replies ask the back end for their data: those requests go with the check that follows; then the
    // checks go back to one a minute (nothing more waits).
    void expectChecksSettle() {
        EXPECT_EQ(sender->nextCheck(), clock->now() + PendingSender::kSoon) << "the requests the replies recorded";
        pass(PendingSender::kSoon);
        EXPECT_FALSE(device->mirvo->hasWorkToSend());
        EXPECT_EQ(sender->nextCheck(), clock->now() + PendingSender::kCheck);
    }
    // A visit as the creation form records it: created on the device, nothing submitted.
    std::string createVisit(const std::string& id) {
        visitBeingCreated(id)->CREATE_ACTVT();
        return id;
    }
    // A point of sale's front changed and handed over, as its screen does; the front it now has.
    std::string changeFront(std::shared_ptr<SUP_MIRVOPDV_HEAD> h) {
        const std::string front = h->FRENTE_COD() == std::optional<std::string>("RC") ? "FC" : "RC";
        h->setFRENTE_COD(front);
        h->PDV_HEAD_CHANGE_FRENTE();
        h->submitPending();
        return front;
    }
    std::optional<std::string> backEndFront(const std::string& key) {
        const auto row = standIn->backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", key}});
        if (!row || !(*row)["FRENTE_COD"].is_string()) return std::nullopt;
        return (*row)["FRENTE_COD"].get<std::string>();
    }

    std::shared_ptr<mobile::VirtualClock> clock = std::make_shared<mobile::VirtualClock>(mobile::SystemTime{});
    std::shared_ptr<PendingSender> sender;
};

// What waited for the sending to start (work of an earlier run, recorded before the connection) goes as it starts, not
// a minute later.
TEST_F(PendingSenderEndToEnd, AConnectedDeviceSendsWhatWaitsAsTheSendingStarts) {
    mobile::DatabaseScope mirvo(device->mirvo), cmkt(device->cmkt), joq(device->joq);
    const std::string visit = createVisit("N000000001");
    auto heads = SUP_MIRVOPDV_HEAD::findAll();
    ASSERT_FALSE(heads.empty());
    const std::string key = heads.front()->PDV_KEY();
    const std::string front = changeFront(heads.front());
    // The visit's detail holds its object from before the check.
    const auto held = A::findByPrimaryKey(visit);
    ASSERT_TRUE(ActivityDetailStore::pendingCreation(held));

    sender = PendingSender::create({}, clock);
    EXPECT_FALSE(backEndRow("ACTVT_ACTIVE", {{"ACTVT_ID", visit}})) << "nothing goes before the sending starts";
    sender->start();
    EXPECT_EQ(sender->nextCheck(), clock->now()) << "the first check is due as the sending starts";
    clock->advance(std::chrono::seconds(0));
    drainLane();
    EXPECT_TRUE(backEndRow("ACTVT_ACTIVE", {{"ACTVT_ID", visit}})) << "the visit reached the back end";
    auto created = A::findByPrimaryKey(visit);
    ASSERT_TRUE(created);
    EXPECT_FALSE(created->isCreated());
    EXPECT_FALSE(ActivityDetailStore::pendingCreation(held)) << "the open visit still counts as not created, cannot be closed";
    EXPECT_EQ(backEndFront(key), front) << "the point of sale's change reached the back end";
    EXPECT_FALSE(SUP_MIRVOPDV_HEAD::findByPrimaryKey(key)->pending());
    EXPECT_FALSE(device->mirvo->hasWorkToSend());
    expectChecksSettle();
}

// A change saved while connected goes within the batching delay, not at the minute's check, whichever kind of change
// it is; a burst of changes goes in one check.
TEST_F(PendingSenderEndToEnd, ChangesSavedWhileConnectedGoTogetherSoon) {
    mobile::DatabaseScope mirvo(device->mirvo), cmkt(device->cmkt), joq(device->joq);
    auto heads = SUP_MIRVOPDV_HEAD::findAll();
    ASSERT_FALSE(heads.empty());
    const std::string key = heads.front()->PDV_KEY();
    sender = PendingSender::create({}, clock);
    sender->start();
    const auto started = clock->now();
    pass(std::chrono::seconds(30));

    const auto saved = clock->now();
    const std::string front = changeFront(heads.front());
    EXPECT_EQ(sender->nextCheck(), saved + PendingSender::kSoon) << "the save asked for a check";
    pass(std::chrono::seconds(5));
    const std::string visit = createVisit("N000000002");
    pass(std::chrono::seconds(5));
    const std::string another = createVisit("N000000003");
    EXPECT_EQ(sender->nextCheck(), saved + PendingSender::kSoon) << "the burst keeps the first save's check";

    pass(std::chrono::duration_cast<std::chrono::seconds>(saved + PendingSender::kSoon - clock->now()) - std::chrono::seconds(1));
    EXPECT_NE(backEndFront(key), front) << "nothing goes before the check";
    EXPECT_FALSE(backEndRow("ACTVT_ACTIVE", {{"ACTVT_ID", visit}}));
    pass(std::chrono::seconds(1));
    EXPECT_LT(clock->now(), started + PendingSender::kCheck) << "the minute's check had not come";
    EXPECT_EQ(backEndFront(key), front);
    EXPECT_TRUE(backEndRow("ACTVT_ACTIVE", {{"ACTVT_ID", visit}})) << "the visits went with it";
    EXPECT_TRUE(backEndRow("ACTVT_ACTIVE", {{"ACTVT_ID", another}}));
    expectChecksSettle();
}

// Offline, by the middleware connection's loss or by the system's word that there is no network while the connection
// stays up, nothing goes; the work goes within the batching delay of either coming back, not at the minute's check.
TEST_F(PendingSenderEndToEnd, OfflineNothingGoesUntilTheConnectionOrTheNetworkIsBack) {
    mobile::DatabaseScope mirvo(device->mirvo), cmkt(device->cmkt), joq(device->joq);
    std::atomic<int> status{mobile::sync::ConnectionStatus::kConnected};
    ZMBOController::setConnectionStatusSource([&status] { return status.load(); });
    // Tells the default centre of its changes, as the system's does.
    auto network = std::make_shared<foundation::Reachability>();
    ZNetworkUtils::setReachability(network);
    struct Case {
        const char* what;
        std::function<void()> lose, comeBack;
    };
    const Case cases[] = {
        {"the connection", [&] { status = 0; },
         [&] {
             status = mobile::sync::ConnectionStatus::kConnected;
             foundation::NotificationCenter::defaultCenter().post(CallBackNotifications::kConnectSuccess);
         }},
        {"the system's network", [&] { network->setOverride(foundation::NetworkStatus::NotReachable); },
         [&] { network->setOverride(foundation::NetworkStatus::ReachableViaWiFi); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto heads = SUP_MIRVOPDV_HEAD::findAll();
        ASSERT_FALSE(heads.empty());
        const std::string key = heads.front()->PDV_KEY();
        const auto before = backEndFront(key);
        c.lose();
        apptest::drainEvents();
        sender = PendingSender::create({}, clock);
        sender->start();
        pass(std::chrono::seconds(1));  // the check at the start finds the device offline
        const std::string front = changeFront(heads.front());
        EXPECT_EQ(sender->nextCheck(), clock->now() + PendingSender::kSoon);
        // Back well before the minute's next check, which would send it anyway.
        pass(PendingSender::kCheck * 3 - std::chrono::seconds(15));
        EXPECT_EQ(backEndFront(key), before) << "sent while offline";
        EXPECT_TRUE(SUP_MIRVOPDV_HEAD::findByPrimaryKey(key)->pending());

        const auto back = clock->now();
        c.comeBack();
        apptest::drainEvents();
        EXPECT_EQ(sender->nextCheck(), back + PendingSender::kSoon);
        pass(PendingSender::kSoon);
        EXPECT_EQ(backEndFront(key), front);
        sender->stop();
        drainLane();
    }
}

}  // namespace FILE_LOCAL
}  // namespace
