#pragma once
// The activity objectives of the value list as plain values, read in one go off the main thread.
#include <QString>

#include <vector>

class SUP_MIRVOACTVT_OBJECTIVE_CUST;

struct ObjetivoActividad {
    // What names an objective: its activity type, its code and its code group.
    QString tipo, codigo, grupo;
    QString descripcion;

    bool mismoQue(const ObjetivoActividad& otro) const;
    static ObjetivoActividad de(const SUP_MIRVOACTVT_OBJECTIVE_CUST& fila);
};

struct ObjetivosActividad {
    std::vector<ObjetivoActividad> objetivos;  // in the store's order

    // Needs the main package in scope.
    static ObjetivosActividad leer();
    // The objective as it is stored now; none when it is no longer stored.
    const ObjetivoActividad* ahora(const ObjetivoActividad& objetivo) const;
    // The first objective of that description; none when no objective has it.
    const ObjetivoActividad* conDescripcion(const QString& descripcion) const;
};
