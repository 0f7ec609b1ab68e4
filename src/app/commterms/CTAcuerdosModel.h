#pragma once
// The live special agreements of a point of sale as the commercial-terms home lists them, read in one go off the
// main thread with every column's text: drawing a row reads nothing.
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

class SUP_MIRVOPDV_AAEE_DW;

struct CTAcuerdo {
    std::string codigo;    // CODACUER
    QStringList columnas;  // number, start, end, type, instalments, theoretical cost, specific client, holder, status
};

struct CTAcuerdosModel {
    std::vector<CTAcuerdo> acuerdos;  // in the store's order

    // An agreement is live while its status is absent, empty, "A", "B", "C" or "E".
    static bool vigente(const std::optional<std::string>& status);
    static QStringList columnas(const SUP_MIRVOPDV_AAEE_DW& acuerdo);
    // Runs on the worker with the main package bound.
    static CTAcuerdosModel leer(const QString& pdvKey);
};
