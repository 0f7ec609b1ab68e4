/*
 * Reads the fronts of one kind and the classifications into plain values, then maps a code back to
 * its row in either list. Row numbers are positions in these vectors, so they hold only for the
 * object that was asked.
 */
#include "app/segmentation/OpcionesFrenteNC.h"
#include "app/common/StoredRowKey.h"

#include "SUP_JOQ00VAL_CLASIF_NC.h"
#include "SUP_JOQ00VAL_FRENTE_NC.h"
#include "app/common/Utils.h"

#include <algorithm>

namespace {
namespace FILE_LOCAL {

// Works for any row type with a `codigo` member. Rows count from 0, and the first match wins if a
// code is repeated.
template <class Fila>
int filaDe(const std::vector<Fila>& filas, const QString& codigo) {
    const auto it = std::find_if(filas.begin(), filas.end(), [&](const Fila& f) { return f.codigo == codigo; });
    return it == filas.end() ? -1 : static_cast<int>(it - filas.begin());
}

}  // namespace FILE_LOCAL
}  // namespace

FrenteNC FrenteNC::de(const SUP_JOQ00VAL_FRENTE_NC& fila) {
    return {QString::fromStdString(fila.FRENTE()), QString::fromStdString(fila.TIPO_FRENTE()),
            QString::fromStdString(fila.DESCRI()), storedRowOf(fila)};
}

OpcionesFrenteNC OpcionesFrenteNC::leer(int tipo) {
    OpcionesFrenteNC out;
    for (const auto& f : Utils::getFrentesNC(tipo))
        if (f) out.frentes.push_back(FrenteNC::de(*f));
    // The classifications do not depend on `tipo`: the same list is read for each kind.
    for (const auto& c : SUP_JOQ00VAL_CLASIF_NC::findAll())
        if (c)
            out.clasificaciones.push_back(
                {QString::fromStdString(c->CLASIFICACION()), QString::fromStdString(c->DESCRIPCION()), storedRowOf(*c)});
    return out;
}

int OpcionesFrenteNC::filaDeFrente(const QString& codigo) const { return FILE_LOCAL::filaDe(frentes, codigo); }

int OpcionesFrenteNC::filaDeClasificacion(const QString& codigo) const { return FILE_LOCAL::filaDe(clasificaciones, codigo); }
