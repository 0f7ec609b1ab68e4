// Synchronization runs against a stand-in in process (subscription, the initial full synchronization and its
// failure), the completion record and daily rule in virtual time, and the pending activity lists.
#include "SyncControllerTestSupport.h"

#include "foundation/Dates.h"
#include "mobile/core/VirtualClock.h"
#include "sync/SyncFixture.h"

#include "SUP_MIRVOPDV_HEAD.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using synccontroller_test::ControllerTest;

// A device's three databases as the process-wide default instances, for the controller and its worker.
struct DefaultInstances {
    explicit DefaultInstances(const synctest::Device& d) {
        SUP_MIRVOMIRVODB::setInstance(d.mirvo);
        SUP_CMKTCMKTDB::setInstance(d.cmkt);
        SUP_JOQ00JOQ00DB::setInstance(d.joq);
    }
    ~DefaultInstances() {
        SUP_MIRVOMIRVODB::resetInstance();
        SUP_CMKTCMKTDB::resetInstance();
        SUP_JOQ00JOQ00DB::resetInstance();
    }
};

class StandInRunsTest : public apptest::SettingsTest {
protected:
    testsupport::TempDir tmp;
};

TEST_F(StandInRunsTest, SubscriptionAndInitialSynchronizationAndTheirFailures) {
    synctest::StandIn standIn(tmp.path() / "server", 6);
    synctest::Device device(standIn, tmp.path() / "device", synctest::kRep01);
    DefaultInstances instances(device);
    device.app->registerApplication(std::chrono::seconds(120));
    device.app->startConnection(std::chrono::seconds(30));
    auto controller = ZSyncController::initMirvoda();

    apptest::LogCapture log;
    EXPECT_FALSE(controller->suscripcion()) << log.text();
    for (const auto& db : {device.mirvo, device.cmkt, device.joq})
        EXPECT_TRUE(mobile::sync::PackageClient::of(db)->isSubscribed()) << db->package().identity().package;

    controller->estadoSincronizacion(true);
    controller->sincronizacionInicial();
    EXPECT_GT(SUP_MIRVOPDV_HEAD::findAll().size(), 0u);
    EXPECT_TRUE(controller->estaSincronizando()) << "a run that ended well leaves the flag to the callbacks";
    for (const auto& db : {device.mirvo, device.cmkt, device.joq})
        EXPECT_FALSE(mobile::sync::PackageClient::of(db)->synchronizationProfile().asyncReplay());

    // Saved groups resumed: each package synchronizes the groups it has, and they are forgotten.
    device.handler->clear();
    set(ZSyncController::kGruposGuardados, QStringList{QStringLiteral("SyncGrpPdvData"), QStringLiteral("SyncGrpLead")});
    controller->tieneSincronizacionesPendientes();
    EXPECT_GT(device.handler->count("status1:SyncGrpPdvData"), 0u) << testing::PrintToString(device.handler->events());
    EXPECT_GT(device.handler->count("status1:SyncGrpLead"), 0u);
    EXPECT_FALSE(defaults().objectForKey(ZSyncController::kGruposGuardados).isValid());

    // The server goes away: the runs raise and the flag is cleared, so the daily prompt can ask again; the
    // groups stay saved for a later attempt.
    standIn.http->stop();
    set(ZSyncController::kGruposGuardados, QStringList{QStringLiteral("SyncGrpPdvData")});
    controller->estadoSincronizacion(true);
    controller->finTimerPeticiones();
    EXPECT_FALSE(controller->estaSincronizando());
    EXPECT_EQ(defaults().objectForKey(ZSyncController::kGruposGuardados).toStringList(),
              QStringList{QStringLiteral("SyncGrpPdvData")});
    controller->estadoSincronizacion(true);
    EXPECT_ANY_THROW(controller->sincronizacionInicial());
    EXPECT_FALSE(controller->estaSincronizando());

    // A subscription that cannot reach the server stops at the main package.
    apptest::LogCapture failure;
    EXPECT_TRUE(controller->suscripcion());
    EXPECT_TRUE(failure.contains("Inicio Subscripcion MIRVO"));
    EXPECT_TRUE(failure.contains("ERROR: Suscripcion paquete MIRVO : SynchronizationError: ")) << failure.text();
    EXPECT_FALSE(failure.contains("Inicio Subscripcion CMKT"));
}

// The initial synchronization synchronizes the three packages and raises the failure of the first of them in the
// order main, marketing, back-end client; a failed run leaves the in-progress flag cleared.
TEST_F(ControllerTest, TheInitialSynchronizationRaisesTheFirstPackagesFailure) {
    struct Case {
        std::set<std::string> failing;
        std::string raised;  // empty: none
    };
    const Case cases[] = {
        {{}, ""},
        {{"synchronize:MIRVO"}, "synchronize failed for MIRVO"},
        {{"synchronize:CMKT"}, "synchronize failed for CMKT"},
        {{"synchronize:JOQ00"}, "synchronize failed for JOQ00"},
        {{"synchronize:JOQ00", "synchronize:MIRVO"}, "synchronize failed for MIRVO"},
        {{"synchronize:CMKT", "synchronize:JOQ00"}, "synchronize failed for CMKT"},
    };
    ZSyncController& c = make();
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.failing));
        packages->clear();
        packages->failing = k.failing;
        c.estadoSincronizacion(true);
        std::string raised;
        try {
            c.sincronizacionInicial();
        } catch (const std::exception& e) {
            raised = e.what();
        }
        if (k.raised.empty()) {
            EXPECT_EQ(raised, "");
            auto synchronized = packages->callsOf("synchronize");
            std::sort(synchronized.begin(), synchronized.end());
            EXPECT_EQ(synchronized, (std::vector<std::string>{"CMKT", "JOQ00", "MIRVO"}));
            EXPECT_TRUE(c.estaSincronizando()) << "a run that ended well leaves the flag to the callbacks";
        } else {
            EXPECT_NE(raised.find(k.raised), std::string::npos) << raised;
            EXPECT_FALSE(c.estaSincronizando());
        }
    }
}

// The three downloads run at once: each waits inside its synchronization until the other two have begun, which
// one after another never happens. A failure is raised only once every download has ended.
TEST_F(ControllerTest, TheInitialSynchronizationRunsThePackagesAtOnce) {
    std::mutex mutex;
    std::condition_variable changed;
    int begun = 0, ended = 0, expected = 3;
    std::set<std::string> sawAllBegun;
    packages->whileSynchronizing = [&](PackageDatabase p) {
        std::unique_lock lock(mutex);
        ++begun;
        changed.notify_all();
        // Long enough for any machine; a run one package at a time waits it out and is caught below.
        if (changed.wait_for(lock, std::chrono::seconds(10), [&] { return begun >= expected; })) sawAllBegun.insert(label(p));
        ++ended;
    };
    ZSyncController& c = make();
    struct Case {
        std::set<std::string> failing;
        std::string raised;  // empty: none
        std::string logged;  // a failure not raised, which the log must still tell
    };
    const Case cases[] = {
        {{}, "", ""},
        {{"synchronize:MIRVO"}, "synchronize failed for MIRVO", ""},
        {{"synchronize:MIRVO", "synchronize:CMKT"}, "synchronize failed for MIRVO", "synchronize failed for CMKT"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.failing));
        packages->clear();
        packages->failing = k.failing;
        {
            std::lock_guard lock(mutex);
            begun = ended = 0;
            expected = 3 - static_cast<int>(k.failing.size());  // a failing one raises before it begins
            sawAllBegun.clear();
        }
        apptest::LogCapture log;
        std::string raised;
        try {
            c.sincronizacionInicial();
        } catch (const std::exception& e) {
            raised = e.what();
        }
        std::lock_guard lock(mutex);
        if (k.raised.empty()) {
            EXPECT_EQ(raised, "");
            EXPECT_EQ(sawAllBegun, (std::set<std::string>{"CMKT", "JOQ00", "MIRVO"}));
        } else {
            EXPECT_NE(raised.find(k.raised), std::string::npos) << raised;
            // The main package failed at once; the others were still downloading and ended before the raise.
            EXPECT_EQ(ended, expected);
        }
        if (!k.logged.empty()) {
            EXPECT_TRUE(log.contains(k.logged)) << log.text();
        }
    }
}

TEST_F(ControllerTest, TheCompletionRecordAndTheDailyRuleFollowTheClock) {
    foundation::setDefaultTimeZoneId(QStringLiteral("Europe/Madrid"));
    // 2026-03-10 23:59 in Madrid.
    auto clock = std::make_shared<mobile::VirtualClock>(mobile::fromSecondsSinceEpoch(1773183540));
    ZSyncController& c = make(clock);
    EXPECT_EQ(c.ultimaSincronizacionCompleta(), 0);
    EXPECT_TRUE(c.realizandoSincronizacionInicial());
    EXPECT_TRUE(c.sincronizacionDiaria());

    c.sincronizacionCompletada();
    EXPECT_EQ(stored(ZSyncController::kSyncStatus).toString(), "finalizada");
    EXPECT_DOUBLE_EQ(c.ultimaSincronizacionCompleta(), 1773183540);
    EXPECT_FALSE(c.realizandoSincronizacionInicial());
    EXPECT_FALSE(c.sincronizacionDiaria());
    clock->advance(2min);  // 00:01 the next day
    EXPECT_TRUE(c.sincronizacionDiaria());
    foundation::setDefaultTimeZoneId(QString());
}

TEST_F(ControllerTest, PendingActivityListsHoldEachIdOnce) {
    struct Ops {
        const char* name;
        QString key;
        void (ZSyncController::*add)(const QString&);
        void (ZSyncController::*remove)(const QString&);
        bool (ZSyncController::*has)(const QString&) const;
        std::optional<QStringList> (ZSyncController::*list)() const;
    };
    const Ops ops[] = {
        {"closing", ZSyncController::kClosePending, &ZSyncController::anadirACTVT_CLOSED_PENDING,
         &ZSyncController::borrarACTVT_CLOSED_PENDING, &ZSyncController::estaPendienteCerrar,
         &ZSyncController::obtenerACTVT_CLOSED_PENDING},
        {"creation", ZSyncController::kCreatePending, &ZSyncController::anadirACTVT_CREATE_PENDING,
         &ZSyncController::borrarACTVT_CREATE_PENDING, &ZSyncController::estaPendienteCrear,
         &ZSyncController::obtenerACTVT_CREATE_PENDING},
    };
    ZSyncController& c = make();
    for (const Ops& o : ops) {
        EXPECT_FALSE((c.*o.has)(QStringLiteral("A1"))) << o.name;
        EXPECT_FALSE((c.*o.list)().has_value()) << o.name;
        (c.*o.remove)(QStringLiteral("A1"));
        EXPECT_FALSE(stored(o.key).isValid()) << o.name << ": removing from no list stores nothing";
        (c.*o.add)(QStringLiteral("A1"));
        (c.*o.add)(QStringLiteral("A2"));
        (c.*o.add)(QStringLiteral("A1"));
        EXPECT_EQ((c.*o.list)(), QStringList({QStringLiteral("A1"), QStringLiteral("A2")})) << o.name;
        EXPECT_TRUE((c.*o.has)(QStringLiteral("A2"))) << o.name;
        (c.*o.remove)(QStringLiteral("A9"));
        (c.*o.remove)(QStringLiteral("A1"));
        EXPECT_EQ((c.*o.list)(), QStringList({QStringLiteral("A2")})) << o.name;
    }
    // Both lists live side by side.
    EXPECT_EQ(stored(ZSyncController::kClosePending).toStringList(), QStringList({QStringLiteral("A2")}));

    // Many threads adding at once lose nothing.
    std::vector<std::thread> threads;
    for (int i = 0; i < 16; ++i) threads.emplace_back([&c, i] { c.anadirACTVT_CREATE_PENDING(QStringLiteral("T%1").arg(i)); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(c.obtenerACTVT_CREATE_PENDING()->size(), 17);

    // An activity object without id changes nothing.
    struct Activity {
        std::optional<std::string> id;
        std::optional<std::string> ACTVT_ID() const { return id; }
    };
    c.anadirACTVT_CLOSED_PENDING(Activity{std::nullopt});
    c.anadirACTVT_CLOSED_PENDING(Activity{"A7"});
    EXPECT_EQ(c.obtenerACTVT_CLOSED_PENDING(), QStringList({QStringLiteral("A2"), QStringLiteral("A7")}));
    EXPECT_TRUE(c.estaPendienteCerrar(Activity{"A7"}));
}

}  // namespace
