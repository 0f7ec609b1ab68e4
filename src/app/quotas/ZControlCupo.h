#pragma once
// The quota controller: which record is an action's current quota, when the marketing package was last
// synchronized, and the submission of changed quota rows. An instance is a tally of the changes that the
// results of the activity being finished make to one action's quota.
#include "app/quotas/ZCuota.h"

#include "SUP_CMKTLEAD.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

class ZControlCupo {
public:
    // The user default holding the time of the last completed synchronization of the marketing package.
    static inline const QString kSyncCMKT = QStringLiteral("kSyncCMKT");

    // The action's current quota record, or an empty one. Without a list the activations are the action's
    // leads; a given list, even an empty one, is used as it is. The downloaded record wins unless it is pending,
    // or missing while an activation is pending: then the device's own copy, when there is one. Finder
    // failures pass to the caller.
    static ZCuota obtenerCupoParaAccion(const std::string& actionId,
                                        const std::optional<mobile::ObjectList<SUP_CMKTLEAD>>& listado);
    // Stores now (seconds since 1970) under "kSyncCMKT".
    static void sincronizacionCMKTTerminada();
    // At least an hour since the stored time; a time never stored counts as long ago, a clock set back as no
    // time passed.
    static bool necesitaSincronizarCupos();
    static void sincronizarNuevoCupo() {}
    // Submits the changed downloaded quota rows that are not already waiting for their replay.
    static void obtenerCUPOAcciones();

    std::int64_t asignado() const { return asignado_; }
    void setAsignado(std::int64_t v) { asignado_ = v; }
    std::int64_t implementado() const { return implementado_; }
    void setImplementado(std::int64_t v) { implementado_ = v; }
    const ZCuota& cuota() const { return cuota_; }
    void setCuota(ZCuota cuota) { cuota_ = std::move(cuota); }

private:
    std::int64_t asignado_ = 0;
    std::int64_t implementado_ = 0;
    ZCuota cuota_;
};
