#pragma once
// What the commercial-terms screens read of other business objects: the point of sale's head (its name for the
// titles, its sales front for the thresholds), whether its root is on the device, and the texts of the value lists.
#include "app/commterms/CommTermsRules.h"
#include "mobile/values/Date.h"
#include "mobile/values/Decimal.h"

#include <QDate>
#include <QString>

#include <optional>
#include <string>

class CTLookup {
public:
    CTLookup() = delete;

    static inline const QString kTitulo = QStringLiteral("Condiciones Comerciales");
    static inline const QString kTituloPara = QStringLiteral("Condiciones Comerciales para %1");

    struct Cabecera {
        QString nombre;
        std::optional<QString> frente;
    };
    // The list's head row, else the first one a server search brought.
    static std::optional<Cabecera> cabecera(const QString& pdvKey);
    // What the screens show of the point of sale itself, read with their rows.
    struct PuntoDeVenta {
        std::optional<Cabecera> cabecera;
        // Its root is on the device: a line composed for it can be submitted.
        bool enDispositivo = false;
        // Another's point of sale the user found by the server search: the back end refuses every change of it.
        bool soloConsulta = false;
        // "Condiciones Comerciales para <name>"; without a head row the plain title.
        QString titulo() const { return cabecera ? kTituloPara.arg(cabecera->nombre) : kTitulo; }
    };
    // `usuario`: the synchronization user in upper case, whose list the point of sale is or is not of.
    static PuntoDeVenta puntoDeVenta(const QString& pdvKey, const QString& usuario);
    // Texts of the value lists; empty when the code is not there.
    static QString material(const std::string& productId);
    static QString tipoDescuento(const std::string& discountType);
    static QString contenedor(const std::string& containerId);
    static QString marca(const std::string& markId);
    static QString formato(const std::string& categoryId);

    static QString fecha(const std::optional<mobile::Date>& date);  // "dd/MM/yyyy", empty when absent
    static QDate qdate(const mobile::Date& date) { return QDate(date.year(), date.month(), date.day()); }
    static mobile::Date mdate(const QDate& date) { return mobile::Date(date.year(), date.month(), date.day()); }
    static QDate hoy();
};
