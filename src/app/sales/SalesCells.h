#pragma once
// What one row of each sales table shows, by label tag: the texts, which labels are red, and whether the row is
// a subtotal (emphasised). A group's brand or category is written only on its first product row, so a row's
// texts depend on the row before it. Every figure uses the Spanish separators, subtotals included.
#include "app/sales/SalesRows.h"

#include <QMap>
#include <QSet>
#include <QString>

struct SalesCellRow {
    QMap<int, QString> texts;  // by label tag
    QSet<int> red;             // tags shown in red
    bool subtotal = false;
};

class SalesCells {
public:
    SalesCells() = delete;

    // Monthly beer: tags 10 to 23.
    static SalesCellRow monthlyBeer(const std::vector<InfoVentaRow>& rows, std::size_t index);
    // Monthly non-beer: tags 10, 11, 13 to 16, 19 to 22.
    static SalesCellRow monthlyNonBeer(const std::vector<InfoNoCervezaRow>& rows, std::size_t index);
    // Daily beer: tags 10 to 18.
    static SalesCellRow dailyBeer(const std::vector<InfoVentaRow>& rows, std::size_t index);
    // Daily non-beer: tags 10 to 17.
    static SalesCellRow dailyNonBeer(const std::vector<InfoNoCervezaRow>& rows, std::size_t index);

    static inline const QString kTotalPdV = QStringLiteral("Total PdV:");
    static inline const QString kTotal = QStringLiteral("Total:");
};
