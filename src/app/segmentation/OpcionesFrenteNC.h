#pragma once
// What the non-beer front change screen offers, as plain values: the fronts of one kind and the O/P/B
// classifications, read together off the main thread.
#include <QString>
#include "kit/table/RowKey.h"

#include <vector>

class SUP_JOQ00VAL_FRENTE_NC;

// A front of a kind as the screen shows it and hands it over.
struct FrenteNC {
    QString codigo;  // FRENTE
    QString tipo;    // TIPO_FRENTE
    QString descripcion;
    kit::StoredRow stored;  // the value-list row it was read from

    static FrenteNC de(const SUP_JOQ00VAL_FRENTE_NC& fila);
};

struct ClasificacionNC {
    QString codigo;
    QString descripcion;
    kit::StoredRow stored;
};

struct OpcionesFrenteNC {
    std::vector<FrenteNC> frentes;
    std::vector<ClasificacionNC> clasificaciones;

    // `tipo`: 0 wine, 1 coffee, 2 indirect. Needs the JOQ00 database in scope.
    static OpcionesFrenteNC leer(int tipo);
    // The row of `codigo` in each list; -1 when the list no longer has it.
    int filaDeFrente(const QString& codigo) const;
    int filaDeClasificacion(const QString& codigo) const;
};
