#pragma once
// What the areas below the shell ask of the running client: its connection status, the server's application
// settings and the counts of unsent work. The shell's AppServices extends it, and installing those installs these;
// until then the base answers as a device whose client has not started (status 0), counting over the local
// databases all the same.
#include "app/operations/PendingKinds.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class ClientServices {
public:
    // The middleware client's connection statuses the screens tell apart.
    static constexpr int kStatusError = 101;
    static constexpr int kStatusConnecting = 102;
    static constexpr int kStatusConnected = 103;
    static constexpr int kStatusDisconnecting = 104;
    static constexpr int kStatusDisconnected = 105;
    static constexpr int kStatusWaitingNotification = 106;

    virtual ~ClientServices() = default;

    // The installed services, else the stand-in.
    static ClientServices& shared();
    static std::shared_ptr<ClientServices> sharedPtr();
    // nullptr goes back to the stand-in.
    static void install(std::shared_ptr<ClientServices> services);

    // The middleware connection status (101 to 106); 0 while the client has not started.
    virtual int connectionStatus() const { return 0; }
    // An application setting pushed by the server ("custom2", ...); nothing when absent.
    virtual std::optional<QString> applicationSetting(const QString& name) const {
        Q_UNUSED(name);
        return std::nullopt;
    }
    // The number of business objects with pending back-end operations, counted on the calling thread (never
    // the main one) over the local databases; nothing when it cannot be counted.
    virtual std::optional<std::int64_t> obtenerOperacionesPendientes();
    // The same count per kind of business object (the kinds with something pending; their counts add up to the
    // count above), counted the same way; nothing when it cannot be counted.
    virtual std::optional<std::vector<PendingKindCount>> obtenerOperacionesPendientesPorTipo();
    // Every unsent change the local databases hold, of whatever kind, counted the same way: what a step that
    // deletes the local data loses. Nothing when it cannot be counted.
    virtual std::optional<std::int64_t> contarCambiosSinEnviar();
};
