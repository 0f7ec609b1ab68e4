#pragma once
// The live fixture of the closing tests: rep01's device enrolled with the stand-in and synchronized, the activity
// area installed, what the back end holds of a visit before and after an action, the planned visits no case
// touched yet, and a visit's result that assigns an activation of an action with quota.
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "app/activity/ActivityArea.h"
#include "app/activity/ActivityPendingClosings.h"
#include "app/activity/ActivitySurvey.h"
#include "app/activity/ClosingLedger.h"
#include "app/activity/LiveActivation.h"
#include "app/activity/ZActivityControl.h"
#include "app/operations/ZMBOController.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/LiveDeviceFixture.h"

#include <memory>
#include <string>

namespace liveclosing {

using A = SUP_MIRVOACTVT_ACTIVE;
using nlohmann::json;

using closingledger::BackEnd;

class LiveClosingFixture : public shelltest::LiveDeviceFixture {
public:
    void SetUp() override {
        shelltest::LiveDeviceFixture::SetUp();
        set(ZSettingController::kLdapUser, QStringLiteral("rep01"));
        ActivityArea::install();
        PendingClosings::install(std::make_shared<ActivityPendingClosings>());
    }
    void TearDown() override {
        ZMBOController::setConnectionStatusSource(nullptr);
        PendingClosings::install(nullptr);
        shelltest::LiveDeviceFixture::TearDown();
    }

    // rep01's device enrolled with `openVisits` planned visits and synchronized, connected, with the application's
    // callback handler.
    void startConnected(int openVisits) {
        services->status = AppServices::kStatusConnected;
        startSynchronizedDevice(10, [openVisits](seeder::DemoOptions& demo) { demo.openActivitiesPerUser = openVisits; });
        ZMBOController::setConnectionStatusSource([] { return AppServices::kStatusConnected; });
        handler_ = registerHandler();
    }

    void markSurveyDone(const std::string& id) { set(ActivitySurvey::claveHecha(id), true); }
    // The action whose quota the visits' activations use: one of the user's with nothing used of its `plan` units.
    void chooseQuotaAction(int plan) {
        quotaAction_ = liveactivation::unusedAction(*standIn->backend, kUser, plan);
        ASSERT_FALSE(quotaAction_.empty()) << "the demo data has an action of the user with an unused quota";
    }
    const std::string& quotaAction() const { return quotaAction_; }
    // A new activation of the quota's action at the visit's point of sale, reaching the device, and a result of
    // the visit that assigns it, handed to the back end: the visit as the user left it before closing it.
    std::string assignActivation(const std::string& id) {
        if (quotaAction_.empty()) chooseQuotaAction(20);
        const auto visit = A::findByPrimaryKey(id);
        if (!visit || quotaAction_.empty()) {
            ADD_FAILURE() << "no visit " << id << " or no action with quota";
            return {};
        }
        const std::string lead =
            liveactivation::addLead(*standIn->backend, kUser, visit->BP_NUMBER().value_or(""), quotaAction_, "E0001");
        device->client(device->cmkt)->synchronize();
        closingledger::addAssigningResult(visit, lead);
        device->client()->synchronize();
        return lead;
    }
    BackEnd backEnd(const std::string& id, const std::string& partner) const {
        return closingledger::read(*standIn->backend, kUser, quotaAction_, id, partner);
    }
    bool anythingWaits() const {
        for (const auto& db : {device->mirvo, device->cmkt, device->joq})
            if (!db->isReplayQueueEmpty() || db->hasPendingOperations()) return true;
        return ZMBOController::MV01hasPendingOperations();
    }
    // A planned visit of the user that no earlier case touched, as the agenda offers it.
    std::shared_ptr<A> untouchedVisit() { return visits_.next(); }

    static inline const std::string kUser = "REP01";

private:
    std::shared_ptr<CallBackHandler> handler_;
    closingledger::UntouchedVisits visits_;
    std::string quotaAction_;
};

}  // namespace liveclosing
