#pragma once
// A device for the start-up: the application started as its main starts it (support/StartedApplication.h).
#include "SUP_MIRVOPDV_HEAD_LDCTRL.h"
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
};

}  // namespace startuptest
