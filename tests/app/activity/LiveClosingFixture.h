#pragma once
// The live fixture of the closing tests: rep01's device enrolled with the stand-in and synchronized, the activity
// area installed, what the back end holds of a visit before and after an action, the planned visits no case
// touched yet, and a visit's result that assigns an activation of an action with quota.
#include "SUP_CMKTACTION_QUOTA_DATA_LOCAL.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOA_ACTVT_RESULTS.h"
#include "app/activity/ActivityArea.h"
#include "app/activity/ActivityPendingClosings.h"
#include "app/activity/ActivitySurvey.h"
#include "app/activity/LiveActivation.h"
#include "app/activity/ZActivityControl.h"
#include "app/operations/ZMBOController.h"
#include "app/quotas/ZControlCupo.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/LiveDeviceFixture.h"

#include <memory>
#include <set>
#include <string>

namespace liveclosing {

using A = SUP_MIRVOACTVT_ACTIVE;
using nlohmann::json;

// What the back end holds of the visit's partner and of the visit, before and after one action, and what the
// device reads of the quota the visit's results use.
struct BackEnd {
    std::size_t othersOfPartner = 0;  // the partner's open visits other than this one
    bool open = false, closed = false;
    std::size_t answers = 0;
    int assigned = 0;  // the units of the user's quota assigned on the action the visit's results name
    int deviceAssigned = 0;
    std::size_t deviceCopies = 0;  // device-only figures still kept (they must not outlive the back end's)
};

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
        enrolDevice(10, {}, [openVisits](seeder::DemoOptions& demo) { demo.openActivitiesPerUser = openVisits; });
        synchronizeAll();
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
        auto r = SUP_MIRVOA_ACTVT_RESULTS::getInstance();
        r->setCODEGRUPPE(visit->ACTVT_TYPE().value_or("").rfind("ZP", 0) == 0 ? "ZR400020" : "ZR110010");
        r->setRESULT_CODE("0020");
        r->setCOUNTER("0");
        r->setOBJ_TYPE(std::string("2"));
        r->setOBJ_ID(lead);
        r->setACTVTACTIVE1(visit);
        r->ACTVT_ADD_RESULT();
        device->client()->synchronize();
        return lead;
    }
    BackEnd backEnd(const std::string& id, const std::string& partner) const {
        BackEnd b;
        for (const auto& row : standIn->backend->rows("MIRVO", "ACTVT_ACTIVE"))
            if (row.value("BP_NUMBER", json()) == json(partner) && row.value("ACTVT_ID", json()) != json(id)) ++b.othersOfPartner;
        b.open = standIn->backend->findRow("MIRVO", "ACTVT_ACTIVE", json{{"ACTVT_ID", id}}).has_value();
        const auto closed = standIn->backend->findRow("MIRVO", "ACTVT_CLOSED", json{{"ACTVT_ID", id}});
        b.closed = closed && closed->value("STATUS", json()) == json("E0003");
        for (const auto& row : standIn->backend->rows("CMKT", "EVAL_HEADRESPOND_SURVEYOperation"))
            if (row.value("IM_TASK_ID", json()) == json(id)) ++b.answers;
        if (const auto q = liveactivation::quota(*standIn->backend, quotaAction_, kUser))
            b.assigned = liveactivation::figure(*q, "QUOTA_ASIG");
        if (!quotaAction_.empty()) {
            b.deviceAssigned = ZControlCupo::obtenerCupoParaAccion(quotaAction_, std::nullopt).QUOTA_ASIG().value_or(0);
            b.deviceCopies = SUP_CMKTACTION_QUOTA_DATA_LOCAL::findByACTION_ID(quotaAction_).size();
        }
        return b;
    }
    bool anythingWaits() const {
        for (const auto& db : {device->mirvo, device->cmkt, device->joq})
            if (!db->isReplayQueueEmpty() || db->hasPendingOperations()) return true;
        return ZMBOController::MV01hasPendingOperations();
    }
    // A planned visit of the user that no earlier case touched, as the agenda offers it.
    std::shared_ptr<A> untouchedVisit() {
        for (const auto& a : A::findByStatus("E0002")) {
            if (!a || a->isPending() || ZActivityControl::estaPendienteCerrar(a->ACTVT_ID()) || used_.count(a->ACTVT_ID()))
                continue;
            used_.insert(a->ACTVT_ID());
            return a;
        }
        return nullptr;
    }

    static inline const std::string kUser = "REP01";

private:
    std::shared_ptr<CallBackHandler> handler_;
    std::set<std::string> used_;
    std::string quotaAction_;
};

}  // namespace liveclosing
