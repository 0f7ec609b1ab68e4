/*
 * Submits the load requests for one point of sale in two packages, synchronizes their groups and
 * reads the local databases to learn how it ended. Both queue methods come before
 * synchronizeRequests, so that their requests travel with it. The key returned by
 * queueMainRequests is the one refusal looks up afterwards. The outcome is then chosen by report
 * from plain flags, without touching a database.
 */
#include "app/pdv/PVDownload.h"

#include "PdvLoadRequests.h"
#include "SUP_CMKTACTION_LDCTRL.h"
#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_CMKTLEAD_LDCTRL.h"
#include "SUP_MIRVOLogRecordImpl.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_LDCTRL.h"
#include "mobile/core/Clock.h"
#include "mobile/values/DateTime.h"

#include <mutex>
#include <vector>

namespace {
namespace FILE_LOCAL {

// Keeps the first occurrence and the given order: A, B, A becomes "A,B", and an empty list gives
// an empty string.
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

// A function-local static, so all callers in the process share one mutex, created on first use.
std::mutex& withdrawalLock() {
    static std::mutex m;
    return m;
}

}  // namespace FILE_LOCAL
}  // namespace

PVDownload::Report PVDownload::report(bool creationMark, bool loadMark, bool timeoutFired, bool onDevice, bool refused) {
    // The order is the rule. A refusal counts only while the root is not on the device; a
    // remaining mark then outranks the time-out, so loadMark with timeoutFired gives ErrorLost,
    // while timeoutFired alone gives Nothing.
    if (refused && !onDevice) return Report::Refused;
    if (creationMark || loadMark) return Report::ErrorLost;
    if (timeoutFired) return Report::Nothing;
    return onDevice ? Report::Show : Report::ErrorNotOnDevice;
}

std::string PVDownload::marketingGroups() { return FILE_LOCAL::joinOnce({"SyncGrpLeadLoadCtrl", "SyncGrpLead"}); }

std::string PVDownload::mainGroups(std::string_view appType) {
    std::vector<std::string> groups{"SyncGrpPdvLoadCtrl",
                                    "SyncGrpPdvData",
                                    "SyncGrpPdvDistrDW",
                                    "SyncGrpActvtActive",
                                    "SyncGrpClosedActvtLoadCtrl",
                                    "SyncGrpActiveActvtLoadCtrl",
                                    "SyncGrpActvtClosed",
                                    "SyncGrpActvtActive",
                                    "SyncGrpPdvData",
                                    "SyncGrpTaskData",
                                    "SyncGrpNotifData",
                                    "SyncGrpAlertActive",
                                    "SyncGrpTaskLoadCtrl",
                                    "SyncGrpNotifLoadCtrl",
                                    "SyncGrpResellerData",
                                    "SyncGrpActiveAlertsLoadCtrl"};
    if (appType == "JOQ") groups.push_back("SyncGrpPdvJOQDW");
    // Two groups are listed twice above, so 16 entries become 14 names, or 15 for "JOQ".
    return FILE_LOCAL::joinOnce(groups);
}

std::string PVDownload::queueMainRequests(const std::string& key, const std::string& user) {
    // Every request of the point of sale recorded and submitted, then synced once.
    auto unit = SUP_MIRVOMIRVODB::beginDurableUnit();
    auto control = SUP_MIRVOPDV_LDCTRL::getInstance();
    control->setUSERID(user);
    control->setPDV_NUMBER(key);
    control->LOAD_PDV_LDCTRL();
    control->submitPending();

    auto root = SUP_MIRVOPDV::getInstance();
    root->setUSERID(user);
    root->setPDV_KEY(key);

    // The child requests are added before the root is submitted so that they go out with it;
    // date() passes the day without its time.
    mirvo::PdvLoadRequests::add(root, key, mobile::DateTime::fromSystemTime(mobile::Clock::current().now()).date());

    root->LOAD_PDV_GEN_DATA();
    root->updateCore();
    root->submitPending();
    // Reached only when every step above succeeded; an exception leaves the unit unfinished.
    unit.finish();
    return root->keyText();
}

void PVDownload::queueMarketingRequests(const std::string& key, const std::string& user) {
    auto unit = SUP_CMKTCMKTDB::beginDurableUnit();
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
    unit.finish();
}

void PVDownload::synchronizeRequests(std::string_view appType) {
    // If this raises, the marketing groups are not synchronized.
    SUP_MIRVOMIRVODB::synchronize(mainGroups(appType));
    SUP_CMKTCMKTDB::synchronize(marketingGroups());
}

bool PVDownload::withdrawIfPending(const std::string& key) {
    // Held over both the lookup and the cancellation, so a second caller looks only once the first
    // has finished.
    std::lock_guard lock(FILE_LOCAL::withdrawalLock());
    auto root = SUP_MIRVOPDV::findByPrimaryKey(key);
    // A root that is missing or no longer a pending creation stops here, and its leads are left
    // untouched.
    if (!root || !root->isCreated()) return false;
    root->cancelPending();
    for (const auto& lead : SUP_CMKTLEAD::findByPdv(key))
        if (lead->isPending()) lead->cancelPending();
    return true;
}

// The lookup also finds a root that is still a pending creation, so true alone does not prove that
// the back end answered; report tests the creation mark first.
bool PVDownload::rootOnDevice(const std::string& key) { return SUP_MIRVOPDV::findByPrimaryKey(key) != nullptr; }

std::optional<std::string> PVDownload::refusal(const std::string& rootLogKey) {
    if (rootLogKey.empty()) return std::nullopt;
    const auto records = SUP_MIRVOLogRecordImpl::findByEntity(SUP_MIRVOPDV::metaData().name(), rootLogKey);
    std::optional<std::string> out;
    for (const auto& record : records) {
        if (!record) continue;
        // Keeps the first message that is not empty: records with none, "X" and "Y" give "X". A
        // record without text still yields an empty string, which differs from nullopt and so
        // counts as a refusal.
        if (!out || out->empty()) out = record->message().value_or("");
    }
    return out;
}
