/*
 * Copies the stored objectives into plain values and searches that copy in order, by key or by
 * description. Both lookups return pointers into objetivos, so these hold only while that vector
 * exists and is not changed.
 */
#include "app/common/ObjetivosActividad.h"

#include "SUP_MIRVOACTVT_OBJECTIVE_CUST.h"

#include <algorithm>

// The description is left out, so ahora still finds an objective whose text has changed.
bool ObjetivoActividad::mismoQue(const ObjetivoActividad& otro) const {
    return tipo == otro.tipo && codigo == otro.codigo && grupo == otro.grupo;
}

ObjetivoActividad ObjetivoActividad::de(const SUP_MIRVOACTVT_OBJECTIVE_CUST& fila) {
    return {QString::fromStdString(fila.ACTVT_TYPE()), QString::fromStdString(fila.OBJECTIVE_CODE()),
            QString::fromStdString(fila.CODEGRUPPE()), QString::fromStdString(fila.OBJECTIVE_DESC())};
}

ObjetivosActividad ObjetivosActividad::leer() {
    ObjetivosActividad out;
    // Null entries are skipped, so the result can be shorter than what findAll returned.
    for (const auto& o : SUP_MIRVOACTVT_OBJECTIVE_CUST::findAll())
        if (o) out.objetivos.push_back(ObjetivoActividad::de(*o));
    return out;
}

const ObjetivoActividad* ObjetivosActividad::ahora(const ObjetivoActividad& objetivo) const {
    const auto it =
        std::find_if(objetivos.begin(), objetivos.end(), [&](const ObjetivoActividad& o) { return o.mismoQue(objetivo); });
    return it == objetivos.end() ? nullptr : &*it;
}

const ObjetivoActividad* ObjetivosActividad::conDescripcion(const QString& descripcion) const {
    const auto it = std::find_if(objetivos.begin(), objetivos.end(),
                                 [&](const ObjetivoActividad& o) { return o.descripcion == descripcion; });
    return it == objetivos.end() ? nullptr : &*it;
}
