#pragma once
// The beer sales fronts of the value list as plain values, read in one go off the main thread.
#include <QString>
#include "kit/table/RowKey.h"

#include <vector>

struct FrenteCerveza {
    QString codigo;  // FRENTE_COD
    QString descripcion;
    kit::StoredRow stored;  // the value-list row it was read from
};

struct FrentesCerveza {
    std::vector<FrenteCerveza> frentes;  // in the store's order

    // Needs the main package in scope.
    static FrentesCerveza leer();
    // The front of `codigo`; none when the value list has no row for it.
    const FrenteCerveza* conCodigo(const QString& codigo) const;
};
