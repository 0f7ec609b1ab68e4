// Requested synchronization groups ("GruposGuardados"): saved with their companions, batched by a 20-second
// timer, synchronized package by package and dropped once their package synchronized without error.
#include "app/config/Edition.h"
#include "app/sync/ZSyncController.h"
#include "foundation/SerialQueue.h"
#include "foundation/UserDefaults.h"
#include "mobile/log/Logger.h"

#include <QSet>

namespace {
namespace FILE_LOCAL {

// The saved names each package synchronizes.
const QStringList& packageGroups(PackageDatabase package) {
    // The lists are static because the method returns a reference to them. They also decide which
    // package a saved name belongs to, so a name must be in one of them for savedGroupsOf to pick
    // it up.
    static const QStringList mirvo{QStringLiteral("SyncGrpNotifLoadCtrl"),
                                   QStringLiteral("SyncGrpNotifData"),
                                   QStringLiteral("SyncGrpTaskData"),
                                   QStringLiteral("SyncGrpTaskLoadCtrl"),
                                   QStringLiteral("SyncGrpResellerData"),
                                   QStringLiteral("SyncGrpPdvLoadCtrl"),
                                   QStringLiteral("SyncGrpPdvData"),
                                   QStringLiteral("SyncGrpPdvDistrDW"),
                                   QStringLiteral("SyncGrpPdvJOQDW"),
                                   QStringLiteral("SyncGrpClosedActvtLoadCtrl"),
                                   QStringLiteral("SyncGrpActvtClosed"),
                                   QStringLiteral("SyncGrpActvtActive"),
                                   QStringLiteral("SyncGrpActiveActvtLoadCtrl")};
    static const QStringList cmkt{QStringLiteral("SyncGrpLead"), QStringLiteral("SyncGrpLeadLoadCtrl"),
                                  QStringLiteral("SyncEvalData")};
    static const QStringList joq{QStringLiteral("SyncGrpMaestros"), QStringLiteral("SyncGrpClientes"),
                                 QStringLiteral("SyncGrpSegmentacionJOQ")};
    switch (package) {
        case PackageDatabase::MIRVO:
            return mirvo;
        case PackageDatabase::CMKT:
            return cmkt;
        case PackageDatabase::JOQ00:
            return joq;
    }
    return mirvo;
}

// Reads the whole saved list for all packages together. A missing key gives an empty list.
QStringList savedGroups() {
    auto& defaults = foundation::UserDefaults::standard();
    defaults.synchronize();
    return defaults.objectForKey(ZSyncController::kGruposGuardados).toStringList();
}

// Filters the saved list down to one package, keeping the order in which the names were saved.
// Nothing is removed here; removeSaved does that after the synchronization. Repeats matter for
// JOQ00: a request for SyncGrpSegmentacionJOQ stores that name twice, since its companions include
// it, and it comes out once.
QStringList savedGroupsOf(PackageDatabase package) {
    const QStringList& names = packageGroups(package);
    QStringList taken;
    for (const QString& name : savedGroups()) {
        if (!names.contains(name)) continue;
        // The back-end client package is synchronized once per group; the others as saved.
        if (package == PackageDatabase::JOQ00 && taken.contains(name)) continue;
        taken << name;
    }
    return taken;
}

// Removes these names from the saved list as one locked step. An emptied list is removed, except for the
// marketing package, which leaves an empty one (both read as nothing saved).
void removeSaved(PackageDatabase package, const QStringList& names) {
    auto& defaults = foundation::UserDefaults::standard();
    defaults.update(ZSyncController::kGruposGuardados, [&](const QVariant& current) -> QVariant {
        // With nothing saved the invalid value goes back as it came, so no empty list is created.
        if (!current.isValid()) return current;
        QStringList list = current.toStringList();
        // Every occurrence of a name goes, including repeats, while names of other packages stay.
        list.removeIf([&](const QString& name) { return names.contains(name); });
        if (list.isEmpty() && package != PackageDatabase::CMKT) return QVariant();
        return list;
    });
    defaults.synchronize();
}

const char* packageLabel(PackageDatabase package) {
    switch (package) {
        case PackageDatabase::MIRVO:
            return "MIRVO";
        case PackageDatabase::CMKT:
            return "CMKT";
        case PackageDatabase::JOQ00:
            return "JOQ00";
    }
    return "";
}

}  // namespace FILE_LOCAL
}  // namespace

// Entry point for a request. Each one restarts the delay, so the batch runs only after requests
// have paused: with a 20-second delay, requests at 0, 5 and 12 seconds lead to one batch at 32. An
// empty name is refused before the timer is touched, so it does not postpone a batch that is
// already waiting.
void ZSyncController::nuevaPeticion(const QString& grupo) {
    MLOG_CONSOLE("nuevaPeticion: %@", grupo.toStdString());
    if (grupo.isEmpty()) {
        MLOG_CONSOLE("El grupo de sincronizacion no existe, ignorando petición");
        return;
    }
    cancelTimer();
    crearContadorSincronizaciones();
    guardarGrupoSincronizacion(grupo);
}

// Starts the batch timer in place of any earlier one. Cancelling alone is not enough, because an
// old callback may already be on its way, so each timer also carries a generation number and is
// ignored once timerGeneration_ has moved on.
void ZSyncController::crearContadorSincronizaciones() {
    cancelTimer();
    const mobile::SystemTime fire = clock_->now() + std::chrono::duration_cast<mobile::Duration>(kBatchDelay);
    std::uint64_t generation = 0;
    {
        // The generation and the fire time are set before scheduling, because the callback may run
        // before schedule has even returned, and it compares against them. The lock is released
        // before the clock is called.
        std::lock_guard lock(mutex_);
        generation = ++timerGeneration_;
        timerFire_ = fire;
    }
    // The clock's timers run on whatever thread the clock chooses, whichever thread asked; the batch then runs
    // on the controller's worker, so the clock is never held up by a synchronization.
    std::weak_ptr<ZSyncController> weak = weak_from_this();
    // The callback holds a weak pointer, so a waiting timer does not keep the controller alive.
    // This needs the controller to be owned by a shared_ptr; otherwise weak stays empty and the
    // callback does nothing.
    const mobile::TimerId id = clock_->schedule(fire, [weak, generation] {
        auto self = weak.lock();
        if (!self) return;
        {
            std::lock_guard lock(self->mutex_);
            if (self->timerGeneration_ != generation) return;  // replaced or invalidated meanwhile
            self->timer_.reset();
            self->timerFire_.reset();
        }
        // The weak pointer is locked again on the worker, since the controller may be gone by the
        // time the queued task runs.
        self->worker_->async([weak] {
            if (auto controller = weak.lock()) controller->finTimerPeticiones();
        });
    });
    std::lock_guard lock(mutex_);
    // The id is kept only if this timer is still the current one and has not fired. If the
    // callback already ran, timerFire_ is empty; if another call replaced the timer, the
    // generation differs. Storing the id regardless would leave timer_ pointing at a finished or
    // replaced timer.
    if (timerGeneration_ == generation && timerFire_) timer_ = id;
}

// Time at which the waiting batch will start, or nullopt when no timer is running.
std::optional<mobile::SystemTime> ZSyncController::tLanzamiento() const {
    std::lock_guard lock(mutex_);
    return timerFire_;
}

void ZSyncController::cancelTimer() {
    std::optional<mobile::TimerId> id;
    {
        std::lock_guard lock(mutex_);
        // Raised even when there is no id yet, which covers a timer that is being scheduled on
        // another thread: its callback will see a different generation and return.
        ++timerGeneration_;
        id = timer_;
        timer_.reset();
        timerFire_.reset();
    }
    // Outside the lock: cancelling waits for a running callback, which takes the lock.
    if (id) clock_->cancel(*id);
}

// Saves the group followed by its companions. With nothing saved, SyncGrpClosedActvtLoadCtrl
// stores itself and SyncGrpActvtClosed.
void ZSyncController::guardarGrupoSincronizacion(const QString& grupo) {
    MLOG_CONSOLE("guardarGrupoSincronizacion: %@", grupo.toStdString());
    auto& defaults = foundation::UserDefaults::standard();
    defaults.synchronize();
    defaults.update(kGruposGuardados, [&](const QVariant& current) -> QVariant {
        QStringList list = current.isValid() ? current.toStringList() : QStringList();
        // A group already in the list is not added again, and neither are its companions, even if
        // it came in as a companion of another group.
        if (current.isValid() && list.contains(grupo)) return current;
        list << grupo << controlCambiosServidorParaGrupo(grupo);
        return list;
    });
    defaults.synchronize();
}

// Gives the groups that must be saved along with the requested one. The activity, notice and task
// groups pull each other in: asking for any of the four names notifLoad, activeLoad, taskLoad or
// active adds the rest of the six. A name with no rule gives an empty list and is saved alone.
QStringList ZSyncController::controlCambiosServidorParaGrupo(const QString& grupo) {
    MLOG_CONSOLE("controlCambiosServidorParaGrupo: %@", grupo.toStdString());
    const QString activeLoad = QStringLiteral("SyncGrpActiveActvtLoadCtrl");
    const QString active = QStringLiteral("SyncGrpActvtActive");
    const QString notifLoad = QStringLiteral("SyncGrpNotifLoadCtrl");
    const QString notifData = QStringLiteral("SyncGrpNotifData");
    const QString taskLoad = QStringLiteral("SyncGrpTaskLoadCtrl");
    const QString taskData = QStringLiteral("SyncGrpTaskData");
    if (grupo == notifLoad) return {activeLoad, active, notifData, taskLoad, taskData};
    if (grupo == QLatin1String("SyncGrpActiveAlertsLoadCtrl")) return {QStringLiteral("SyncGrpAlertActive")};
    if (grupo == activeLoad) return {active, notifLoad, notifData, taskLoad, taskData};
    if (grupo == QLatin1String("SyncGrpClosedActvtLoadCtrl")) return {QStringLiteral("SyncGrpActvtClosed")};
    if (grupo == taskLoad) return {activeLoad, active, notifLoad, notifData, taskData};
    if (grupo == QLatin1String("SyncGrpPdvLoadCtrl")) {
        QStringList companions{QStringLiteral("SyncGrpPdvData"), QStringLiteral("SyncGrpPdvDistrDW")};
        // This companion is synchronized with the MIRVO package, since packageGroups lists it
        // there.
        if (kAppType == "JOQ") companions << QStringLiteral("SyncGrpPdvJOQDW");
        return companions;
    }
    if (grupo == active) return {activeLoad, notifLoad, notifData, taskLoad, taskData};
    if (grupo == QLatin1String("SyncGrpSegmentacionJOQ"))
        return {QStringLiteral("SyncGrpSegmentacionJOQ"), QStringLiteral("SyncGrpClientes"), QStringLiteral("SyncGrpMaestros")};
    return {};
}

QStringList ZSyncController::obtenerGruposSincronizacionMIRVO() const {
    return FILE_LOCAL::savedGroupsOf(PackageDatabase::MIRVO);
}
QStringList ZSyncController::obtenerGruposSincronizacionCMKT() const { return FILE_LOCAL::savedGroupsOf(PackageDatabase::CMKT); }
QStringList ZSyncController::obtenerGruposSincronizacionJOQ() const { return FILE_LOCAL::savedGroupsOf(PackageDatabase::JOQ00); }

void ZSyncController::eliminarGruposSincronizacionMIRVO() {
    FILE_LOCAL::removeSaved(PackageDatabase::MIRVO, FILE_LOCAL::packageGroups(PackageDatabase::MIRVO));
}
void ZSyncController::eliminarGruposSincronizacionCMKT() {
    FILE_LOCAL::removeSaved(PackageDatabase::CMKT, FILE_LOCAL::packageGroups(PackageDatabase::CMKT));
}
void ZSyncController::eliminarGruposSincronizacionJOQ() {
    FILE_LOCAL::removeSaved(PackageDatabase::JOQ00, FILE_LOCAL::packageGroups(PackageDatabase::JOQ00));
}

// Synchronizes what is saved for one package and returns false only when synchronize throws;
// nothing saved counts as success. With lookUpGroups each name is first translated into the
// package's own group name, otherwise the names are sent as saved.
bool ZSyncController::synchronizeSaved(PackageDatabase package, bool lookUpGroups) {
    const QStringList taken = FILE_LOCAL::savedGroupsOf(package);
    if (taken.isEmpty()) return true;
    QStringList names;
    if (lookUpGroups) {
        for (const QString& name : taken) {
            const std::string found = packages_->synchronizationGroupName(package, name.toStdString());
            // An unknown name is logged and left out of the call, but it remains in taken and so
            // is removed from the saved list with the others instead of being looked up on each
            // run.
            if (found.empty())
                MLOG_WARN("El paquete %@ no tiene el grupo %@", FILE_LOCAL::packageLabel(package), name.toStdString());
            else
                names << QString::fromStdString(found);
        }
    } else {
        names = taken;
        if (package == PackageDatabase::JOQ00) {
            MLOG_CONSOLE("GRUPOS A SINCRONIZAR DE JOQ: %@", names.join(QStringLiteral(", ")).toStdString());
            MLOG_CONSOLE("finTimerPeticiones (JOQ) .- %@", "");
        }
    }
    // When no name was found there is nothing to send, and an empty group text must not reach
    // synchronize.
    if (!names.isEmpty()) {
        try {
            packages_->synchronize(package, names.join(QLatin1Char(',')).toStdString());
        } catch (const std::exception& e) {
            MLOG_ERROR(package == PackageDatabase::JOQ00 ? "JOQ %@" : "%@", e.what());
            // Returning before removeSaved keeps the groups saved, so the next batch tries them
            // again.
            return false;
        }
    }
    // Only what was taken: a group requested while this ran is still to be synchronized.
    FILE_LOCAL::removeSaved(package, taken);
    return true;
}

// Runs the three packages in a fixed order, and an error in one does not stop the next. For
// example, if CMKT fails, MIRVO and JOQ00 still run and only the CMKT groups stay saved.
void ZSyncController::runSavedGroups(bool lookUpGroups) {
    bool failed = false;
    for (PackageDatabase package : {PackageDatabase::CMKT, PackageDatabase::MIRVO, PackageDatabase::JOQ00})
        if (!synchronizeSaved(package, lookUpGroups)) failed = true;
    // A failed run is over too: a flag left on would keep the daily prompt from asking again.
    if (failed) estadoSincronizacion(false);
}

void ZSyncController::finTimerPeticiones() {
    // This batch reads the whole saved list, so a timer started since it was queued is dropped.
    cancelTimer();
    runSavedGroups(false);
}

// Runs the saved groups at once instead of waiting for the timer, looking up each name in its
// package. The lambda can hold a plain this because the call returns only after it has run.
void ZSyncController::tieneSincronizacionesPendientes() {
    // On the worker, so it never overlaps a batch the timer started.
    worker_->sync([this] { runSavedGroups(true); });
}

// Forgets the saved requests of all packages. A running timer is left alone; when it fires it
// finds nothing to synchronize.
void ZSyncController::reiniciarGruposPendientes() {
    auto& defaults = foundation::UserDefaults::standard();
    defaults.synchronize();
    defaults.removeObjectForKey(kGruposGuardados);
    defaults.synchronize();
}

void ZSyncController::esperarPeticiones() {
    // An empty task gets its turn after the batches queued before it, so the call returns once
    // they are done. A timer that has not fired has queued nothing yet and is not waited for.
    worker_->sync([] {});
}
