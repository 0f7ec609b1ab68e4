#include "app/actions/ActionReplayRules.h"

#include "app/sync/CallBackHandler.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/entity/LocalEntity.h"
#include "mobile/log/Logger.h"

#include "SUP_CMKTACTION_QUOTA_DATA_LOCAL.h"

namespace {

const std::string kAction = "SUP_CMKTACTION";
// The runtime may report the replayed quota row rather than the action that carried it; its device copies
// must not outlive the confirmed figures either.
const std::string kQuota = "SUP_CMKTACTION_QUOTA_DATA";

}  // namespace

void ActionReplayRules::registerWith(CallBackHandler& handler) {
    CallBackHandler::ReplayRule rule;
    rule.success = [](CallBackHandler&, const std::shared_ptr<mobile::LocalEntity>& entity) { borrarCuotasLocales(entity); };
    handler.addReplayRule(kAction, rule);
    handler.addReplayRule(kQuota, rule);
}

void ActionReplayRules::borrarCuotasLocales(const std::shared_ptr<mobile::LocalEntity>& replayed) {
    if (!replayed || !replayed->getClassMetaData().attribute("ACTION_ID")) return;
    const auto actionId = replayed->getAttributeValue("ACTION_ID").optString();
    MLOG_INFO("ACTION ID %@", actionId.value_or("(null)"));
    if (!actionId) return;
    mobile::DatabaseScope scope(replayed->database());
    for (const auto& quota : SUP_CMKTACTION_QUOTA_DATA_LOCAL::findByACTION_ID(*actionId))
        if (quota) quota->delete_();
}
