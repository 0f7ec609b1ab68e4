#pragma once
// The daily sales dashboard's load: the latest delivery day of the point of sale's beer and of its non-beer
// figures (each its own), the rows of that day in table order with subtotals and the total, and the title.
// A plain function of the point of sale and today, run on a worker thread; a failing finder throws.
#include "app/sales/SalesRows.h"

#include <QDate>
#include <QString>

#include <optional>
#include <string>

struct PDVInfoVentasDiarioData {
    QString title;
    QString codigMes;  // "yyyyMM" of the beer day
    QString codigDia;  // "dd" of the beer day
    QString codigMesNoCerv;
    QString codigDiaNoCerv;
    std::vector<InfoVentaRow> beer;
    std::vector<InfoNoCervezaRow> nonBeer;
};

class PDVInfoVentasDiarioLoad {
public:
    struct Request {
        QString pdvKey;
        QDate today;  // in the representative's time zone
    };

    struct Day {
        QString codigMes;
        QString codigDia;
    };

    PDVInfoVentasDiarioLoad() = delete;
    static PDVInfoVentasDiarioData run(const Request& request);

    // A latest "yyyyMMdd" value cut into month and day; an absent or shorter value gives today's codes.
    static Day cut(const std::optional<std::string>& latest, const QDate& today);

    static inline const QString kTitle = QStringLiteral("Información de Salidas");
    static inline const QString kTitleWithoutHead = QStringLiteral("Información de Ventas");
};
