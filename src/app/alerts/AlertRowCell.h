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
    // A marker in the priority colour at x 640 of a 680-point row (none: no colour), and the action-plan note
    // from x 550. Both stand at the row's right end, so the title wraps before them instead of running under.
    static void addMarker(kit::TableViewCell* cell, const std::optional<QColor>& colour);
    static void addNote(kit::TableViewCell* cell, const QString& text);
    static void addLabel(kit::TableViewCell* cell, const QRect& frame, const QString& text, const QColor& colour, int size);
};
