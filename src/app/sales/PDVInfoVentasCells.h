#pragma once
// What one row of the monthly beer table shows: the fourteen column texts (tags 10 to 23), which of them are
// red, and whether the row is a subtotal (emphasised). The brand is written only on the first product row of
// each brand, so a row's texts depend on the row before it.
#include "app/sales/SalesRows.h"

#include <QString>

#include <array>

class PDVInfoVentasCells {
public:
    static constexpr int kFirstTag = 10;
    static constexpr int kColumns = 14;

    struct Row {
        std::array<QString, kColumns> texts;
        std::array<bool, kColumns> red{};
        bool subtotal = false;
    };

    PDVInfoVentasCells() = delete;
    static Row row(const std::vector<InfoVentaRow>& rows, std::size_t index);

    static inline const QString kTotalPdV = QStringLiteral("Total PdV:");
    static inline const QString kTotal = QStringLiteral("Total:");
};
