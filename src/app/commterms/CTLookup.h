#pragma once
// What the commercial-terms screens read of other business objects: the point of sale's head (its name for the
// titles, its sales front for the thresholds), whether its root is on the device, and the texts of the value lists.
#include "SUP_MIRVOPDV_COMM_COND.h"
#include "app/commterms/CommTermsRules.h"
#include "mobile/values/Date.h"
#include "mobile/values/Decimal.h"

#include <QDate>
#include <QString>

#include <map>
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
    // "Condiciones Comerciales para <name>"; without a head row the plain title.
    static QString titulo(const QString& pdvKey);
    static bool raizEnDispositivo(const QString& pdvKey);
    // Texts of the value lists; empty when the code is not there.
    static QString material(const std::string& productId);
    static QString tipoDescuento(const std::string& discountType);
    static QString contenedor(const std::string& containerId);
    static QString marca(const std::string& markId);
    static QString formato(const std::string& categoryId);

    // The material and discount-type texts of a set of condition lines, read once with the lines: a row drawn
    // then reads nothing. A code it was not given is looked up when asked for.
    class TextosDeLineas {
    public:
        void leer(const mobile::ObjectList<SUP_MIRVOPDV_COMM_COND>& lineas);
        QString material(const std::string& productId) const;
        QString tipoDescuento(const std::string& discountType) const;

    private:
        mutable std::map<std::string, QString> materiales_, tiposDescuento_;
    };

    static QString fecha(const std::optional<mobile::Date>& date);  // "dd/MM/yyyy", empty when absent
    static QDate qdate(const mobile::Date& date) { return QDate(date.year(), date.month(), date.day()); }
    static mobile::Date mdate(const QDate& date) { return mobile::Date(date.year(), date.month(), date.day()); }
    static QDate hoy();
    // The point of sale's conditions of one list on `hoy`, in the store's order.
    static mobile::ObjectList<SUP_MIRVOPDV_COMM_COND> condiciones(const QString& pdvKey, CommTermsRules::Lista lista,
                                                                  const QDate& hoy);
};
