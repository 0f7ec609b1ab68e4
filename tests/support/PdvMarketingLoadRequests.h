#pragma once
// The marketing requests of an on-demand download of a point of sale, as the device records them, in the
// download's order: the lead load control, the lead and the action load control, each submitted. The
// download then synchronizes "SyncGrpLeadLoadCtrl" and "SyncGrpLead"; the action load control travels
// with the next synchronization of the whole package.
#include "SUP_CMKTACTION_LDCTRL.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_CMKTLEAD_LDCTRL.h"

#include <cstdint>
#include <string>

namespace testsupport {

struct PdvMarketingRequests {
    std::int64_t leadControl = 0, lead = 0, actionControl = 0;  // surrogate keys
};

// `user` is the upper-cased synchronization user; the history depth is the download's 365 days.
inline PdvMarketingRequests addPdvMarketingLoadRequests(const std::string& key, const std::string& user) {
    PdvMarketingRequests out;
    auto leadControl = SUP_CMKTLEAD_LDCTRL::getInstance();
    leadControl->setLEAD_ID("");
    leadControl->setUSERID(user);
    leadControl->LOAD_LEAD_LDCTRL_BY_PDV(user, 365, key);
    leadControl->submitPending();
    out.leadControl = leadControl->surrogateKey();

    auto lead = SUP_CMKTLEAD::getInstance();  // every attribute unset
    lead->LOAD_LEAD_BY_PDV(365, key);
    lead->submitPending();
    out.lead = lead->surrogateKey();

    auto actionControl = SUP_CMKTACTION_LDCTRL::getInstance();  // no ACTION_ID
    actionControl->setUSERID(user);
    actionControl->LOAD_ACTION_LDCTRL_BY_PDV(key);
    actionControl->submitPending();
    out.actionControl = actionControl->surrogateKey();
    return out;
}

}  // namespace testsupport
