#pragma once
// A beer front change request as plain answers: the fronts a point of sale may move to from its current one
// under the edition's build constants, which of them go through the back end's approval workflow, and the
// request's summary line.
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

class ZCambioFrenteRules {
public:
    static inline const QString kFA = QStringLiteral("FA");
    static inline const QString kFC = QStringLiteral("FC");
    static inline const QString kRF = QStringLiteral("RF");
    static inline const QString kRC = QStringLiteral("RC");
    static inline const QString kRP = QStringLiteral("RP");

    // The target codes, in display order; none for an unknown or missing front.
    static QStringList destinos(const std::optional<QString>& actual, std::string_view appType, std::string_view appGes);
    // Every change to or from "FA" waits for the back end's approval.
    static bool necesitaWorkflow(const std::optional<QString>& actual, const QString& destino);
    static bool requiereAprobacion(const std::optional<QString>& actual, const QString& destino);
    // How the current front is named in the summary: its description as is for "FC", "FA", "RF", else
    // "Frente <description>".
    static QString descripcionActual(const QString& codigo, const QString& descripcion);
    // "Cambio de <current> a <target>", or the target alone when the current front has no description.
    static QString resumen(const std::optional<QString>& codigoActual, const std::optional<QString>& descripcionActual,
                           const QString& descripcionDestino);
};
