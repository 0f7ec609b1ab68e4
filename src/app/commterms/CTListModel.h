#pragma once
// The condition lines of one list of a point of sale (active or historic), read in one go off the main thread with
// the texts of their material and discount type: drawing a row reads nothing.
#include "app/commterms/CTItemModel.h"
#include "app/commterms/CTLookup.h"
#include "app/commterms/CommTermsRules.h"
#include "kit/table/RowKey.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CTFila {
    // The stored line's own key: ending or deleting a row finds the line again by it.
    std::int64_t clave = 0;
    CTLinea linea;
    std::optional<std::string> status;
    QString material, tipo;
    kit::StoredRow stored;  // the line's row

    // The discount column: "-3,00 %"; empty without a discount.
    QString descuento() const;
    // Within or beyond policy, as the line's discount stands to its threshold.
    QString politica() const;
};

// The row of the line `clave` among `lineas`, or -1 when it is not there.
int filaDe(const std::vector<CTFila>& lineas, std::int64_t clave);

struct CTListModel {
    CommTermsRules::Lista lista = CommTermsRules::Lista::Activas;
    std::vector<CTFila> lineas;  // in the store's order
    // The point of sale the lines are of, read with them: the titles and "Nueva línea" need no read of their own.
    CTLookup::PuntoDeVenta pdv;
    bool leido = false;  // false until a read answered

    // Runs on the worker with the main package bound. `usuario`: the synchronization user in upper case.
    static CTListModel leer(const QString& pdvKey, CommTermsRules::Lista lista, const QDate& hoy,
                            const QString& usuario = QString());
};
