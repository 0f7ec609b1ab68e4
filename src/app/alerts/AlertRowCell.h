#pragma once
// The row of one alert in the vertical alert lists (a point of sale's, one priority's): title, expiry
// subtitle, and the priority marker or the action-plan note.
#include <QColor>
#include <QRect>
#include <QString>

#include <optional>

namespace kit {
class TableViewCell;
}

class AlertRowCell {
public:
    static constexpr int kRowHeight = 60;
    static kit::TableViewCell* emptyCell();
    static kit::TableViewCell* cell(const QString& title, const QString& subtitle);
    // A marker in the priority colour at x 640 (none: no colour).
    static void addMarker(kit::TableViewCell* cell, const std::optional<QColor>& colour);
    static void addLabel(kit::TableViewCell* cell, const QRect& frame, const QString& text, const QColor& colour, int size);
};
