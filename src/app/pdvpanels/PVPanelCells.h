#pragma once
// What the point-of-sale panels share in their rows: the title style, the right-aligned value label placed by
// the panel's width, the flat section header, and dates as "dd/MM/yyyy" (the first day of 1970 is no date).
#include "mobile/values/Date.h"

#include <QString>

#include <optional>
#include <string>

class QWidget;
class ZLabel;
namespace kit {
class TableViewCell;
}

class PVPanelCells {
public:
    static constexpr int kHeaderHeight = 50;

    static void styleTitle(kit::TableViewCell* cell, const QString& title);
    // The value label of a row, added to the cell: at (440, 5) in a panel wider than 320 points, else (100, 0).
    static ZLabel* addValueLabel(kit::TableViewCell* cell, int panelWidth, const QString& value);
    static QWidget* flatHeader(const QString& title, int height = kHeaderHeight);
    static QString dateText(const std::optional<mobile::Date>& date);
};
