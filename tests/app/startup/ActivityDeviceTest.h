#pragma once
// rep01's device on the stand-in with the activity demo data a test chooses, the call-back handler registered
// on the device's application before it enrols.
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOA_ACTVT_RESPONSIBLE.h"
#include "app/AppTestSupport.h"
#include "app/operations/ZMBOController.h"
#include "app/settings/ZSettingController.h"
#include "app/startup/CallbackTestSupport.h"
#include "backend/handlers/activities/ActivityDemoData.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/values/Date.h"
#include "mobile/values/Time.h"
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
    // A visit of rep01 at its first point of sale, with rep01 as its main responsible, as the creation form fills
    // it in before it records it (the caller adds what else it needs, then creates it).
    std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> visitBeingCreated(const std::string& id) {
        auto a = SUP_MIRVOACTVT_ACTIVE::getInstance();
        a->setACTVT_ID(id);
        a->setACTVT_TYPE(std::string("ZP10"));
        a->setACTVT_CAT(std::string("ZP2"));
        a->setSTATUS(std::string("E0002"));
        a->setBP_NUMBER(standIn->demo.firstKeyOfUser[0]);
        a->setBP_ROL(std::string("ZCRPDV"));
        a->setDATE_INI(mobile::Date::fromText("2026-03-12"));
        a->setDATE_FIN(mobile::Date::fromText("2026-03-12"));
        a->setTIME_INI(mobile::Time::fromText("10:00:00"));
        a->setTIME_FIN(mobile::Time::fromText("11:00:00"));
        a->setCRUSR(std::string("REP01"));
        auto responsible = SUP_MIRVOA_ACTVT_RESPONSIBLE::getInstance();
        responsible->setACTVTACTIVE1(a);
        responsible->setISMAIN(std::string("X"));
        responsible->setRESP_USERID("REP01");
        responsible->ACTVT_ADD_RESPONSIBLE();
        return a;
    }

    testsupport::TempDir tmp;
    std::unique_ptr<synctest::StandIn> standIn;
    std::unique_ptr<synctest::Device> device;
    HandlerRig rig;
};

}  // namespace callbacktest
