#pragma once
// The activity service's pending-close list as the base areas reach it: the callback handler takes replayed
// closes off it and completes the deferred ones at the end of a synchronization, the pending-work count adds
// its activities. The activity area installs the service; until then the list is empty and nothing runs.
#include "app/settings/PendingClosingReset.h"

#include <memory>
#include <string>
#include <vector>

class PendingClosings : public PendingClosingReset {
public:
    virtual bool estaPendienteCerrar(const std::string& id) = 0;
    virtual void eliminarPendienteCierre(const std::string& id) = 0;
    virtual std::vector<std::string> obtenerListaActividadesPendientesCierre() = 0;
    // Releases held comments and closes the deferred activities; runs at the end of a synchronization.
    virtual void comprobarCierres() = 0;

    static std::shared_ptr<PendingClosings> installed();
    // Also the settings' reset of the list; nullptr removes the service.
    static void install(std::shared_ptr<PendingClosings> service);
};
