#pragma once
// The monthly sales dashboard's load: the latest month of the point of sale's beer (and, where the edition
// shows it, non-beer) figures, its rows in table order with subtotals and the total, and the title. A plain
// function of the point of sale, the edition and today: it reads only that point of sale's rows and runs on a
// worker thread; a failing finder throws.
#include "app/sales/SalesRows.h"

#include <QDate>
#include <QString>

#include <optional>

struct PDVInfoVentasData {
    QString title;
    QString codigMes;        // month of the beer rows, "yyyyMM"
    QString codigMesNoCerv;  // month of the non-beer rows; empty when the edition has no non-beer table
    InfoText codigMesAccum;  // month the beer year-to-date rows run to; absent without such rows
    std::vector<InfoVentaRow> beer;
    std::vector<InfoNoCervezaRow> nonBeer;
};

class PDVInfoVentasLoad {
public:
    struct Request {
        QString pdvKey;
        bool nonBeer = true;               // the edition shows the non-beer table
        QDate today;                       // in the representative's time zone
        std::optional<QString> presetMes;  // used only when the point of sale has no beer rows
    };

    PDVInfoVentasLoad() = delete;
    static PDVInfoVentasData run(const Request& request);

    static inline const QString kTitle = QStringLiteral("Información de Ventas");
};
