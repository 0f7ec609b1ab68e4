#include "app/pdv/PVDownload.h"

#include "SUP_CMKTACTION_LDCTRL.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_CMKTLEAD_LDCTRL.h"
#include "SUP_MIRVOORIGINS.h"
#include "SUP_MIRVOOTHER_DATA.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_ADDRESS.h"
#include "SUP_MIRVOPDV_COMMENT.h"
#include "SUP_MIRVOPDV_COMM_COND.h"
#include "SUP_MIRVOPDV_CONTACT_PERSON.h"
#include "SUP_MIRVOPDV_LDCTRL.h"
#include "SUP_MIRVOPDV_RESELLER.h"
#include "SUP_MIRVOPDV_VOLCAT_ACUM.h"
#include "SUP_MIRVOPDV_VOL_POT_COMP.h"
#include "SUP_MIRVOPDV_VOL_POT_OWN.h"
#include "SUP_MIRVOREQUESTOR.h"
#include "SUP_MIRVOSEGMENTATION.h"
#include "SUP_MIRVOSEGMENTATION_MULTILINE.h"
#include "SUP_MIRVOSTATUS.h"
#include "mobile/core/Clock.h"
#include "mobile/values/DateTime.h"

#include <mutex>
#include <vector>

namespace pvdownload_detail {

std::string joinOnce(const std::vector<std::string>& names) {
    std::vector<std::string> seen;
    std::string out;
    for (const auto& n : names) {
        bool twice = false;
        for (const auto& s : seen) twice = twice || s == n;
        if (twice) continue;
        seen.push_back(n);
        out += (out.empty() ? "" : ",") + n;
    }
    return out;
}

std::mutex& withdrawalLock() {
    static std::mutex m;
    return m;
}

}  // namespace pvdownload_detail

PVDownload::Report PVDownload::report(bool creationMark, bool loadMark, bool timeoutFired, bool onDevice) {
    if (creationMark || loadMark) return Report::ErrorLost;
    if (timeoutFired) return Report::Nothing;
    return onDevice ? Report::Show : Report::ErrorNotOnDevice;
}

std::string PVDownload::marketingGroups() { return pvdownload_detail::joinOnce({"SyncGrpLeadLoadCtrl", "SyncGrpLead"}); }

std::string PVDownload::mainGroups(std::string_view appType) {
    std::vector<std::string> groups{"SyncGrpPdvLoadCtrl",         "SyncGrpPdvData",          "SyncGrpPdvDistrDW",
                                    "SyncGrpActvtActive",         "SyncGrpClosedActvtLoadCtrl", "SyncGrpActiveActvtLoadCtrl",
                                    "SyncGrpActvtClosed",         "SyncGrpActvtActive",      "SyncGrpPdvData",
                                    "SyncGrpTaskData",            "SyncGrpNotifData",        "SyncGrpAlertActive",
                                    "SyncGrpTaskLoadCtrl",        "SyncGrpNotifLoadCtrl",    "SyncGrpResellerData",
                                    "SyncGrpActiveAlertsLoadCtrl"};
    if (appType == "JOQ") groups.push_back("SyncGrpPdvJOQDW");
    return pvdownload_detail::joinOnce(groups);
}

void PVDownload::queueMainRequests(const std::string& key, const std::string& user) {
    auto control = SUP_MIRVOPDV_LDCTRL::getInstance();
    control->setUSERID(user);
    control->setPDV_NUMBER(key);
    control->LOAD_PDV_LDCTRL();
    control->submitPending();

    auto root = SUP_MIRVOPDV::getInstance();
    root->setUSERID(user);
    root->setPDV_KEY(key);

    auto address = SUP_MIRVOPDV_ADDRESS::getInstance();
    address->setBP_NUMBER(key);
    address->setADDRNUMBER("");
    address->setPDV1(root);
    address->LOAD_PDV_ADDRESS();
    auto origins = SUP_MIRVOORIGINS::getInstance();
    origins->setPDV_KEY(key);
    origins->setCLID("");
    origins->setBP_ID("");
    origins->setPDV1(root);
    origins->LOAD_PDV_ORIGINS();
    auto comment = SUP_MIRVOPDV_COMMENT::getInstance();
    comment->setBP_NUMBER(key);
    comment->setPDV1(root);
    comment->LOAD_PDV_COMMENTS();
    auto comp = SUP_MIRVOPDV_VOL_POT_COMP::getInstance();
    comp->setPDV_KEY(key);
    comp->setCAT_COMP_MAT("");
    comp->setCAT_COMP_FORMAT("");
    comp->setPDV1(root);
    comp->LOAD_PDV_VOLPOT_COMP();
    auto own = SUP_MIRVOPDV_VOL_POT_OWN::getInstance();
    own->setPDV_KEY(key);
    own->setTYPE("");
    own->setCAT_PROP("");
    own->setPDV1(root);
    own->LOAD_PDV_VOLPOT_OWN();
    auto acum = SUP_MIRVOPDV_VOLCAT_ACUM::getInstance();
    acum->setPDV_KEY(key);
    acum->setPDV1(root);
    acum->setCATEGORY_ID("");
    acum->LOAD_PDV_VOLCAT_ACUM();
    auto contact = SUP_MIRVOPDV_CONTACT_PERSON::getInstance();
    contact->setBP_NUMBER(key);
    contact->setCP_NUMBER(" ");
    contact->setPDV1(root);
    contact->LOAD_PDV_CONTACT_PERSON();
    auto other = SUP_MIRVOOTHER_DATA::getInstance();
    other->setPDV_KEY(key);
    other->setPDV1(root);
    other->LOAD_PDV_OTHER_DATA();
    auto requestor = SUP_MIRVOREQUESTOR::getInstance();
    requestor->setPDV_KEY(key);
    requestor->setPDV1(root);
    requestor->LOAD_PDV_REQUESTOR();
    auto segmentation = SUP_MIRVOSEGMENTATION::getInstance();
    segmentation->setPDV_KEY(key);
    segmentation->setPDV1(root);
    segmentation->LOAD_PDV_SEGMENTATION();
    auto multiline = SUP_MIRVOSEGMENTATION_MULTILINE::getInstance();
    multiline->setPDV_KEY(key);
    multiline->setPDV1(root);
    multiline->LOAD_PDV_SEGM_MULTILINE();
    auto status = SUP_MIRVOSTATUS::getInstance();
    status->setPDV_KEY(key);
    status->setPDV1(root);
    status->LOAD_PDV_STATUS();
    auto reseller = SUP_MIRVOPDV_RESELLER::getInstance();
    reseller->setPDV_KEY(key);
    reseller->setRESELLER_COD("");
    reseller->setPDV1(root);
    reseller->LOAD_PDV_RESELLERS();
    auto cond = SUP_MIRVOPDV_COMM_COND::getInstance();
    cond->setPDV_KEY(key);
    // DATE_INI takes no empty value: the request carries the day it is made.
    cond->setDATE_INI(mobile::DateTime::fromSystemTime(mobile::Clock::current().now()).date());
    cond->setPDV1(root);
    cond->LOAD_PDV_COMM_COND();

    root->LOAD_PDV_GEN_DATA();
    root->updateCore();
    root->submitPending();
}

void PVDownload::queueMarketingRequests(const std::string& key, const std::string& user) {
    auto leadControl = SUP_CMKTLEAD_LDCTRL::getInstance();
    leadControl->setUSERID(user);
    leadControl->setLEAD_ID("");
    leadControl->LOAD_LEAD_LDCTRL_BY_PDV(user, kHistDepth, key);
    leadControl->submitPending();
    auto lead = SUP_CMKTLEAD::getInstance();
    lead->LOAD_LEAD_BY_PDV(kHistDepth, key);
    lead->submitPending();
    auto actionControl = SUP_CMKTACTION_LDCTRL::getInstance();
    actionControl->setUSERID(user);
    actionControl->LOAD_ACTION_LDCTRL_BY_PDV(key);
    actionControl->submitPending();
}

bool PVDownload::withdrawIfPending(const std::string& key) {
    std::lock_guard lock(pvdownload_detail::withdrawalLock());
    auto root = SUP_MIRVOPDV::findByPrimaryKey(key);
    if (!root || !root->isCreated()) return false;
    root->cancelPending();
    for (const auto& lead : SUP_CMKTLEAD::findByPdv(key))
        if (lead->isPending()) lead->cancelPending();
    return true;
}

bool PVDownload::rootOnDevice(const std::string& key) { return SUP_MIRVOPDV::findByPrimaryKey(key) != nullptr; }
