#pragma once
// What the header of a marketing action shows, read in one go off the main thread: its general data with the texts
// of their value-list codes, its objective, the names of its horeca channels and its quota.
#include "app/actions/AccionReglas.h"
#include "kit/table/RowKey.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

struct AccionCabecera {
    QString clave;            // the action read; empty before the first read
    bool encontrada = false;  // the action is on the device
    QString descripcion;
    QString tipo;
    QString fechaInicio;
    QString fechaFin;
    QString estatus;
    QString nombrePlan;
    QString detalleTipo;
    QString objetivo;
    // One a horeca channel, in the action's order: its name, or "Sin descripción" for a code the list lacks.
    QStringList canales;
    QList<kit::RowKey> clavesCanales;  // beside each name: the channel's code and the action's row that names it
    std::array<QString, AccionReglas::kFilasCupo> cupo;

    static AccionCabecera leer(const QString& claveAccion);
    // The date in the device's locale and time zone; empty without a date.
    static QString formatoFechasCon(const QString& formato, const std::optional<mobile::Date>& fecha);
};
