/*
 * Answers from fixed tables of front codes which moves are offered and which are marked for
 * approval, and words the request; the functions keep no state.
 */
#include "app/segmentation/ZCambioFrenteRules.h"

QStringList ZCambioFrenteRules::destinos(const std::optional<QString>& actual, std::string_view appType,
                                         std::string_view appGes) {
    if (!actual) return {};
    const QString& a = *actual;
    if ((appType == "JOQ" || appType == "QELT") && appGes == "GC") {
        if (a == kFA) return {kRF};
        if (a == kFC) return {kRP};
        if (a == kRF) return {kFA, kRC};
        if (a == kRC) return {kFA, kRF, kRP};
        if (a == kRP) return {kFC, kRC};
        return {};
    }
    // Here FA may go to RF or RC, while the GC table above offers it RF alone.
    if (appType == "QELT" && appGes == "GA" && a == kFA) return {kRF, kRC};
    return {};
}

// Narrower than requiereAprobacion for moves out of FA: FA to RC is false here and true there. A
// missing current front equals no code, so the target alone decides.
bool ZCambioFrenteRules::necesitaWorkflow(const std::optional<QString>& actual, const QString& destino) {
    return destino == kFA || (actual == kFA && destino == kRF);
}

bool ZCambioFrenteRules::requiereAprobacion(const std::optional<QString>& actual, const QString& destino) {
    return destino == kFA || actual == kFA;
}

QString ZCambioFrenteRules::descripcionActual(const QString& codigo, const QString& descripcion) {
    if (codigo == kFC || codigo == kFA || codigo == kRF) return descripcion;
    return QStringLiteral("Frente %1").arg(descripcion);
}

QString ZCambioFrenteRules::resumen(const std::optional<QString>& codigoActual, const std::optional<QString>& descripcion,
                                    const QString& descripcionDestino) {
    if (!codigoActual || !descripcion || descripcion->isEmpty()) return descripcionDestino;
    // Both texts go in with one arg call, so a %2 inside the first is not replaced.
    return QStringLiteral("Cambio de %1 a %2").arg(descripcionActual(*codigoActual, *descripcion), descripcionDestino);
}
