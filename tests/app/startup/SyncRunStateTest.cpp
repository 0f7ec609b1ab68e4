// Every way a synchronization of the client can end clears every running state its start set: the
// delegate's (the controller's record and the daily prompt's), and the screens' (through the end notice).
#include "CallbackTestSupport.h"
#include "app/AppTestSupport.h"
#include "sync/SyncFixture.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {
namespace FILE_LOCAL {

using callbacktest::HandlerRig;
using N = CallBackNotifications;

// The running states a start sets, read back after the run.
struct RunState {
    bool delegateOnSync = false;    // changeOnSync
    bool controllerRecord = false;  // inicioSincronizacion / finSincronizacion
    bool screensRunning = false;    // kINICIO / kFIN notices
};

template <class Entry>
bool lastIs(const std::vector<Entry>& entries, const Entry& on, const Entry& off) {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (*it == on) return true;
        if (*it == off) return false;
    }
    return false;
}

RunState stateOf(HandlerRig& rig) {
    const auto calls = rig.delegate.calls();
    std::vector<QString> names;
    for (const QString& n : rig.notes.names()) names.push_back(n);
    return {lastIs<std::string>(calls, "changeOnSync:1", "changeOnSync:0"),
            lastIs<std::string>(calls, "inicioSincronizacion", "finSincronizacion"),
            lastIs<QString>(names, N::kInicioSincronizacion, N::kFinSincronizacion)};
}

struct Outcome {
    const char* name;
    // Arranges the outcome and runs one synchronization of the main package.
    std::function<void(synctest::StandIn&, synctest::Device&)> run;
};

void synchronize(synctest::Device& device) {
    try {
        device.client()->synchronize("SyncGrpPdvData");
    } catch (const std::exception&) {
        // The failure outcomes raise; the states are what is checked.
    }
}

TEST(SyncRunState, EveryOutcomeClearsEveryRunningState) {
    const Outcome outcomes[] = {
        {"success", [](synctest::StandIn&, synctest::Device& d) { synchronize(d); }},
        {"failure",
         [](synctest::StandIn& s, synctest::Device& d) {
             s.backend->setAvailable(false, 1);
             synchronize(d);
         }},
        {"refusal",
         [](synctest::StandIn& s, synctest::Device& d) {
             s.backend->addUser(synctest::kRep01.user, "changed-elsewhere", synctest::kRep01.code);
             d.app->stopConnection(std::chrono::seconds(5));
             synchronize(d);
         }},
        {"timeOut",
         [](synctest::StandIn& s, synctest::Device& d) {
             s.http->setResponseDelay(std::chrono::milliseconds(1500));
             synchronize(d);
         }},
        {"cancellation",
         [](synctest::StandIn& s, synctest::Device& d) {
             s.http->setResponseDelay(std::chrono::milliseconds(400));
             std::thread run([&] { synchronize(d); });
             while (!d.client()->cancelPendingSynchronization()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
             run.join();
         }},
    };
    for (const auto& outcome : outcomes) {
        SCOPED_TRACE(outcome.name);
        testsupport::TempDir tmp;
        synctest::StandIn standIn(tmp.path() / "server", 4);
        auto options = synctest::deviceOptions();
        options.http.readTimeout = std::chrono::milliseconds(700);
        synctest::Device device(standIn, tmp.path() / "device", synctest::kRep01, options);
        HandlerRig rig;
        {
            mobile::DatabaseScope cmkt(device.cmkt), mirvo(device.mirvo), joq(device.joq);
            rig.handler->registerWith(*device.app);
        }
        device.enrol();
        device.client()->synchronize();
        rig.notes.clear();

        outcome.run(standIn, device);

        const auto calls = rig.delegate.calls();
        ASSERT_NE(std::find(calls.begin(), calls.end(), "changeOnSync:1"), calls.end()) << "the run never started";
        const RunState state = stateOf(rig);
        EXPECT_FALSE(state.delegateOnSync);
        EXPECT_FALSE(state.controllerRecord);
        EXPECT_FALSE(state.screensRunning);
    }
}

}  // namespace FILE_LOCAL
}  // namespace
