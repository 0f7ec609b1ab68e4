/*
 * Forwards the run's requests to the application's own classes and keeps one process-wide record
 * of what the start-up or a test has installed. Requests about synchronization state go through
 * synStatus(); when it gives no controller, they do nothing or fall back to the user defaults and
 * ResincronizacionPaquetes. The replay pause is the one state kept in the object itself, and it
 * has a mutex of its own.
 */
#include "app/support/ZSincronizacionServicios.h"

#include "app/network/ZNetworkUtils.h"
#include "app/operations/ClientServices.h"
#include "app/operations/ZMBOController.h"
#include "app/settings/ZSettingController.h"
#include "app/sync/ZSyncController.h"
#include "foundation/UserDefaults.h"

#include <mutex>

namespace {
namespace FILE_LOCAL {

// The mutex guards both installed and synStatus, which may be set on one thread while a run reads
// them on another.
struct Registro {
    std::mutex mutex;
    std::shared_ptr<ZSincronizacionServicios> installed;
    std::function<std::shared_ptr<ZSyncController>()> synStatus;
};

// Built on first use, so it is ready even for a call made during static initialization.
Registro& registro() {
    static Registro s;
    return s;
}

}  // namespace FILE_LOCAL
}  // namespace

// Never null. The caller gets a shared pointer, so a run keeps its services alive even if install
// replaces them meanwhile.
std::shared_ptr<ZSincronizacionServicios> ZSincronizacionServicios::shared() {
    static const auto base = std::make_shared<ZSincronizacionServicios>();
    std::lock_guard lock(FILE_LOCAL::registro().mutex);
    return FILE_LOCAL::registro().installed ? FILE_LOCAL::registro().installed : base;
}

void ZSincronizacionServicios::install(std::shared_ptr<ZSincronizacionServicios> services) {
    std::lock_guard lock(FILE_LOCAL::registro().mutex);
    FILE_LOCAL::registro().installed = std::move(services);
}

void ZSincronizacionServicios::setSynStatus(std::function<std::shared_ptr<ZSyncController>()> accessor) {
    std::lock_guard lock(FILE_LOCAL::registro().mutex);
    FILE_LOCAL::registro().synStatus = std::move(accessor);
}

std::shared_ptr<ZSyncController> ZSincronizacionServicios::synStatus() {
    // The accessor is copied under the lock but called outside it: it may then use this registry
    // itself without a deadlock.
    std::function<std::shared_ptr<ZSyncController>()> accessor;
    {
        std::lock_guard lock(FILE_LOCAL::registro().mutex);
        accessor = FILE_LOCAL::registro().synStatus;
    }
    return accessor ? accessor() : nullptr;
}

int ZSincronizacionServicios::connectionStatus() { return ClientServices::shared().connectionStatus(); }

bool ZSincronizacionServicios::checkNetwork() { return ZNetworkUtils::checkNetwork(); }

QString ZSincronizacionServicios::tipoConexion() { return ZNetworkUtils::checkNetworkConfig(); }

bool ZSincronizacionServicios::JOQhasPendingOperations() { return ZMBOController::JOQhasPendingOperations(); }

void ZSincronizacionServicios::submitPendingOperationForJOQ() { ZMBOController::submitPendingOperationForJOQ(); }

bool ZSincronizacionServicios::MV01hasPendingOperations() { return ZMBOController::MV01hasPendingOperations(); }

void ZSincronizacionServicios::submitPendingOperationForMV01() { ZMBOController::submitPendingOperationForMV01(); }

void ZSincronizacionServicios::reiniciarGruposPendientes() {
    if (auto c = synStatus()) c->reiniciarGruposPendientes();
}

void ZSincronizacionServicios::tieneSincronizacionesPendientes() {
    if (auto c = synStatus()) c->tieneSincronizacionesPendientes();
}

void ZSincronizacionServicios::estadoSincronizacion(bool sincronizando) {
    // With a controller the flag is left entirely to it; the direct write below is for its absence
    // alone.
    if (auto c = synStatus()) {
        c->estadoSincronizacion(sincronizando);
        return;
    }
    auto& defaults = foundation::UserDefaults::standard();
    defaults.setBool(sincronizando, ZSyncController::kEstaSincronizando);
    defaults.synchronize();
}

bool ZSincronizacionServicios::sincronizacionDiaria() {
    if (auto c = synStatus()) return c->sincronizacionDiaria();
    return ResincronizacionPaquetes::sincronizacionDiaria();
}

void ZSincronizacionServicios::desactivarAsync() {
    std::lock_guard lock(pausaMutex_);
    // The pause object's lifetime is what holds replay off. A second call keeps the existing one,
    // so two calls here still need just one activarAsync.
    if (!pausa_) pausa_ = std::make_unique<ZSettingController::AsyncReplayPause>();
}

// The run ends with replay wanted on, as after any synchronization.
void ZSincronizacionServicios::activarAsync() {
    {
        // The inner block frees the mutex before the settings controller is called. That call is
        // made even when no pause was held.
        std::lock_guard lock(pausaMutex_);
        pausa_.reset();
    }
    ZSettingController::activarAsync();
}

ResincronizacionPaquetes::Paquete ZSincronizacionServicios::paquete(PackageDatabase paquete,
                                                                    std::weak_ptr<ZSincListenerDelegado> delegado) {
    // JOQ00 leaves the switch for the final return, which gives every path a result; a value
    // outside the enum would end there too.
    switch (paquete) {
        case PackageDatabase::CMKT:
            return ResincronizacionPaquetes::cmkt(std::move(delegado));
        case PackageDatabase::MIRVO:
            return ResincronizacionPaquetes::mirvo(std::move(delegado));
        case PackageDatabase::JOQ00:
            break;
    }
    return ResincronizacionPaquetes::joq(std::move(delegado));
}
