/*
 * Decides which quota record stands for a marketing action and when the quotas are due for another
 * synchronization. The two time methods share one user default: one stores the end of a
 * synchronization, the other measures the hours since.
 */
#include "app/quotas/ZControlCupo.h"

#include "foundation/UserDefaults.h"
#include "mobile/core/Clock.h"

#include "SUP_CMKTACTION.h"

#include <algorithm>

ZCuota ZControlCupo::obtenerCupoParaAccion(const std::string& actionId,
                                           const std::optional<mobile::ObjectList<SUP_CMKTLEAD>>& listado) {
    // Only a missing list triggers the lookup; a given empty list means no activation is pending.
    const mobile::ObjectList<SUP_CMKTLEAD> leads = listado ? *listado : SUP_CMKTLEAD::findByActionId(actionId);
    bool pendiente = std::any_of(leads.begin(), leads.end(), [](const auto& l) { return l && l->isPending(); });
    const auto accion = SUP_CMKTACTION::findByPrimaryKey(actionId);
    std::shared_ptr<SUP_CMKTACTION_QUOTA_DATA> servidor;
    if (accion) {
        const auto cuotas = accion->ACTIONQUOTADATAs();
        // Only the first row counts, and a null one is treated like no row.
        if (!cuotas.empty()) servidor = cuotas.front();
    }
    // A pending downloaded row is enough by itself to look for the local copy, whatever the
    // activations say.
    if (servidor && servidor->isPending()) pendiente = true;
    if ((!servidor || servidor->isPending()) && pendiente) {
        const auto locales = SUP_CMKTACTION_QUOTA_DATA_LOCAL::findByACTION_ID(accion ? accion->ACTION_ID() : actionId);
        if (!locales.empty() && locales.front()) return ZCuota(locales.front());
    }
    // Also reached when no local copy exists, so a pending downloaded row is still returned rather
    // than an empty record.
    return servidor ? ZCuota(servidor) : ZCuota();
}

void ZControlCupo::sincronizacionCMKTTerminada() {
    auto& defaults = foundation::UserDefaults::standard();
    defaults.synchronize();
    defaults.setDouble(mobile::secondsSinceEpoch(mobile::Clock::current().now()), kSyncCMKT);
    defaults.synchronize();
}

bool ZControlCupo::necesitaSincronizarCupos() {
    auto& defaults = foundation::UserDefaults::standard();
    defaults.synchronize();
    const double guardado = defaults.doubleForKey(kSyncCMKT);
    const double ahora = mobile::secondsSinceEpoch(mobile::Clock::current().now());
    // The division is in floating point: 3599 seconds is just under 1.0 and gives false, 3600
    // gives true.
    return (ahora - guardado) / 3600.0 >= 1.0;
}

void ZControlCupo::obtenerCUPOAcciones() {
    for (const auto& cuota : SUP_CMKTACTION_QUOTA_DATA::getPendingObjects())
        if (cuota && cuota->replayPending() == 0) cuota->submitPending();
}
