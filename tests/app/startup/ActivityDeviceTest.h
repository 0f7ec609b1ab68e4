#pragma once
// rep01's device on the stand-in with the activity demo data a test chooses, the call-back handler registered
// on the device's application before it enrols.
#include "app/AppTestSupport.h"
#include "app/operations/ZMBOController.h"
#include "app/settings/ZSettingController.h"
#include "app/startup/CallbackTestSupport.h"
#include "backend/handlers/activities/ActivityDemoData.h"
#include "mobile/db/DatabaseScope.h"
#include "support/TempDir.h"
#include "sync/SyncFixture.h"

#include <memory>
#include <optional>
#include <string>

namespace callbacktest {

class ActivityDeviceTest : public apptest::SettingsTest {
protected:
    void SetUp() override {
        apptest::SettingsTest::SetUp();
        set(ZSettingController::kLdapUser, QStringLiteral("rep01"));
        standIn = std::make_unique<synctest::StandIn>(tmp.path() / "server", 8);
    }
    void TearDown() override {
        ZMBOController::setConnectionStatusSource(nullptr);
        device.reset();
        standIn.reset();
        apptest::SettingsTest::TearDown();
    }

    // The demo activities loaded into the back end, then the device made, the handler registered and the device
    // enrolled.
    backend::ActivityDemoSummary enrolWith(const backend::ActivityDemoOptions& demo) {
        auto summary = backend::loadActivityDemoData(*standIn->backend, demo);
        device = std::make_unique<synctest::Device>(*standIn, tmp.path() / "device", synctest::kRep01);
        {
            mobile::DatabaseScope cmkt(device->cmkt), mirvo(device->mirvo), joq(device->joq);
            rig.handler->registerWith(*device->app);
        }
        device->enrol();
        return summary;
    }
    std::optional<nlohmann::json> backEndRow(const std::string& entity, const nlohmann::json& key) {
        return standIn->backend->findRow("MIRVO", entity, key);
    }
    void sync(const std::string& groups) { device->client()->synchronize(groups); }

    testsupport::TempDir tmp;
    std::unique_ptr<synctest::StandIn> standIn;
    std::unique_ptr<synctest::Device> device;
    HandlerRig rig;
};

}  // namespace callbacktest
