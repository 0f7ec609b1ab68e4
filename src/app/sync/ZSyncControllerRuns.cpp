// Synchronization runs and their state: the initial full synchronization, its completion record, the daily
// rule, the in-progress flag, the start-up reset rule and the planner's flags.
#include "app/common/PackageDataWorker.h"
#include "app/common/Utils.h"
#include "app/settings/ZSettingController.h"
#include "app/sync/SyncPromptRules.h"
#include "app/sync/ZSyncController.h"
#include "foundation/UserDefaults.h"
#include "mobile/log/Logger.h"
#include "mobile/sync/SyncProfile.h"

#include <QFile>

#include <array>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

void ZSyncController::sincronizacionInicial() {
    try {
        MLOG_CONSOLE("DESACTIVAR SINCRONIZACION");
        for (PackageDatabase package : {PackageDatabase::MIRVO, PackageDatabase::CMKT, PackageDatabase::JOQ00})
            packages_->connectionProfile(package).getSyncProfile().setAsyncReplay(false);
        synchronizeTogether({PackageDatabase::MIRVO, PackageDatabase::CMKT, PackageDatabase::JOQ00});
    } catch (...) {
        // The run is over: a flag left on would keep the daily prompt from ever asking again.
        estadoSincronizacion(false);
        throw;
    }
}

void ZSyncController::synchronizeTogether(const std::vector<PackageDatabase>& packages) {
    // Each package has its own database, client and server answer: the others download beside the first, whose rows
    // are most of the wait.
    std::vector<std::function<void()>> work;
    for (PackageDatabase p : packages) work.push_back([this, p] { packages_->synchronize(p); });
    PackageDataWorker::together("de la sincronización", work);
}

void ZSyncController::sincronizacionCompletada() {
    auto& defaults = foundation::UserDefaults::standard();
    defaults.synchronize();
    defaults.setObject(kSyncStatusFinished, kSyncStatus);
    defaults.setDouble(mobile::secondsSinceEpoch(clock_->now()), kLastAllSync);
    defaults.synchronize();
}

double ZSyncController::ultimaSincronizacionCompleta() const {
    auto& defaults = foundation::UserDefaults::standard();
    defaults.synchronize();
    return SyncPromptRules::storedTime(defaults, kLastAllSync).value_or(0);
}

bool ZSyncController::realizandoSincronizacionInicial() const { return ultimaSincronizacionCompleta() == 0; }

bool ZSyncController::sincronizacionDiaria() const {
    return SyncPromptRules::sincronizacionDiaria(mobile::secondsSinceEpoch(clock_->now()), ultimaSincronizacionCompleta(),
                                                 Utils::getTimeZone());
}

bool ZSyncController::estaSincronizando() const {
    auto& defaults = foundation::UserDefaults::standard();
    defaults.synchronize();
    return defaults.boolForKey(kEstaSincronizando);
}

void ZSyncController::estadoSincronizacion(bool sincronizando) {
    auto& defaults = foundation::UserDefaults::standard();
    defaults.synchronize();
    defaults.setBool(sincronizando, kEstaSincronizando);
    defaults.synchronize();
}

void ZSyncController::controlSincronizacion() {
    // Every check runs each time: they record the current user, version and server as they go.
    const double last = ultimaSincronizacionCompleta();
    const bool userChanged = ZSettingController::syncUserChange();
    const bool versionChanged = ZSettingController::haCambiadoVersion();
    const bool serverChanged = ZSettingController::serverNameChange();
    if (!(userChanged || versionChanged || last == 0 || serverChanged)) return;
    try {
        ZSettingController::cleanSettings();
        ZSettingController::eliminarSUPVERSION();
        borrarDocuments();
        if (versionChanged) ZSettingController::registrarVersion();
    } catch (const std::exception& e) {
        MLOG_ERROR("No se ha podido eliminar la base de datos %@", e.what());
    }
}

void ZSyncController::borrarDocuments() {
    // Only the package databases are ours to wipe: preferences, device settings, secrets, logs and the server's
    // certificate share the data folder and must survive a reset.
    borrarBasesDatos();
    borrarBasesDatosJOQ();
}

bool ZSyncController::sincronizandoActividades() const {
    std::lock_guard lock(mutex_);
    return sincronizandoActividades_;
}

void ZSyncController::setSincronizandoActividades(bool on) {
    std::lock_guard lock(mutex_);
    sincronizandoActividades_ = on;
}

bool ZSyncController::sincronizandoCupos() const {
    std::lock_guard lock(mutex_);
    return sincronizandoCupos_;
}

void ZSyncController::setSincronizandoCupos(bool on) {
    std::lock_guard lock(mutex_);
    sincronizandoCupos_ = on;
}

void ZSyncController::finSincronizacionActividades() { setSincronizandoActividades(false); }
