#pragma once
// A device for the start-up: the application started as its main starts it (support/StartedApplication.h).
#include "SUP_MIRVOPDV_HEAD_LDCTRL.h"
#include "app/startup/StartupTexts.h"
#include "support/StartedApplication.h"

#include <memory>

namespace startuptest {

inline void resetDatabases() { testsupport::StartedApplication::resetDatabases(); }

class StartupTest : public testsupport::StartedApplication {
protected:
    // A request of rep01's to load a point of sale outside its list, created on the device and not submitted.
    std::shared_ptr<SUP_MIRVOPDV_HEAD_LDCTRL> requestUnassignedPointOfSale() {
        auto request = SUP_MIRVOPDV_HEAD_LDCTRL::getInstance();
        request->setUSERID("REP01");
        request->setPDV_NUMBER(standIn_->demo.firstUnassignedKey);
        request->create();
        return request;
    }
    // The start-up's question about the lost keys, answered with the button of that title.
    void tapQuestion(const QString& answer) {
        for (const auto& alert : kit::AlertTestHook::visibleAlerts())
            if (alert.message() == StartupTexts::kClavesPerdidasApartar)
                for (int i = 0; i < alert.numberOfButtons(); ++i)
                    if (alert.buttonTitleAtIndex(i) == answer) kit::AlertTestHook::tap(alert, i);
        kit::AlertTestHook::processEvents();
    }
    // The device and its key folder put back as `kept` holds them ("device" and "keys" in it), as a tablet restored
    // to the same state before each round of a kill test.
    void restoreDevice(const std::filesystem::path& kept) {
        foundation::UserDefaults::setStandard(nullptr);
        defaults_.reset();
        for (const auto& [from, to] : {std::pair{kept / "device", device_}, std::pair{kept / "keys", keyFolder()}}) {
            std::filesystem::remove_all(to);
            std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
        }
        defaults_ = foundation::UserDefaults::inFolder(folder());
        foundation::UserDefaults::setStandard(defaults_);
    }
};

}  // namespace startuptest
