#pragma once
// The discount thresholds of one sales front as the thresholds screen shows them, read in one go off the main
// thread with the fronts to choose from and every column's text: choosing a front or drawing a row reads nothing
// on the main thread.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class SUP_MIRVOTHRSH_COMM_TERMS_CUST;

struct CTFrente {
    QString codigo, descripcion;
};

struct CTUmbralFila {
    std::int64_t clave = 0;  // the stored row's own key
    QStringList columnas;    // manager, container type, brand group, format, percent, euros per litre
    QString comentario;
};

struct CTUmbralesModel {
    std::vector<CTFrente> frentes;  // in the store's order
    // The front whose thresholds these are; empty when none is chosen or the one asked for is gone.
    QString frente;
    std::vector<CTUmbralFila> umbrales;

    // The place of `codigo` among the fronts, or -1.
    int indiceDe(const QString& codigo) const;
    static QStringList columnas(const SUP_MIRVOTHRSH_COMM_TERMS_CUST& row);
    // Runs on the worker with the main package bound. Without `frente`, the point of sale's own front.
    static CTUmbralesModel leer(const QString& pdvKey, const std::optional<QString>& frente);
};
