#pragma once
// The segmentation panels' fixture: rep01's settings, instant animations, the main and back-end client package
// databases with point of sale P1, the area's screens installed, and a window whose navigation stack a test
// opens; the teardown taps away what alerts are left and clears the chosen point of sale.
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "app/AppTestSupport.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/segmentation/SegmentationScreens.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellTestSupport.h"
#include "kit/Window.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/Animation.h"
#include "kit/controller/NavigationController.h"
#include "support/PackageDb.h"

#include <memory>
#include <string>

namespace segtest {

class SegmentationScreenTest : public apptest::SettingsTest {
protected:
    void SetUp() override {
        apptest::SettingsTest::SetUp();
        instant_ = std::make_unique<kit::Animation::Instant>();
        kit::AlertTestHook::reset();
        set(ZSettingController::syncUserKey(), QStringLiteral("rep01"));
        mirvo_ = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(dir_.path());
        joq_ = testsupport::OpenDb::fresh<SUP_JOQ00JOQ00DB>(dir_.path());
        SegmentationScreens::install();
        PdVItemSeleccionado::getInstance().reset();
    }
    void TearDown() override {
        // The reads still in flight end before their databases close.
        shelltest::settle();
        for (const auto& a : kit::AlertTestHook::visibleAlerts()) kit::AlertTestHook::tap(a, 0);
        shelltest::pump();
        kit::AlertTestHook::reset();
        window_.reset();
        ShellScreens::shared().reset();
        shelltest::pump();
        PdVItemSeleccionado::getInstance().reset();
        joq_.close();
        mirvo_.close();
        apptest::SettingsTest::TearDown();
    }

    // Point of sale P1, "Bar Sol", of the beer front `front`.
    void pointOfSale(const char* front) {
        testsupport::deliverRow<SUP_MIRVOPDV>(mirvo_.db, 10, [](SUP_MIRVOPDV& p) { p.setPDV_KEY("P1"); });
        testsupport::deliverRow<SUP_MIRVOPDV_HEAD>(mirvo_.db, 11, [&](SUP_MIRVOPDV_HEAD& h) {
            h.setPDV_KEY("P1");
            h.setNAME(std::string("Bar Sol"));
            h.setFRENTE_COD(std::string(front));
            h.setSTREET("Calle Mayor, 1");
            h.setFLAG_WF("");
            h.setHORECA_TXT("");
            h.setFRENTE_TXT("");
        });
    }
    // The window shown with a navigation stack at its root, at the detail column's size.
    kit::NavigationController* stack() {
        window_ = std::make_unique<kit::Window>();
        window_->show();
        stack_ = new kit::NavigationController(new kit::ViewController);
        window_->setRootViewController(stack_);
        window_->resize(704, 748);
        return stack_;
    }

    std::unique_ptr<kit::Animation::Instant> instant_;
    testsupport::OpenDb mirvo_, joq_;
    std::unique_ptr<kit::Window> window_;
    kit::NavigationController* stack_ = nullptr;
};

}  // namespace segtest
