/*
 * Surrounds each activity screen test with a known state and takes it down in a fixed order. A
 * test opens the databases it needs, delivers its visits into them and then shows its screens in
 * the window. At the end, work still running is finished while the window and the databases exist,
 * then the window goes, then the shared objects are reset, and the databases close last.
 */
#pragma once
// The activity screens' fixture: rep01's settings, instant animations, package databases the test opens and a
// window the test fills; the teardown leaves no alert, background work, screen slot or selection behind.
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "app/AppTestSupport.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/settings/PendingClosings.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellTestSupport.h"
#include "foundation/Dispatch.h"
#include "kit/Window.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/Animation.h"
#include "kit/controller/NavigationController.h"
#include "support/PackageDb.h"

#include <chrono>
#include <memory>
#include <string>

namespace activitytest {

class ActivityWindowTest : public apptest::SettingsTest {
protected:
    void SetUp() override {
        apptest::SettingsTest::SetUp();
        set(ZSettingController::kLdapUser, QStringLiteral("rep01"));
        kit::AlertTestHook::reset();
        instant = std::make_unique<kit::Animation::Instant>();
    }
    // The order matters: background threads may still post to the screens, and screens may still
    // read the databases, so each is ended before what it uses.
    void TearDown() override {
        for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts())
            kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
        foundation::waitForBackgroundThreads(std::chrono::seconds(5));
        // Pumped once for what the finished threads posted, with the window still there, and again
        // below for what its destruction leaves queued.
        shelltest::pump();
        window.reset();
        shelltest::pump();
        PendingClosings::install(nullptr);
        ShellScreens::shared().reset();
        PdVItemSeleccionado::getInstance().reset();
        kit::AlertTestHook::reset();
        instant.reset();
        joq.close();
        cmkt.close();
        mirvo.close();
        apptest::SettingsTest::TearDown();
    }

    // The window shown with a navigation stack at its root.
    kit::NavigationController* showWithNavigation() {
        window = std::make_unique<kit::Window>();
        auto* stack = new kit::NavigationController(new kit::ViewController);
        window->setRootViewController(stack);
        window->show();
        shelltest::pump();
        return stack;
    }
    // A visit planned for point of sale P1 on 10 March 2026 at 9:30.
    std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> plannedVisit(std::int64_t key, const std::string& id = "4000000001") {
        return testsupport::deliverRow<SUP_MIRVOACTVT_ACTIVE>(mirvo.db, key, [&](SUP_MIRVOACTVT_ACTIVE& a) {
            a.setACTVT_ID(id);
            a.setACTVT_TYPE(std::string("ZS10"));
            a.setACTVT_DESC(std::string("Visita punto de venta"));
            a.setSTATUS(std::string("E0002"));
            a.setBP_NUMBER(std::string("P1"));
            a.setBP_ROL(std::string("ZCRPDV"));
            a.setDATE_INI(mobile::Date(2026, 3, 10));
            a.setTIME_INI(mobile::Time(9, 30, 0));
            a.setCOMPANY_NAME("");
            a.setSTREET("");
            a.setPOST_CODE("");
        });
    }

    // Animations stay instant for as long as this object lives, so it is released only after the
    // window.
    std::unique_ptr<kit::Animation::Instant> instant;
    testsupport::OpenDb mirvo, cmkt, joq;
    std::unique_ptr<kit::Window> window;
};

}  // namespace activitytest
