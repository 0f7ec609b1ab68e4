// The callback handler's connection, registration, settings and synchronization-status callbacks: what each
// posts, what it asks of the delegate, and the one alert of a refused registration.
#include "CallbackTestSupport.h"
#include "app/AppTestSupport.h"
#include "app/sync/ZSyncParameter.h"
#include "mobile/core/VirtualClock.h"
#include "mobile/sync/SyncTypes.h"

#include <QThread>

#include <thread>

namespace {
namespace FILE_LOCAL {

using callbacktest::HandlerRig;
using N = CallBackNotifications;

// The reports of a case go in order to one handler, so a case can show what the handler remembers
// between them. The last two fields are counts: subscription requests made to the delegate and
// alerts on screen.
struct ConnectionCase {
    const char* name;
    std::vector<std::pair<int, int>> reports;  // status, error code
    QStringList posted;
    int subscribeRequests;
    int alerts;
};

TEST(CallBackHandlerConnection, StatusesPostAndAlertOnce) {
    // Posting follows the status and the alert follows the error code. 102 with code 580 alerts
    // but posts nothing, while 101 with code 7 does neither. A regained connection counts afresh:
    // 103, 105, 103 posts success twice and asks for the subscription twice. Two refusals in a row
    // still leave one alert.
    const ConnectionCase cases[] = {
        {"connected", {{103, 0}}, {N::kConnectSuccess}, 1, 0},
        {"regainedTwice", {{103, 0}, {105, 0}, {103, 0}}, {N::kConnectSuccess, N::kConnectFailure, N::kConnectSuccess}, 2, 0},
        {"quietStatuses", {{101, 7}, {102, 0}, {104, 0}, {106, 0}, {999, 0}}, {}, 0, 0},
        {"refusedAndDisconnected", {{105, 580}}, {N::kConnectFailure}, 0, 1},
        {"refusedTwice", {{105, 580}, {101, 580}}, {N::kConnectFailure}, 0, 1},
        {"refusedWhileConnecting", {{102, 580}}, {}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The hook's alerts are shared by the whole process, so they are cleared before each case.
        // Otherwise one case's alert would be counted in the next.
        kit::AlertTestHook::reset();
        HandlerRig rig;
        for (auto [status, code] : c.reports) rig.handler->onConnectionStatusChanged(status, code, "server says no");
        EXPECT_EQ(rig.notes.names(), c.posted);
        const auto calls = rig.delegate.calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "necesitaSuscribir"), c.subscribeRequests);
        EXPECT_EQ(kit::AlertTestHook::visibleAlerts().size(), c.alerts);
        EXPECT_EQ(rig.handler->mostrandoError(), c.alerts > 0);
        // Open alerts are dismissed and the pending events run while the rig still exists, because
        // answering the alert leads back into its handler.
        for (auto alert : kit::AlertTestHook::visibleAlerts()) alert.dismissWithClickedButtonIndex(0, false);
        kit::AlertTestHook::processEvents();
    }
}

TEST(CallBackHandlerConnection, RefusedRegistrationAlertEndsTheProcessWithFailure) {
    kit::AlertTestHook::reset();
    HandlerRig rig;
    // Reported from a client thread, as the client does.
    std::thread([&] { rig.handler->onConnectionStatusChanged(101, 580, "refused"); }).join();
    kit::AlertTestHook::processEvents();
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    auto alert = kit::AlertTestHook::topAlert();
    EXPECT_EQ(alert.title(), QStringLiteral("Error"));
    EXPECT_EQ(alert.message(),
              QStringLiteral("No se ha podido registrar el dispositivo. Compruebe que los datos de conexión son correctos"));
    EXPECT_EQ(alert.buttonTitles(), QStringList{QStringLiteral("Aceptar")});
    // Showing the alert must not end anything yet. The exit code is recorded only after the button
    // is tapped, and the rig collects it in endedWith instead of letting the test process end.
    EXPECT_TRUE(rig.endedWith.empty());
    kit::AlertTestHook::tap(alert, 0);
    kit::AlertTestHook::processEvents();
    EXPECT_EQ(rig.endedWith, std::vector<int>{1});
}

TEST(CallBackHandlerConnection, DeviceConnectionStatus) {
    // Here 1 means connected and 2 means lost. These codes are separate from the 101 to 106 of the
    // connection callback, and other values post nothing.
    const std::pair<int, QStringList> cases[] = {{1, {N::kConnectSuccess}}, {2, {N::kConnectFailure}}, {0, {}}, {3, {}}};
    for (const auto& [status, posted] : cases) {
        HandlerRig rig;
        rig.handler->onDeviceConnectionStatusChanged(status);
        EXPECT_EQ(rig.notes.names(), posted) << status;
    }
}

// Each changed setting is one text made of a name, " - " and a value. The list must not be empty,
// as the trace below reads its last entry.
struct VersionCase {
    const char* build;
    std::vector<std::string> changed;
    bool incompatible;
};

TEST(CallBackHandlerSettings, MinimumVersionAboveTheBuildAsksForAnUpdate) {
    // Versions compare part by part as numbers: 5.10 is above 5.9 because 10 is above 9, while a
    // comparison as text would say the opposite. An equal version is accepted and an empty minimum
    // asks for nothing. Custom4 is found even when it is not the first entry.
    const VersionCase cases[] = {
        {"5.9", {"Custom4 - 5.10"}, true},
        {"5.10", {"Custom4 - 5.9"}, false},
        {"5.3", {"Custom4 - 5.3"}, false},
        {"5.3", {"Custom2 - 9.0"}, false},  // another setting: no check
        {"5.3", {"Custom2 - 1", "Custom4 - 6"}, true},
        {"5.3", {"Custom4 - "}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changed.back());
        HandlerRig rig(c.build);
        rig.handler->onApplicationSettingsChanged(c.changed);
        EXPECT_EQ(rig.notes.names().contains(N::kModelErrorVersion), c.incompatible);
        const auto calls = rig.delegate.calls();
        // Only the start of the call is compared, so the text the handler passes after the colon
        // is left unchecked.
        const bool asked =
            std::any_of(calls.begin(), calls.end(), [](const std::string& s) { return s.rfind("versionIncompatible:", 0) == 0; });
        EXPECT_EQ(asked, c.incompatible);
    }
}

// The answer is the value onSynchronize returns. The saved list records what the handler stores or
// forgets about a package's groups, with an entry starting with "forgotten" for the latter.
struct StatusCase {
    const char* name;
    int status;
    std::vector<std::string> groups;
    std::optional<std::string> userContext;
    bool answer;
    QStringList posted;
    std::vector<std::string> delegateCalls;
    std::vector<std::string> saved;
};

TEST(CallBackHandlerSynchronization, StatusesPostAndBracketTheRun) {
    // The delegate's calls mirror each other: changeOnSync:1 comes before inicioSincronizacion,
    // and finSincronizacion comes before changeOnSync:0. An end posts kFinSincronizacion first and
    // then at most one further notice, chosen by the user context or by the first group. That is
    // why SyncGrpPdvJOQDW in second place adds nothing. Status 8 is answered with false and leaves
    // no other mark.
    const StatusCase cases[] = {
        {"start",
         1,
         {"SyncGrpPdv"},
         std::nullopt,
         true,
         {N::kInicioSincronizacion},
         {"changeOnSync:1", "inicioSincronizacion"},
         {"MIRVO:1.0:SyncGrpPdv,"}},
        {"end",
         4,
         {"SyncGrpPdv"},
         std::nullopt,
         true,
         {N::kFinSincronizacion},
         {"finSincronizacion", "changeOnSync:0"},
         {"forgotten MIRVO:1.0"}},
        {"endOfAgenda",
         4,
         {"SyncGrpActvt"},
         "kSINCRONIZACION_AGENDA",
         true,
         {N::kFinSincronizacion, N::kActivitySyncEnd},
         {"finSincronizacion", "changeOnSync:0"},
         {"forgotten MIRVO:1.0"}},
        {"endOfTasks",
         4,
         {},
         "SincronizacionTareas",
         true,
         {N::kFinSincronizacion, N::kActualizarTablaTareas},
         {"finSincronizacion", "changeOnSync:0"},
         {"forgotten MIRVO:1.0"}},
        {"endOfNotices",
         4,
         {},
         "SincronizacionNotif",
         true,
         {N::kFinSincronizacion, N::kActualizarTablaNotif},
         {"finSincronizacion", "changeOnSync:0"},
         {"forgotten MIRVO:1.0"}},
        {"endOfDebtQuery",
         4,
         {"SyncGrpPdvJOQDW", "Other"},
         std::nullopt,
         true,
         {N::kFinSincronizacion, N::kConsultaDCTerminada},
         {"finSincronizacion", "changeOnSync:0"},
         {"forgotten MIRVO:1.0"}},
        {"debtQueryNotFirst",
         4,
         {"Other", "SyncGrpPdvJOQDW"},
         std::nullopt,
         true,
         {N::kFinSincronizacion},
         {"finSincronizacion", "changeOnSync:0"},
         {"forgotten MIRVO:1.0"}},
        // A failed run keeps its saved groups for the resumption, but it is over: the running state goes.
        {"failed", 5, {"SyncGrpPdv"}, std::nullopt, false, {N::kFinSincronizacion}, {"finSincronizacion", "changeOnSync:0"}, {}},
        {"serverRequestDeclined", 8, {"SyncGrpPdv"}, std::nullopt, false, {}, {}, {}},
        {"otherStatus", 2, {"SyncGrpPdv"}, std::nullopt, true, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerRig rig;
        std::vector<mobile::sync::SyncGroup> groups;
        for (const auto& g : c.groups) groups.push_back({g});
        mobile::sync::SyncContext context;
        context.status = c.status;
        context.userContext = c.userContext;
        context.package = "MIRVO:1.0";
        // The error text is set for every status, but its presence in the log is checked only for
        // the failed run.
        context.errorMessage = "the server went away";
        apptest::LogCapture log;
        EXPECT_EQ(rig.handler->onSynchronize(groups, context), c.answer);
        EXPECT_EQ(rig.notes.names(), c.posted);
        EXPECT_EQ(rig.delegate.calls(), c.delegateCalls);
        EXPECT_EQ(rig.saved, c.saved);
        if (c.status == 5) {
            EXPECT_TRUE(log.contains("the server went away"));
        }
    }
}

// Two packages overlap in each case. Each start is announced to the delegate, but the two ends
// together give one finSincronizacion and one changeOnSync:0. A refusal, status 5, counts as an
// end too; if it did not, the run in the second case would never be over.
TEST(CallBackHandlerSynchronization, PackagesSynchronizingAtOnceEndTheRunWithTheLastOfThem) {
    struct Step {
        const char* package;
        int status;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> delegateCalls;
        std::vector<std::string> saved;
    };
    const std::vector<std::string> started{"changeOnSync:1", "inicioSincronizacion"};
    // The opening calls are put in twice, once for each package that starts, and the calls
    // expected at the end follow them.
    auto then = [&started](std::vector<std::string> more) {
        std::vector<std::string> all = started;
        all.insert(all.end(), started.begin(), started.end());
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const Case cases[] = {
        {"both end well",
         {{"MIRVO:1.0", 1}, {"CMKT:1.0", 1}, {"CMKT:1.0", 4}, {"MIRVO:1.0", 4}},
         then({"finSincronizacion", "changeOnSync:0"}),
         {"MIRVO:1.0:SyncGrpPdv,", "CMKT:1.0:SyncGrpPdv,", "forgotten CMKT:1.0", "forgotten MIRVO:1.0"}},
        // The refused package's groups stay for the resumption, whatever the other's end forgets.
        {"the first to end is refused",
         {{"MIRVO:1.0", 1}, {"CMKT:1.0", 1}, {"CMKT:1.0", 5}, {"MIRVO:1.0", 4}},
         then({"finSincronizacion", "changeOnSync:0"}),
         {"MIRVO:1.0:SyncGrpPdv,", "CMKT:1.0:SyncGrpPdv,", "forgotten MIRVO:1.0"}},
        {"the last to end is refused",
         {{"MIRVO:1.0", 1}, {"CMKT:1.0", 1}, {"MIRVO:1.0", 4}, {"CMKT:1.0", 5}},
         then({"finSincronizacion", "changeOnSync:0"}),
         {"MIRVO:1.0:SyncGrpPdv,", "CMKT:1.0:SyncGrpPdv,", "forgotten MIRVO:1.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerRig rig;
        for (const Step& step : c.steps) {
            mobile::sync::SyncContext context;
            context.status = step.status;
            context.package = step.package;
            rig.handler->onSynchronize({{"SyncGrpPdv"}}, context);
        }
        EXPECT_EQ(rig.delegate.calls(), c.delegateCalls);
        // Saved groups are kept per package. In the second case CMKT ends with 5 and MIRVO with 4,
        // so only MIRVO is forgotten and CMKT's entry remains.
        EXPECT_EQ(rig.saved, c.saved);
    }
}

TEST(CallBackHandlerSynchronization, EndStepsRunBetweenTheEndAndTheUserContextNotices) {
    HandlerRig rig;
    QStringList seenAtStep;
    // The step copies the names posted so far, which shows its place in the order:
    // kFinSincronizacion is already there and kActualizarTablaTareas is not.
    rig.handler->addEndOfSynchronizationStep([&] { seenAtStep = rig.notes.names(); });
    mobile::sync::SyncContext context;
    context.status = 4;
    context.userContext = "SincronizacionTareas";
    rig.handler->onSynchronize({}, context);
    EXPECT_EQ(seenAtStep, QStringList{N::kFinSincronizacion});
    EXPECT_EQ(rig.notes.names(), (QStringList{N::kFinSincronizacion, N::kActualizarTablaTareas}));
}

TEST(CallBackHandlerSynchronization, DelayedChangeSynchronizationWaitsThenMainPackageThenCustomers) {
    // The wait is measured on a virtual clock, so the three seconds pass without holding up the
    // test.
    auto clock = std::make_shared<mobile::VirtualClock>(mobile::SystemTime{});
    const auto previous = mobile::Clock::currentShared();
    mobile::Clock::setCurrent(clock);
    std::vector<PackageDatabase> order;
    // The replacement synchronizer only notes which package was asked for. It refers to the local
    // list, so it has to be removed before the test returns, and the former clock is put back for
    // the tests that follow.
    ZSyncParameter::setSincronizador(
        [&](PackageDatabase package, const std::optional<std::string>&) { order.push_back(package); });
    const auto start = clock->now();
    HandlerRig rig;
    rig.handler->sincronizacionIndiceActividades();
    EXPECT_EQ(clock->now() - start, std::chrono::seconds(3));
    EXPECT_EQ(order, (std::vector<PackageDatabase>{PackageDatabase::MIRVO, PackageDatabase::JOQ00}));
    ZSyncParameter::setSincronizador(nullptr);
    mobile::Clock::setCurrent(previous);
}

TEST(CallBackHandlerNotifications, PostedFromClientThreadsArriveInOrderOnTheMainThread) {
    HandlerRig rig;
    std::vector<bool> onMain;
    // This observer listens to one of the six notifications and records the thread it runs on. A
    // single true therefore means one delivery, on the main thread, although the post came from
    // another.
    auto token = rig.notes.center->addObserver(N::kLoginSuccess, nullptr, nullptr, [&](const foundation::Notification&) {
        onMain.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
    });
    std::thread([&] {
        rig.handler->onLoginSuccess();
        rig.handler->onSubscribeSuccess();
        rig.handler->onImportSuccess();
        rig.handler->onTransactionSuccess();
        rig.handler->onSynchronizeSuccess();
        rig.handler->onLoginFailure();
    }).join();
    // The order must match the order of the calls on the client thread. onTransactionSuccess is
    // the one whose notification has a different name, kTransactionCommit.
    EXPECT_EQ(rig.notes.names(), (QStringList{N::kLoginSuccess, N::kSubscribeSuccess, N::kImportSuccess, N::kTransactionCommit,
                                              N::kSynchronizeSuccess, N::kLoginFailure}));
    EXPECT_EQ(onMain, std::vector<bool>{true});
}

}  // namespace FILE_LOCAL
}  // namespace
