#pragma once
// The shell fixture with a live device: rep01's device enrolled with the stand-in, its databases the defaults,
// synchronized as the test asks; the shell goes up in its window when the test opens it.
#include "app/actions/ActionReplayRules.h"
#include "app/config/Edition.h"
#include "app/shell/ShellTestSupport.h"
#include "app/support/ZSincronizacionProceso.h"
#include "app/sync/CallBackHandler.h"
#include "mobile/db/DatabaseScope.h"
#include "support/SynchronizedDevice.h"
#include "support/TempDir.h"
#include "sync/SyncFixture.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace shelltest {

class LiveDeviceFixture : public ShellFixture {
public:
    void TearDown() override {
        // Background work may still post to the main thread: run the loop until it ends.
        waitUntil([] { return foundation::waitForBackgroundThreads(std::chrono::milliseconds(0)); });
        for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts())
            kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
        shell.reset();
        window.reset();
        pump();
        ShellScreens::shared().reset();
        if (device)
            for (const auto& db : {device->mirvo, device->cmkt, device->joq})
                mobile::DatabaseDirectory::resetDefault(db->package());
        device.reset();
        standIn.reset();
        ShellFixture::TearDown();
    }

    // The stand-in with `pointsPerUser` points of sale each and rep01's device enrolled, its databases the
    // defaults; `prepare` shapes the back end's data before the device enrols, `demo` the demo data's options.
    void enrolDevice(int pointsPerUser, const std::function<void()>& prepare = {},
                     const std::function<void(seeder::DemoOptions&)>& demo = {}) {
        // The stand-in knows rep01 as this build's manager type, as the back end knows its user.
        standIn = std::make_unique<synctest::StandIn>(tmp / "server", pointsPerUser, demo,
                                                      seeder::ManagerTypes{{synctest::kRep01.user, std::string(kAppGes)}});
        device = std::make_unique<synctest::Device>(*standIn, tmp / "device", synctest::kRep01);
        for (const auto& db : {device->mirvo, device->cmkt, device->joq})
            mobile::DatabaseDirectory::setDefault(db->package(), db);
        if (prepare) prepare();
        device->enrol();
    }
    // The main package synchronized, the marketing and back-end client packages subscribed and synchronized.
    void synchronizeAll() { testsupport::synchronizeEveryPackage(*device); }
    // What enrolDevice and then synchronizeAll leave, from a copy of the device this process synchronized first
    // with the same demo data.
    void startSynchronizedDevice(int pointsPerUser, const std::function<void(seeder::DemoOptions&)>& demo = {}) {
        auto made = testsupport::synchronizedDevice(tmp, synctest::kRep01, synctest::StandIn::demoOptions(pointsPerUser, demo),
                                                    seeder::ManagerTypes{{synctest::kRep01.user, std::string(kAppGes)}});
        standIn = std::move(made.standIn);
        device = std::move(made.device);
        for (const auto& db : {device->mirvo, device->cmkt, device->joq})
            mobile::DatabaseDirectory::setDefault(db->package(), db);
    }

    // The application's callback handler on the device, as the start-up registers it.
    std::shared_ptr<CallBackHandler> registerHandler() {
        mobile::DatabaseScope cmkt(device->cmkt), mirvo(device->mirvo), joq(device->joq);
        auto handler = CallBackHandler::create(nullptr);
        ActionReplayRules::registerWith(*handler);
        handler->registerWith(*device->app);
        return handler;
    }
    // The user's synchronization, as the support screen runs it (its own thread, no screen); false when it did
    // not end in time.
    static bool runUserSynchronization() {
        ZSincronizacionProceso proceso(nullptr, {}, nullptr, {});
        proceso.marcarInicio();
        std::thread run([&] { proceso.ejecutar(); });
        const bool ended = waitUntil([&] { return !proceso.enCurso(); }, 120000);
        run.join();
        return ended;
    }

    testsupport::TempDir tmpDir;
    std::filesystem::path tmp = tmpDir.path();
    std::unique_ptr<synctest::StandIn> standIn;
    std::unique_ptr<synctest::Device> device;
};

}  // namespace shelltest
