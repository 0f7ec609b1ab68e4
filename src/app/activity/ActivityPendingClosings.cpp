/*
 * Passes each call of the PendingClosings interface straight on to the ZActivityControl function
 * of the same name, keeping no state of its own, so callers that know only the interface reach
 * that list.
 */
#include "app/activity/ActivityPendingClosings.h"

#include "app/activity/ZActivityControl.h"

bool ActivityPendingClosings::estaPendienteCerrar(const std::string& id) { return ZActivityControl::estaPendienteCerrar(id); }

void ActivityPendingClosings::eliminarPendienteCierre(const std::string& id) { ZActivityControl::eliminarPendienteCierre(id); }

std::vector<std::string> ActivityPendingClosings::obtenerListaActividadesPendientesCierre() {
    return ZActivityControl::obtenerListaActividadesPendientesCierre();
}

void ActivityPendingClosings::comprobarCierres() { ZActivityControl::comprobarCierres(); }

void ActivityPendingClosings::reinicarListaPendientesCierre() { ZActivityControl::reinicarListaPendientesCierre(); }
