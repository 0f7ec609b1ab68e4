#pragma once
// What the full resynchronization asks of the rest of the application: the middleware connection and the
// network, the submission of pending back-end operations, the synchronization controller (the application
// delegate's synStatus) and the three package synchronizations. The base goes to the application's own
// classes; the start-up installs the controller accessor (until then the saved groups are left alone and the
// in-progress flag is kept in the user defaults directly). Tests derive from it.
#include "app/settings/SyncProfileAccess.h"
#include "app/settings/ZSettingController.h"
#include "app/support/ResincronizacionPaquetes.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>

class ZSyncController;

class ZSincronizacionServicios {
public:
    virtual ~ZSincronizacionServicios() = default;

    // The installed services, else the base.
    static std::shared_ptr<ZSincronizacionServicios> shared();
    // nullptr goes back to the base.
    static void install(std::shared_ptr<ZSincronizacionServicios> services);
    // The synchronization controller of the application; null while the start-up has not made it.
    static void setSynStatus(std::function<std::shared_ptr<ZSyncController>()> accessor);
    static std::shared_ptr<ZSyncController> synStatus();

    // The middleware connection status (103 connected, 105 disconnected; 0 before the client started).
    virtual int connectionStatus();
    // The internet is reachable by any means.
    virtual bool checkNetwork();
    // The kind of connection as a user reads it ("Conexión Wifi", "Sin conexión"...).
    virtual QString tipoConexion();

    // Pending back-end operations of the back-end client and the main packages; raise on failure.
    virtual bool JOQhasPendingOperations();
    virtual void submitPendingOperationForJOQ();
    virtual bool MV01hasPendingOperations();
    virtual void submitPendingOperationForMV01();

    // The controller's side; without a controller the saved groups are left alone.
    virtual void reiniciarGruposPendientes();
    virtual void tieneSincronizacionesPendientes();
    // "kEstaSincronizando".
    virtual void estadoSincronizacion(bool sincronizando);
    // No full synchronization has completed today.
    virtual bool sincronizacionDiaria();

    // Asynchronous replay of the three packages: off from desactivarAsync until activarAsync, whatever other
    // work pauses it meanwhile.
    virtual void desactivarAsync();
    virtual void activarAsync();

    // A package's step of the run: reset requests and synchronization, reporting to `delegado`.
    virtual ResincronizacionPaquetes::Paquete paquete(PackageDatabase paquete, std::weak_ptr<ZSincListenerDelegado> delegado);

private:
    std::mutex pausaMutex_;
    std::unique_ptr<ZSettingController::AsyncReplayPause> pausa_;
};
