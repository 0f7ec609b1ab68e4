#pragma once
// What the closing tests read of a visit on the back end and the device before and after one action, the result
// that assigns an activation to a visit, and the planned visits no case touched yet.
#include "SUP_CMKTACTION_QUOTA_DATA_LOCAL.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOA_ACTVT_RESULTS.h"
#include "app/activity/LiveActivation.h"
#include "app/activity/ZActivityControl.h"
#include "app/quotas/ZControlCupo.h"

#include <memory>
#include <set>
#include <string>

namespace closingledger {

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

// `quotaAction` is the action the visit's results assign activations of (empty when no case chose one).
inline BackEnd read(const backend::Backend& backend, const std::string& user, const std::string& quotaAction,
                    const std::string& id, const std::string& partner) {
    BackEnd b;
    for (const auto& row : backend.rows("MIRVO", "ACTVT_ACTIVE"))
        if (row.value("BP_NUMBER", json()) == json(partner) && row.value("ACTVT_ID", json()) != json(id)) ++b.othersOfPartner;
    b.open = backend.findRow("MIRVO", "ACTVT_ACTIVE", json{{"ACTVT_ID", id}}).has_value();
    const auto closed = backend.findRow("MIRVO", "ACTVT_CLOSED", json{{"ACTVT_ID", id}});
    b.closed = closed && closed->value("STATUS", json()) == json("E0003");
    for (const auto& row : backend.rows("CMKT", "EVAL_HEADRESPOND_SURVEYOperation"))
        if (row.value("IM_TASK_ID", json()) == json(id)) ++b.answers;
    if (const auto q = liveactivation::quota(backend, quotaAction, user)) b.assigned = liveactivation::figure(*q, "QUOTA_ASIG");
    if (!quotaAction.empty()) {
        b.deviceAssigned = ZControlCupo::obtenerCupoParaAccion(quotaAction, std::nullopt).QUOTA_ASIG().value_or(0);
        b.deviceCopies = SUP_CMKTACTION_QUOTA_DATA_LOCAL::findByACTION_ID(quotaAction).size();
    }
    return b;
}

// A result of the visit that assigns the activation `lead`, added on the device (not yet synchronized).
inline void addAssigningResult(const std::shared_ptr<A>& visit, const std::string& lead) {
    auto r = SUP_MIRVOA_ACTVT_RESULTS::getInstance();
    r->setCODEGRUPPE(visit->ACTVT_TYPE().value_or("").rfind("ZP", 0) == 0 ? "ZR400020" : "ZR110010");
    r->setRESULT_CODE("0020");
    r->setCOUNTER("0");
    r->setOBJ_TYPE(std::string("2"));
    r->setOBJ_ID(lead);
    r->setACTVTACTIVE1(visit);
    r->ACTVT_ADD_RESULT();
}

// Hands out the user's planned visits, as the agenda offers them, that no earlier case touched.
class UntouchedVisits {
public:
    std::shared_ptr<A> next() {
        for (const auto& a : A::findByStatus("E0002")) {
            if (!a || a->isPending() || ZActivityControl::estaPendienteCerrar(a->ACTVT_ID()) || used_.count(a->ACTVT_ID()))
                continue;
            used_.insert(a->ACTVT_ID());
            return a;
        }
        return nullptr;
    }

private:
    std::set<std::string> used_;
};

}  // namespace closingledger
