// The callback handler's follow-up of open activities: a creation made on this device gets its
// load-control entry once the back end has replayed it, and the closed form of an activity is requested.
#include "app/sync/CallBackHandler.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_ACTIVE_LDCTRL.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVOACTVT_CLOSE_LDCTRL.h"
#include "SUP_MIRVOC_ACTVT_COMMENTS.h"
#include "SUP_MIRVOC_ACTVT_OBJECTIVES.h"
#include "SUP_MIRVOC_ACTVT_RESPONSIBLE.h"
#include "SUP_MIRVOC_ACTVT_RESULTS.h"
#include "app/settings/PendingClosings.h"
#include "app/settings/ZSettingController.h"
#include "app/sync/CallBackNotifications.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/db/DurableUnit.h"
#include "mobile/log/Logger.h"

#include <algorithm>

namespace {
namespace FILE_LOCAL {

const std::string kOpenActivity = "SUP_MIRVOACTVT_ACTIVE";
const std::string kCreated = "CREATE_ACTVT";
const std::string kClosed = "CLOSE_ACTVT";
const std::string kFinished = "E0003";
const std::string kPlanned = "update";  // PLAN_ACTVT

std::string syncUser() { return ZSettingController::upperCaseSyncUser().toStdString(); }

}  // namespace FILE_LOCAL
}  // namespace

void CallBackHandler::registerActivityRules() {
    ReplayRule rule;
    rule.success = [](CallBackHandler& handler, const std::shared_ptr<mobile::LocalEntity>& entity) {
        handler.rememberCreatedActivity(entity);
    };
    addReplayRule(FILE_LOCAL::kOpenActivity, std::move(rule));
    // A replayed close, and any refused replay of a listed activity, leave the pending-close list.
    ReplayRule pendingClose;
    pendingClose.success = [](CallBackHandler&, const std::shared_ptr<mobile::LocalEntity>& entity) {
        auto activity = std::dynamic_pointer_cast<SUP_MIRVOACTVT_ACTIVE>(entity);
        const auto closings = PendingClosings::installed();
        if (!activity || !closings) return;
        if (activity->getLastOperation() == FILE_LOCAL::kClosed && activity->STATUS() == FILE_LOCAL::kFinished)
            closings->eliminarPendienteCierre(activity->ACTVT_ID());
    };
    pendingClose.failure = [](CallBackHandler&, const std::shared_ptr<mobile::LocalEntity>& entity) {
        auto activity = std::dynamic_pointer_cast<SUP_MIRVOACTVT_ACTIVE>(entity);
        const auto closings = PendingClosings::installed();
        if (!activity || !closings) return;
        if (closings->estaPendienteCerrar(activity->ACTVT_ID())) closings->eliminarPendienteCierre(activity->ACTVT_ID());
    };
    addReplayRule(FILE_LOCAL::kOpenActivity, std::move(pendingClose));
    // A refused planning (the plain update) is told to whoever shows the plan: the change is taken back.
    ReplayRule plan;
    plan.failure = [](CallBackHandler& handler, const std::shared_ptr<mobile::LocalEntity>& entity) {
        auto activity = std::dynamic_pointer_cast<SUP_MIRVOACTVT_ACTIVE>(entity);
        if (!activity || activity->getLastOperation() != FILE_LOCAL::kPlanned) return;
        const auto logs = logRecordsOf(*activity);
        auto reason = newestOf(logs, {FILE_LOCAL::kPlanned});
        if (!reason && !logs.empty()) reason = logs.front();
        QString message = QStringLiteral("Error en la planificación de la actividad");
        if (reason && !reason->message.empty()) message += QStringLiteral(": ") + QString::fromStdString(reason->message);
        handler.postNotification(CallBackNotifications::kActivityPlanFailure,
                                 {{CallBackNotifications::kKey, QString::fromStdString(activity->ACTVT_ID())},
                                  {CallBackNotifications::kMessage, message}});
    };
    addReplayRule(FILE_LOCAL::kOpenActivity, std::move(plan));
    // Held weakly: the handler owns its steps.
    addEndOfSynchronizationStep([weak = weak_from_this()] {
        // The deferred closes first, before the load-control entries of the replayed creations.
        if (const auto closings = PendingClosings::installed()) closings->comprobarCierres();
        if (auto handler = weak.lock()) handler->makeLoadControlsOfCreatedActivities();
    });
}

void CallBackHandler::rememberCreatedActivity(const std::shared_ptr<mobile::LocalEntity>& entity) {
    auto activity = std::dynamic_pointer_cast<SUP_MIRVOACTVT_ACTIVE>(entity);
    if (!activity) return;
    MLOG_INFO("ACTVT_ACTIVE ID %@", activity->ACTVT_ID());
    MLOG_INFO("ACTVT_ACTIVE SK %d", activity->surrogateKey());
    const bool waitingCreation = activity->pending() && activity->getLastOperation() == FILE_LOCAL::kCreated;
    // The client hands the activity over as the download of the same synchronization left it: a creation
    // confirmed there is no longer pending, and is known by having no load-control entry yet.
    bool confirmed = false;
    if (!activity->pending()) {
        mobile::DatabaseScope scope(activity->database());
        confirmed = SUP_MIRVOACTVT_ACTIVE_LDCTRL::findByACTVT_ID(activity->ACTVT_ID()).empty();
    }
    if (!waitingCreation && !confirmed) return;
    std::lock_guard lock(mutex_);
    const auto key = activity->surrogateKey();
    const bool known =
        std::any_of(listOfActv_.begin(), listOfActv_.end(), [&](const auto& a) { return a->surrogateKey() == key; });
    if (!known) listOfActv_.push_back(activity);
}

std::vector<std::int64_t> CallBackHandler::listOfActv() const {
    std::lock_guard lock(mutex_);
    std::vector<std::int64_t> out;
    for (const auto& a : listOfActv_) out.push_back(a->surrogateKey());
    return out;
}

void CallBackHandler::makeLoadControlsOfCreatedActivities() {
    std::vector<std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>> remembered;
    {
        std::lock_guard lock(mutex_);
        remembered = listOfActv_;
    }
    const auto forget = [this](const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity) {
        std::lock_guard lock(mutex_);
        listOfActv_.erase(std::remove(listOfActv_.begin(), listOfActv_.end(), activity), listOfActv_.end());
    };
    for (const auto& activity : remembered) {
        // The activity's own package, whichever thread ends the synchronization.
        mobile::DatabaseScope scope(activity->database());
        if (!SUP_MIRVOACTVT_ACTIVE_LDCTRL::findByACTVT_ID(activity->ACTVT_ID()).empty()) continue;
        try {
            activity->refresh();
        } catch (const std::exception&) {
            MLOG_INFO("No se ha podido refrescar la actividad, se ignora el refresco");
            MLOG_INFO("ACTVT_ACTIVE ID %@", activity->ACTVT_ID());
            MLOG_INFO("ACTVT_ACTIVE SK %d", activity->surrogateKey());
            forget(activity);
        }
        // Still waiting as its creation: the back end has not sent the created activity down yet.
        if (activity->getLastOperation() == FILE_LOCAL::kCreated) continue;
        mobile::DurableUnit unit(activity->database());
        if (auto entry = SUP_MIRVOACTVT_ACTIVE_LDCTRL::makeOnceFor(activity->ACTVT_ID(), FILE_LOCAL::syncUser()))
            entry->submitPending();
        unit.finish();
        forget(activity);
    }
}

void CallBackHandler::cerrarActividad(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity) {
    if (!activity) return;
    mobile::DatabaseScope scope(activity->database());
    const std::string id = activity->ACTVT_ID();
    const std::string user = FILE_LOCAL::syncUser();
    // The requests and their submissions synced once.
    mobile::DurableUnit unit(activity->database());

    auto request = SUP_MIRVOACTVT_CLOSE_LDCTRL::getInstance();
    request->setUSERID(user);
    request->setACTVT_ID(id);
    request->LOAD_ACTVT_CLOSED(user);
    request->submitPending();

    // Required texts travel as empty ones: a request carries no data of its own.
    auto closed = SUP_MIRVOACTVT_CLOSED::getInstance();
    closed->setACTVT_ID(id);
    closed->setCOMPANY_NAME("");
    closed->setSTREET("");
    closed->setPOST_CODE("");
    auto comment = SUP_MIRVOC_ACTVT_COMMENTS::getInstance();
    comment->setACTVTCLOSED1(closed);
    comment->setACTVT_ID(id);
    comment->setIND("00");
    comment->setTEXTID("");
    comment->setTEXT(std::string());
    comment->LOAD_ACTVT_COMMENTS();
    auto objective = SUP_MIRVOC_ACTVT_OBJECTIVES::getInstance();
    objective->setACTVTCLOSED1(closed);
    objective->setACTVT_ID(id);
    objective->setOBJECTIVE_CODE("");
    objective->setCODEGRUPPE("");
    objective->setCOUNTER("");
    objective->LOAD_ACTVT_OBJECTIVES();
    auto responsible = SUP_MIRVOC_ACTVT_RESPONSIBLE::getInstance();
    responsible->setACTVTCLOSED1(closed);
    responsible->setACTVT_ID(id);
    responsible->setRESP_USERID("");
    responsible->LOAD_ACTVT_RESPONSIBLE();
    auto result = SUP_MIRVOC_ACTVT_RESULTS::getInstance();
    result->setACTVTCLOSED1(closed);
    result->setACTVT_ID(id);
    result->setRESULT_CODE("");
    result->setCODEGRUPPE("");
    result->setCOUNTER("");
    result->LOAD_ACTVT_RESULTS();
    closed->LOAD_ACTVT_GEN_DATA();
    closed->submitPending();
    unit.finish();
}
