// The callback handler's synchronization statuses and replay outcomes.
#include "app/sync/CallBackHandler.h"

#include "SUP_CMKTLogRecordImpl.h"
#include "SUP_JOQ00LogRecordImpl.h"
#include "SUP_MIRVOLogRecordImpl.h"
#include "app/common/AppNotifications.h"
#include "app/common/OptionalText.h"
#include "app/settings/ZSettingController.h"
#include "app/sync/RefusalNaming.h"
#include "app/sync/RefusedChanges.h"
#include "app/sync/ZSyncController.h"
#include "app/sync/ZSyncParameter.h"
#include "foundation/UserDefaults.h"
#include "mobile/core/Clock.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/entity/ChangeableEntity.h"
#include "mobile/log/Logger.h"

#include <QVariant>

#include <exception>

namespace {
namespace FILE_LOCAL {

// Parentheses matter here: they select the count-and-character constructor, giving 48 equals
// signs, while braces would build a two-character string.
const std::string kLine48(48, '=');
const std::string kLine49(49, '=');

const std::string kPdvHead = "SUP_MIRVOPDV_HEAD";
const std::string kPdvHeadExt = "SUP_MIRVOPDV_HEAD_EXT";
const std::string kLeadLoadControl = "SUP_CMKTLEAD_LDCTRL";
const std::string kActionLoadControl = "SUP_CMKTACTION_LDCTRL";
const std::string kSegmentation = "SUP_JOQ00CLIE_SEGMENTACION";
const std::string kImage = "SUP_JOQ00CLIE_IMAGEN";
const std::string kEstablishmentType = "SUP_JOQ00CLIE_TIPOEST";

// Empty when the class has no attribute of that name, as well as when the attribute holds no text.
// The metadata is asked first, so callers may name an attribute that only some classes have.
std::optional<std::string> attributeText(mobile::LocalEntity& entity, const std::string& name) {
    if (!entity.getClassMetaData().attribute(name)) return std::nullopt;
    return entity.getAttributeValue(name).optString();
}

// An exception_ptr can't be read directly, so it is thrown again and caught by type. The pointer
// must not be null, since rethrowing a null one is undefined; onReplayFailure tests it before
// calling.
std::string errorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// One body for the three packages' log classes, which share these accessors but are separate
// types. The order of findByEntity is kept, and newestOf and the fallback to the first record
// depend on it. Null records are skipped, and a missing operation or message becomes an empty
// string.
template <class LogRecord>
std::vector<CallBackHandler::ReplayLog> recordsOf(mobile::LocalEntity& entity) {
    std::vector<CallBackHandler::ReplayLog> out;
    for (const auto& record : LogRecord::findByEntity(entity.metaData().name(), entity.keyText())) {
        if (!record) continue;
        out.push_back(CallBackHandler::ReplayLog{record->operation().value_or(""), record->message().value_or(""),
                                                 record->level(), record->code()});
    }
    return out;
}

// The names the operations are recorded under: a class's first operation of a kind without parameters is
// its plain create, update or delete, recorded by the kind's name.
std::vector<std::string> recordedAs(const mobile::EntityMetaData& meta, const std::vector<std::string>& names) {
    std::vector<std::string> out = names;
    // The flags are tested in the order create, update, delete, and the first one set decides. An
    // operation with none of them has an empty kind and never gains a second name.
    const auto kindOf = [](const mobile::OperationMetaData& o) -> std::string {
        return o.create ? "create" : o.update ? "update" : o.del ? "delete" : "";
    };
    for (const auto& name : names) {
        const auto* op = meta.operation(name);
        // A name the class doesn't know, or an operation that takes parameters, is recorded under
        // its own name only.
        if (!op || !op->parameters.empty()) continue;
        const std::string kind = kindOf(*op);
        if (kind.empty()) continue;
        // Only the first parameterless operation of the kind may add the kind's name, so the
        // search stops there whether or not it is the one asked for. With creates A(x), B() and
        // C() in that order, B yields "B" and "create", C yields just "C" because the loop ends at
        // B, and A was passed over above.
        for (const auto& candidate : meta.operations()) {
            if (kindOf(candidate) != kind || !candidate.parameters.empty()) continue;
            if (candidate.name == name) out.push_back(kind);
            break;
        }
    }
    return out;
}

// The map holds a shared pointer, so the object stays alive for as long as a copy of the map does,
// even when a listener runs after the replay callback has returned. The entity must not be null.
QVariantMap objectInfo(const std::shared_ptr<mobile::LocalEntity>& entity) {
    return {{CallBackNotifications::kObject, QVariant::fromValue(entity)},
            {CallBackNotifications::kClassName, QString::fromStdString(entity->metaData().className())},
            {CallBackNotifications::kKey, QString::fromStdString(entity->keyText())}};
}

}  // namespace FILE_LOCAL
}  // namespace

bool CallBackHandler::controlPeticionDeudaJOQ(const std::vector<mobile::sync::SyncGroup>& groups) {
    // Only the first group is looked at, so a run that carries this group further back does not
    // count. The empty test has to come first, as front() on an empty vector is undefined.
    return !groups.empty() && groups.front().name == CallBackNotifications::kSyncGrpPdvJOQDW.toStdString();
}

bool CallBackHandler::onSynchronize(const std::vector<mobile::sync::SyncGroup>& groups,
                                    const mobile::sync::SyncContext& context) {
    namespace ss = mobile::sync::SyncStatus;
    // Each start adds one to the package's running count, and each finish or failure takes one
    // away, so a new status that ends a run must also go through lastRunEnded. A server request
    // and unlisted statuses leave the counts alone.
    switch (context.status) {
        case ss::kStarting:
            synchronizationStarted(groups, context.package);
            return true;
        case ss::kFinished:
            synchronizationEnded(groups, context);
            return true;
        case ss::kFailed:
            synchronizationFailed(context);
            return false;
        case ss::kServerRequest:
            MLOG_INFO("Petición de sincronización de servidor. Detección de cambios");
            return false;
        default:
            return true;
    }
}

void CallBackHandler::synchronizationStarted(const std::vector<mobile::sync::SyncGroup>& groups, const std::string& package) {
    MLOG_CONSOLE("Inicio Sincronización");
    {
        // A count and not a flag, because synchronizations of one package may overlap. The lock
        // covers just this step and is free again before the services and the delegate are called.
        std::lock_guard lock(mutex_);
        ++running_[package];
    }
    {
        // The run's groups and its running flag reach the disk in one write, before its first request.
        foundation::UserDefaults::WritesTogether together;
        // A function set in the services takes the place of ZSyncController. Saving here and
        // forgetting in synchronizationEnded choose in the same way, so whoever replaces one
        // should replace both, or groups are saved in one place and removed from another.
        if (services_.saveRunningGroups)
            services_.saveRunningGroups(groups, package);
        else
            ZSyncController::guardarGruposSincronizacionEnCierre(groups, package);
        if (auto* d = delegate()) {
            d->changeOnSync(true);
            d->inicioSincronizacion();
        }
    }
    const auto front = cambioFrenteEntity();
    MLOG_CONSOLE("START _cambioFrenteEntity:%@", front.value_or("(null)"));
    QVariantMap info;
    // The key is left out, not sent empty, while no front change has succeeded; listeners must
    // test for its presence.
    if (front) info.insert(CallBackNotifications::kPdvKey, QString::fromStdString(*front));
    postNotification(CallBackNotifications::kInicioSincronizacion, info);
}

bool CallBackHandler::lastRunEnded(const std::string& package) {
    std::lock_guard lock(mutex_);
    // An entry is erased when its count reaches zero, so an empty map means that no package is
    // running. With A at 2 and B at 1, two ends of A and then one of B return false, false, true.
    // An end without a recorded start changes no count and merely reports whether the map is
    // empty.
    if (auto it = running_.find(package); it != running_.end() && --it->second <= 0) running_.erase(it);
    return running_.empty();
}

void CallBackHandler::synchronizationFailed(const mobile::sync::SyncContext& context) {
    MLOG_CONSOLE("ERROR SOINCRONIZACIÓN");
    MLOG_ERROR("Synchronization of %@ failed (%d): %@", context.package, context.errorCode, context.errorMessage);
    // The saved groups stay for the resumption, but the run is over: a running state left on would keep the
    // daily prompt silent and the status panel's button disabled until the next start.
    const bool last = lastRunEnded(context.package);
    // The run was already counted off above, whether or not there is a delegate; inside this
    // condition a missing delegate would leave the package marked as running.
    if (auto* d = delegate(); d && last) {
        d->finSincronizacion();
        d->changeOnSync(false);
    }
    // A failed run posts the same end notification as a finished one. The error entry tells them
    // apart, since synchronizationEndSteps never adds it. It is posted even while another package
    // is still running.
    QVariantMap info{{CallBackNotifications::kError, QString::fromStdString(context.errorMessage)},
                     {AppNotifications::kSyncPackage, QString::fromStdString(context.package)}};
    if (const auto front = cambioFrenteEntity()) info.insert(CallBackNotifications::kPdvKey, QString::fromStdString(*front));
    postNotification(CallBackNotifications::kFinSincronizacion, info);
}

void CallBackHandler::synchronizationEnded(const std::vector<mobile::sync::SyncGroup>& groups,
                                           const mobile::sync::SyncContext& context) {
    MLOG_CONSOLE("Fin Sincronización");
    // While another package's synchronization still runs, the delegate hears nothing of this end.
    auto* d = lastRunEnded(context.package) ? delegate() : nullptr;
    // The running flag's end and the forgetting of the run's groups reach the disk in one write.
    foundation::UserDefaults::WritesTogether together;
    // Before the end is told: the status panel redraws its last synchronization when it hears it.
    foundation::UserDefaults::standard().setDouble(mobile::secondsSinceEpoch(mobile::Clock::current().now()),
                                                   ZSettingController::kLastSync);
    // The delegate hears of the end in two parts: this call before the end steps, and
    // changeOnSync(false) after them, so the syncing state stays on while the steps work.
    if (d) d->finSincronizacion();
    // Whatever an end step raises, the run is reported over.
    try {
        if (services_.forgetRunningGroups)
            services_.forgetRunningGroups(context.package);
        else
            ZSyncController::eliminarGruposSincronizacion(context.package);
        // The grouped writes are closed before the end steps start, so these run outside the
        // group.
        together.finish();
        synchronizationEndSteps(context);
    } catch (...) {
        // The state is switched off first and the exception then goes on to the caller. The debt
        // query's notification below is not posted in that case.
        if (d) d->changeOnSync(false);
        throw;
    }
    if (d) d->changeOnSync(false);
    // Posted last, after the end steps, and independent of the delegate, so it also goes out while
    // another package is still running.
    if (controlPeticionDeudaJOQ(groups)) postNotification(CallBackNotifications::kConsultaDCTerminada);
}

void CallBackHandler::synchronizationEndSteps(const mobile::sync::SyncContext& context) {
    QVariantMap info{{AppNotifications::kSyncPackage, QString::fromStdString(context.package)}};
    if (const auto front = cambioFrenteEntity()) info.insert(CallBackNotifications::kPdvKey, QString::fromStdString(*front));
    // The order is the general end notification, then the registered steps, then the notification
    // of the waiting screen. A step that throws ends the sequence: later steps and the screen's
    // notification are skipped.
    postNotification(CallBackNotifications::kFinSincronizacion, info);

    std::vector<std::function<void()>> steps;
    {
        std::lock_guard lock(mutex_);
        // The steps are copied so that they run without the lock. The activity step takes the same
        // mutex in makeLoadControlsOfCreatedActivities, and a step could not do that while it was
        // held here.
        steps = endSteps_;
    }
    for (const auto& step : steps) step();

    // At most one of the three screens is told. A run with any other user context, or none, ends
    // with the general notification alone.
    const QString userContext = textOf(context.userContext);
    if (userContext == CallBackNotifications::kSincronizacionAgenda)
        postNotification(CallBackNotifications::kActivitySyncEnd);
    else if (userContext == CallBackNotifications::kSincronizacionTareas)
        postNotification(CallBackNotifications::kActualizarTablaTareas);
    else if (userContext == CallBackNotifications::kSincronizacionNotif)
        postNotification(CallBackNotifications::kActualizarTablaNotif);
}

void CallBackHandler::sincronizacionIndiceActividades() {
    // Blocks the calling thread for three seconds before anything is launched, so it must not be
    // called where that thread has to stay responsive.
    mobile::Clock::current().sleepFor(std::chrono::seconds(3));
    try {
        // Both launches share one try: if the first throws, the second is not attempted, and the
        // error is logged without reaching the caller.
        ZSyncParameter::sincronizarCambios();
        ZSyncParameter::sincronizarCambiosJOQ();
    } catch (const std::exception& e) {
        MLOG_ERROR("ERROR: No se ha podido lanzar la sincronización %@", std::string(e.what()));
    }
}

// --- replay outcomes ---

std::vector<CallBackHandler::ReplayLog> CallBackHandler::logRecordsOf(mobile::LocalEntity& entity) {
    // The records live in the object's own database, whichever one the calling thread works on.
    mobile::DatabaseScope scope(entity.database());
    const std::string& className = entity.metaData().className();
    // A search from the end limited to position 0 is a prefix test, so the class name's start
    // picks the package's log table. A class with another prefix gets an empty list, and its
    // refusal is then reported without a back-end message.
    if (className.rfind("SUP_MIRVO", 0) == 0) return FILE_LOCAL::recordsOf<SUP_MIRVOLogRecordImpl>(entity);
    if (className.rfind("SUP_CMKT", 0) == 0) return FILE_LOCAL::recordsOf<SUP_CMKTLogRecordImpl>(entity);
    if (className.rfind("SUP_JOQ00", 0) == 0) return FILE_LOCAL::recordsOf<SUP_JOQ00LogRecordImpl>(entity);
    return {};
}

std::optional<CallBackHandler::ReplayLog> CallBackHandler::newestOf(const std::vector<ReplayLog>& records,
                                                                    const std::vector<std::string>& operations) {
    // The outer loop runs over the records, so their order decides and that of the names doesn't.
    // For records "update", "create" and names {"create", "update"} the "update" record is
    // returned. It is the newest only if the list comes newest first.
    for (const auto& record : records)
        for (const auto& operation : operations)
            if (record.operation == operation) return record;
    return std::nullopt;
}

QString CallBackHandler::frontChangeFailureMessage(const std::optional<std::string>& name,
                                                   const std::optional<std::string>& backEndMessage) {
    const QString who = name ? QString::fromStdString(*name) : QStringLiteral("N/A");
    if (!backEndMessage) return QStringLiteral("No se ha podido completar la operación de cambio de frente para %1.").arg(who);
    // Both values are filled in by one call. With two chained calls, a "%2" inside the customer's
    // name would be taken for the place of the error text.
    return QStringLiteral("No se ha podido completar la operación de cambio de frente para %1. \n Error: %2")
        .arg(who, QString::fromStdString(*backEndMessage));
}

void CallBackHandler::onReplaySuccess(const std::shared_ptr<mobile::LocalEntity>& entity) {
    MLOG_INFO("%@", FILE_LOCAL::kLine48);
    MLOG_INFO("Replay Successful");
    if (!entity) {
        MLOG_INFO("%@", FILE_LOCAL::kLine49);
        return;
    }
    // Logging has its own try, so an object whose values can't be read still gets its
    // notifications and rules below.
    try {
        MLOG_INFO("Replay class %@", entity->metaData().className());
        if (auto changeable = std::dynamic_pointer_cast<mobile::ChangeableEntity>(entity)) {
            MLOG_INFO("Last Operation %@", changeable->getLastOperation());
            // The key only: the object's values are the customer's business, and the log is plain text.
            MLOG_INFO(" Key %@", entity->keyText());
        }
    } catch (const std::exception&) {
        MLOG_INFO("Error al leer el objeto");
    }
    // A standard exception from a rule or notification ends here in the log and does not reach the
    // code that delivers replays.
    try {
        replaySuccessFollowUp(entity);
    } catch (const std::exception& e) {
        MLOG_INFO("Replay recibido, Excepción lanzada: %@", std::string(e.what()));
    }
}

void CallBackHandler::replaySuccessFollowUp(const std::shared_ptr<mobile::LocalEntity>& entity) {
    const std::string& className = entity->metaData().className();
    MLOG_INFO("%@", FILE_LOCAL::kLine49);
    // The general notification goes out for every class, before the more specific ones. The
    // registered rules come last, so an exception earlier in this method keeps them from running.
    postNotification(CallBackNotifications::kReplaySuccess, FILE_LOCAL::objectInfo(entity));
    if (className == FILE_LOCAL::kLeadLoadControl || className == FILE_LOCAL::kActionLoadControl)
        postNotification(CallBackNotifications::kUpdateProgressBar);
    if (className == FILE_LOCAL::kPdvHead || className == FILE_LOCAL::kPdvHeadExt) {
        const auto flag = FILE_LOCAL::attributeText(*entity, "FLAG_WF");
        // A head sent through the back end's workflow reports nothing here.
        if (flag != "X" && flag != "x") {
            const std::string pdvKey = FILE_LOCAL::attributeText(*entity, "PDV_KEY").value_or("");
            {
                // Kept because later synchronizations add this key to their start and end
                // notifications. The lock is released before posting, so a listener that asks the
                // handler for the key doesn't meet a held mutex.
                std::lock_guard lock(mutex_);
                cambioFrenteEntity_ = pdvKey;
            }
            contadorCF_.store(0);
            postNotification(CallBackNotifications::kPDVChangeFrenteSuccess,
                             {{CallBackNotifications::kPdvKey, QString::fromStdString(pdvKey)}});
        }
    }
    if (className == FILE_LOCAL::kSegmentation || className == FILE_LOCAL::kImage || className == FILE_LOCAL::kEstablishmentType)
        postNotification(CallBackNotifications::kPDVChangeFrenteNCSuccess, FILE_LOCAL::objectInfo(entity));
    // A class can have several rules, and each may fill in one side only. The planning rule of
    // open activities has no success function, and calling an empty std::function would throw,
    // hence the test.
    for (const auto& rule : rulesFor(className))
        if (rule.success) rule.success(*this, entity);
}

void CallBackHandler::onReplayFailure(const std::shared_ptr<mobile::LocalEntity>& entity) {
    MLOG_INFO("%@", FILE_LOCAL::kLine48);
    MLOG_INFO("Replay Failure");
    MLOG_INFO("%@", FILE_LOCAL::kLine49);
    if (!entity) return;
    auto changeable = std::dynamic_pointer_cast<mobile::ChangeableEntity>(entity);
    const std::string& className = entity->metaData().className();
    // An exception from the follow-up is parked here instead of leaving the method, so that
    // cancelPending below still runs. It is logged at the very end.
    std::exception_ptr failure;
    try {
        const auto logs = logRecordsOf(*entity);
        // Never silent: the back end's own words for the refused operation go to the log and to the user.
        std::optional<ReplayLog> reason;
        // The record of the operation just refused is preferred. Failing that, the first record of
        // the object is used, which may belong to another operation but still gives the user some
        // words from the back end.
        if (changeable) reason = newestOf(logs, {changeable->getLastOperation()});
        if (!reason && !logs.empty()) reason = logs.front();
        MLOG_ERROR("Replay of %@ %@ refused: %@", className, entity->keyText(),
                   reason ? reason->message : std::string("no message from the back end"));
        // Only the user's work is told as a refused change: a refused load request, search or reset is the
        // failure of the screen that asked for it, which tells it once.
        if (changeable && RefusalNaming::isUsersWork(*changeable))
            keepRefusal(*changeable, reason ? reason->message : std::string());

        if (className == FILE_LOCAL::kPdvHead) frontChangeRefused(entity, logs);
        if (className == FILE_LOCAL::kSegmentation || className == FILE_LOCAL::kImage ||
            className == FILE_LOCAL::kEstablishmentType)
            customerChangeRefused(entity, logs);
        // The rules run while the change is still pending: the planning rule, for example, reads
        // the last operation to decide whether the refusal concerns it.
        for (const auto& rule : rulesFor(className))
            if (rule.failure) rule.failure(*this, entity);
    } catch (...) {
        // Catches everything, including what isn't a std::exception. The rest of the follow-up is
        // skipped, but the change is still taken back.
        failure = std::current_exception();
    }
    // The refused change is always taken back: the object shows its downloaded state again.
    if (changeable) {
        try {
            changeable->cancelPending();
        } catch (const std::exception& e) {
            MLOG_ERROR("The refused change of %@ %@ could not be taken back: %@", className, entity->keyText(),
                       std::string(e.what()));
        }
    }
    if (failure) MLOG_ERROR("Replay failure of %@ not followed up: %@", className, FILE_LOCAL::errorText(failure));
}

void CallBackHandler::keepRefusal(mobile::ChangeableEntity& entity, const std::string& reason) {
    // Read before the change is taken back: afterwards the values and the children carried with it are gone.
    try {
        // The message is built from the record that was stored, and the notification follows the
        // storing, so a list that reloads on hearing it can find the new entry. If storing throws,
        // nothing is posted and the remaining follow-up goes on.
        const RefusedChange kept = RefusedChanges::record(RefusedChanges::describe(entity, reason));
        postNotification(CallBackNotifications::kCambioRechazado,
                         {{CallBackNotifications::kMessage, RefusedChanges::describeOne(kept)}});
    } catch (const std::exception& e) {
        MLOG_ERROR("The refusal of %@ %@ could not be kept: %@", entity.metaData().className(), entity.keyText(),
                   std::string(e.what()));
    }
}

void CallBackHandler::frontChangeRefused(const std::shared_ptr<mobile::LocalEntity>& entity, const std::vector<ReplayLog>& logs) {
    std::optional<ReplayLog> held;
    {
        std::lock_guard lock(mutex_);
        // Swapping with an empty optional takes the held error and clears the member in one step,
        // so each held error explains a single refusal. The next one falls back on the log
        // records.
        held.swap(error_);
    }
    const auto pdvKey = QString::fromStdString(FILE_LOCAL::attributeText(*entity, "PDV_KEY").value_or(""));
    // A held error takes precedence over the log records. This form carries the error and the key
    // under two names, but no ready text; the form further down carries a text to show and no head
    // key.
    if (held) {
        postNotification(CallBackNotifications::kPDVChangeFrenteFailure,
                         {{CallBackNotifications::kPdvHead, pdvKey},
                          {CallBackNotifications::kError, QString::fromStdString(held->message)},
                          {CallBackNotifications::kPdvKey, pdvKey}});
        return;
    }
    // The front change may have been recorded under its own name or under its kind's plain name,
    // so both are looked for where the metadata allows it.
    const auto record = newestOf(logs, FILE_LOCAL::recordedAs(entity->metaData(), {"PDV_HEAD_CHANGE_FRENTE"}));
    const QString message = frontChangeFailureMessage(FILE_LOCAL::attributeText(*entity, "NAME"),
                                                      record ? std::optional<std::string>(record->message) : std::nullopt);
    QVariantMap info{{CallBackNotifications::kMessage, message}, {CallBackNotifications::kPdvKey, pdvKey}};
    // The error entry is present only if a record was found. The message is always there, in its
    // shorter wording when the back end left no record.
    if (record) info.insert(CallBackNotifications::kError, QString::fromStdString(record->message));
    postNotification(CallBackNotifications::kPDVChangeFrenteFailure, info);
}

void CallBackHandler::customerChangeRefused(const std::shared_ptr<mobile::LocalEntity>& entity,
                                            const std::vector<ReplayLog>& logs) {
    const std::string& className = entity->metaData().className();
    QVariantMap info = FILE_LOCAL::objectInfo(entity);
    // A segmentation refusal carries an empty message and its log records are not searched. The
    // other two classes carry no message entry, only the back end's error if there is one.
    if (className == FILE_LOCAL::kSegmentation) {
        info.insert(CallBackNotifications::kMessage, QString());
    } else {
        // The caller passes just three classes and segmentation is handled above, so whatever
        // isn't an image is an establishment type. A further class added to the caller needs its
        // own operation names here.
        const std::vector<std::string> operations = className == FILE_LOCAL::kImage
                                                        ? std::vector<std::string>{"CLIE_IMAGEN_CREATE", "CLIE_IMAGEN_UPDATE"}
                                                        : std::vector<std::string>{"CLIE_TIPOEST_CREATE", "CLIE_TIPOEST_UPDATE"};
        const auto record = newestOf(logs, FILE_LOCAL::recordedAs(entity->metaData(), operations));
        if (record) {
            MLOG_CONSOLE("lastLogError %@", record->message);
            info.insert(CallBackNotifications::kError, QString::fromStdString(record->message));
        }
    }
    postNotification(CallBackNotifications::kPDVChangeFrenteNCFailure, info);
}
