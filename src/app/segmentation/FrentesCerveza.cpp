/*
 * Copies the beer fronts of the value list into plain structs, skipping null rows, and finds one
 * by its code with a linear search.
 */
#include "app/segmentation/FrentesCerveza.h"
#include "app/common/StoredRowKey.h"

#include "SUP_MIRVOFRENTE_VENTAS_CUST.h"

#include <algorithm>

FrentesCerveza FrentesCerveza::leer() {
    FrentesCerveza out;
    for (const auto& row : SUP_MIRVOFRENTE_VENTAS_CUST::findAll())
        if (row)
            out.frentes.push_back(
                {QString::fromStdString(row->FRENTE_COD()), QString::fromStdString(row->FRENTE_DESC()), storedRowOf(*row)});
    return out;
}

// The pointer aims into `frentes`, so it is valid only while that vector lives unchanged.
const FrenteCerveza* FrentesCerveza::conCodigo(const QString& codigo) const {
    const auto it = std::find_if(frentes.begin(), frentes.end(), [&](const FrenteCerveza& f) { return f.codigo == codigo; });
    return it == frentes.end() ? nullptr : &*it;
}
