// Saved synchronization groups: companions, what each package takes and drops, the 20-second batching asked
// from a background thread in virtual time, and the groups of an interrupted synchronization.
#include "SyncControllerTestSupport.h"

#include "mobile/core/VirtualClock.h"
#include "mobile/sync/SyncTypes.h"

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;
using synccontroller_test::ControllerTest;

// Follows group names from the moment they are saved until a package synchronizes them. Names
// enter the saved list one at a time, by request or directly through the stored defaults; a run
// gives each package its own names and takes them off the list when that package succeeds.
// Requests are delayed by a timer on a virtual clock and carried out on a worker, so a test
// advances the clock and then calls `esperarPeticiones` before it looks at the result. Groups of
// an interrupted synchronization are kept under a separate key and are removed only explicitly.
// `names` keeps order and repeats, which the comparisons rely on.
QStringList names(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* n : list) out << QString::fromLatin1(n);
    return out;
}

TEST_F(ControllerTest, SavingAGroupAppendsItsCompanionsOnce) {
    struct Step {
        const char* group;
        // The whole list after the step, not just what the step added, because the list grows
        // through the steps of a case.
        QStringList savedAfter;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // In the first case the first step saves four names; repeating it, or asking for one of the
    // companions already saved, changes nothing. Segmentation expects its own name twice after a
    // single request, so the saved list must not be taken for a set without repeats.
    const Case cases[] = {
        {"point of sale",
         {{"SyncGrpPdvLoadCtrl", names({"SyncGrpPdvLoadCtrl", "SyncGrpPdvData", "SyncGrpPdvDistrDW", "SyncGrpPdvJOQDW"})},
          {"SyncGrpPdvLoadCtrl", names({"SyncGrpPdvLoadCtrl", "SyncGrpPdvData", "SyncGrpPdvDistrDW", "SyncGrpPdvJOQDW"})},
          {"SyncGrpPdvData", names({"SyncGrpPdvLoadCtrl", "SyncGrpPdvData", "SyncGrpPdvDistrDW", "SyncGrpPdvJOQDW"})}}},
        {"segmentation",
         {{"SyncGrpSegmentacionJOQ",
           names({"SyncGrpSegmentacionJOQ", "SyncGrpSegmentacionJOQ", "SyncGrpClientes", "SyncGrpMaestros"})}}},
        {"task then activity",
         {{"SyncGrpTaskLoadCtrl", names({"SyncGrpTaskLoadCtrl", "SyncGrpActiveActvtLoadCtrl", "SyncGrpActvtActive",
                                         "SyncGrpNotifLoadCtrl", "SyncGrpNotifData", "SyncGrpTaskData"})},
          // Not saved yet: it goes in with all its companions, repeats and all.
          {"SyncGrpClosedActvtLoadCtrl",
           names({"SyncGrpTaskLoadCtrl", "SyncGrpActiveActvtLoadCtrl", "SyncGrpActvtActive", "SyncGrpNotifLoadCtrl",
                  "SyncGrpNotifData", "SyncGrpTaskData", "SyncGrpClosedActvtLoadCtrl", "SyncGrpActvtClosed"})}}},
        {"no companions", {{"SyncGrpLead", names({"SyncGrpLead"})}, {"SyncEvalData", names({"SyncGrpLead", "SyncEvalData"})}}},
    };
    ZSyncController& c = make();
    for (const Case& k : cases) {
        // One controller serves all the cases, so the list is emptied before each; names left by
        // the previous case would shift every expectation.
        c.reiniciarGruposPendientes();
        for (const Step& s : k.steps) {
            c.guardarGrupoSincronizacion(QString::fromLatin1(s.group));
            EXPECT_EQ(saved(), s.savedAfter) << k.name << " after " << s.group;
        }
    }
}

TEST_F(ControllerTest, EachPackageTakesItsSavedNamesAndDropsThemOnlyAfterSuccess) {
    struct Case {
        const char* name;
        QStringList saved;
        std::set<std::string> failing;
        // One entry for each call, with the package and its names joined by commas. The order is
        // CMKT, MIRVO, JOQ00, and a package without saved names gets no call.
        std::vector<std::string> synchronized;
        QStringList left;
    };
    // In the first case MIRVO receives SyncGrpPdvData twice, as saved, while JOQ00 receives the
    // repeated SyncGrpMaestros once. SyncGrpAlertActive goes to no package and stays on the list.
    // When MIRVO fails, JOQ00 is still synchronized, and only the two names of MIRVO are left for
    // another attempt.
    const Case cases[] = {
        {"all succeed",
         names({"SyncGrpPdvData", "SyncGrpLead", "SyncGrpMaestros", "SyncGrpPdvData", "SyncGrpMaestros", "SyncGrpAlertActive"}),
         {},
         {"CMKT SyncGrpLead", "MIRVO SyncGrpPdvData,SyncGrpPdvData", "JOQ00 SyncGrpMaestros"},
         names({"SyncGrpAlertActive"})},
        {"segmentation once each",
         names({"SyncGrpSegmentacionJOQ", "SyncGrpSegmentacionJOQ", "SyncGrpClientes", "SyncGrpMaestros"}),
         {},
         {"JOQ00 SyncGrpSegmentacionJOQ,SyncGrpClientes,SyncGrpMaestros"},
         {}},
        {"main package fails",
         names({"SyncGrpPdvData", "SyncGrpLead", "SyncGrpClientes", "SyncGrpTaskData"}),
         {"synchronize:MIRVO"},
         {"CMKT SyncGrpLead", "MIRVO SyncGrpPdvData,SyncGrpTaskData", "JOQ00 SyncGrpClientes"},
         names({"SyncGrpPdvData", "SyncGrpTaskData"})},
        {"nothing of ours", names({"SyncGrpAlertActive"}), {}, {}, names({"SyncGrpAlertActive"})},
    };
    for (const Case& k : cases) {
        set(ZSyncController::kGruposGuardados, k.saved);
        set(ZSyncController::kEstaSincronizando, true);
        // A new recorder for each case, put in place before `make()`, so that neither calls nor
        // injected failures carry over.
        packages = std::make_shared<synccontroller_test::RecordingPackages>();
        packages->failing = k.failing;
        apptest::LogCapture log;
        // Called directly in place of waiting for the timer, so this test needs no virtual clock.
        make().finTimerPeticiones();
        EXPECT_EQ(packages->callsOf("synchronize"), k.synchronized) << k.name;
        EXPECT_EQ(saved(), k.left) << k.name;
        if (!k.failing.empty()) {
            EXPECT_TRUE(log.contains("synchronize failed for MIRVO")) << log.text();
            // The run is over: the daily prompt must be able to ask again.
            EXPECT_FALSE(controller->estaSincronizando()) << k.name;
        } else {
            // The flag was set to true before the run, and success does not clear it, not even
            // when there was nothing to synchronize.
            EXPECT_TRUE(controller->estaSincronizando()) << k.name;
        }
    }
}

TEST_F(ControllerTest, ResumingLooksTheGroupsUpAndIgnoresThoseThePackageLacks) {
    set(ZSyncController::kGruposGuardados, names({"SyncGrpLead", "SyncEvalData", "SyncGrpPdvData"}));
    // The unknown group appears in no call and does not hold up the others, yet it also leaves the
    // saved list, which ends empty.
    packages->unknownGroups = {"SyncEvalData"};
    make().tieneSincronizacionesPendientes();
    EXPECT_EQ(packages->callsOf("synchronize"), (std::vector<std::string>{"CMKT SyncGrpLead", "MIRVO SyncGrpPdvData"}));
    EXPECT_TRUE(saved().isEmpty());
}

// The requests come at 0, 5 and 10 s, and each moves the launch to 20 s after itself: 20, 25, then
// 30 s. At 29 s nothing may have run; at 30 s everything goes out together.
TEST_F(ControllerTest, RequestsFromABackgroundThreadAreBatchedTwentySecondsAfterTheLast) {
    auto clock = std::make_shared<mobile::VirtualClock>(mobile::fromSecondsSinceEpoch(1.7e9));
    ZSyncController& c = make(clock);
    const auto request = [&](const char* group) {
        std::thread t([&c, group] { c.nuevaPeticion(QString::fromLatin1(group)); });
        t.join();  // the requesting thread is gone before the timer fires
    };
    request("SyncGrpLead");
    ASSERT_TRUE(c.tLanzamiento().has_value());
    EXPECT_EQ(*c.tLanzamiento(), clock->now() + 20s);
    clock->advance(5s);
    request("SyncGrpPdvData");
    clock->advance(5s);
    request("SyncGrpLeadLoadCtrl");
    clock->advance(19s);
    // Waits for the worker first. Without it an empty record could simply mean that the work had
    // not been carried out yet.
    c.esperarPeticiones();
    EXPECT_TRUE(packages->callsOf("synchronize").empty()) << "fired before 20 s after the last request";
    // Three requests leave a single timer: a new request replaces the earlier timer instead of
    // adding one.
    EXPECT_EQ(clock->pendingTimers(), 1u);

    clock->advance(1s);
    c.esperarPeticiones();
    // The two CMKT groups, asked 10 s apart, travel in one call.
    EXPECT_EQ(packages->callsOf("synchronize"),
              (std::vector<std::string>{"CMKT SyncGrpLead,SyncGrpLeadLoadCtrl", "MIRVO SyncGrpPdvData"}));
    EXPECT_FALSE(c.tLanzamiento().has_value());
    EXPECT_TRUE(saved().isEmpty());
    // Not on the requesting threads nor on the test's: on the controller's own worker.
    for (auto id : packages->threads()) EXPECT_NE(id, std::this_thread::get_id());

    // An empty name starts nothing.
    c.nuevaPeticion(QString());
    EXPECT_FALSE(c.tLanzamiento().has_value());
    EXPECT_EQ(clock->pendingTimers(), 0u);
}

TEST_F(ControllerTest, ConcurrentRequestsLoseNoGroup) {
    ZSyncController& c = make(std::make_shared<mobile::VirtualClock>(mobile::fromSecondsSinceEpoch(1.7e9)));
    // None of these names may bring companions with it, since the saved list must equal this one
    // exactly.
    const QStringList groups = names({"SyncGrpLead", "SyncGrpLeadLoadCtrl", "SyncEvalData", "SyncGrpMaestros", "SyncGrpClientes",
                                      "SyncGrpResellerData", "SyncGrpPdvData", "SyncGrpActvtClosed"});
    std::vector<std::thread> threads;
    // The name is captured by value because `g` belongs to the loop, and the thread may still run
    // when the loop has moved on.
    for (const QString& g : groups) threads.emplace_back([&c, g] { c.nuevaPeticion(g); });
    for (auto& t : threads) t.join();
    QStringList got = saved();
    // The threads save in no fixed order, so both lists are sorted. The clock is never advanced,
    // so the timer does not fire and take names off the list.
    got.sort();
    QStringList want = groups;
    want.sort();
    EXPECT_EQ(got, want);
}

TEST_F(ControllerTest, GroupsOfAnInterruptedSynchronizationAreKeptUntilItEnds) {
    using mobile::sync::SyncGroup;
    // No controller is made in this test: these functions are static and work on the stored
    // defaults alone.
    EXPECT_FALSE(ZSyncController::existenGruposPendientes());
    ZSyncController::guardarGruposSincronizacionEnCierre({SyncGroup{"SyncGrpPdvData"}}, "MIRVO:1.0");
    ZSyncController::guardarGruposSincronizacionEnCierre({SyncGroup{"SyncGrpLead"}}, "CMKT:1.0");
    // A second report of the same groups adds nothing; a group of no package of ours is kept, but goes nowhere.
    ZSyncController::guardarGruposSincronizacionEnCierre({SyncGroup{"SyncGrpPdvData"}, SyncGroup{"SyncGrpTaskData"}},
                                                         "MIRVO:1.0");
    ZSyncController::guardarGruposSincronizacionEnCierre({{QStringLiteral("system"), std::nullopt}});
    EXPECT_TRUE(ZSyncController::existenGruposPendientes());
    // SyncGrpPdvData, SyncGrpLead, SyncGrpTaskData and "system": the second report of
    // SyncGrpPdvData is not counted again.
    EXPECT_EQ(defaults().objectForKey(ZSyncController::kSyncGroups).toList().size(), 4);
    const QVariantMap groups = ZSyncController::gruposSincronizacionEnCierre();
    EXPECT_EQ(groups.value(ZSyncController::kMirvoDb).toString(), "SyncGrpPdvData,SyncGrpTaskData");
    EXPECT_EQ(groups.value(ZSyncController::kCmktDb).toString(), "SyncGrpLead");
    // A package without groups still reads as an empty text, and the run below makes no call for
    // it.
    EXPECT_EQ(groups.value(ZSyncController::kJoqDb).toString(), "");

    synccontroller_test::RecordingPackages recording;
    ZSyncController::sincronizarPendienteCierreApp(&recording);
    EXPECT_EQ(recording.callsOf("synchronize"),
              (std::vector<std::string>{"MIRVO SyncGrpPdvData,SyncGrpTaskData", "CMKT SyncGrpLead"}));
    EXPECT_TRUE(ZSyncController::existenGruposPendientes()) << "only a successful end removes them";

    // A package's end forgets its own groups only: another package's synchronization may still be running.
    ZSyncController::eliminarGruposSincronizacion("MIRVO:1.0");
    const QVariantMap left = ZSyncController::gruposSincronizacionEnCierre();
    EXPECT_EQ(left.value(ZSyncController::kMirvoDb).toString(), "");
    EXPECT_EQ(left.value(ZSyncController::kCmktDb).toString(), "SyncGrpLead");
    EXPECT_EQ(defaults().objectForKey(ZSyncController::kSyncGroups).toList().size(), 2) << "the group of no package stays";
    // JOQ00 has no groups here, so its end must change nothing: SyncGrpLead and "system" remain.
    ZSyncController::eliminarGruposSincronizacion("JOQ00:1.0");
    EXPECT_EQ(defaults().objectForKey(ZSyncController::kSyncGroups).toList().size(), 2);

    // Without an argument everything goes, including "system", which the end of a single package
    // leaves in place.
    ZSyncController::eliminarGruposSincronizacion();
    EXPECT_FALSE(ZSyncController::existenGruposPendientes());
    // Drops the calls of the first run, so that the check below sees only what the second one
    // does.
    recording.clear();
    ZSyncController::sincronizarPendienteCierreApp(&recording);
    EXPECT_TRUE(recording.calls().empty());
}

}  // namespace
