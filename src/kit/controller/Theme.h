#pragma once
// The kit's look in one place: the system-like font (DejaVu Sans at pixel sizes) and the system colours
// that bars, tables, popovers and alerts share.
#include <QColor>
#include <QFont>

namespace kit {

class Theme {
public:
    static QFont font(int pixelSize, bool bold = false);

    static QColor barTint() { return QColor(73, 114, 166); }
    static QColor barTitle() { return Qt::white; }
    static QColor groupedBackground() { return QColor(235, 235, 241); }
    static QColor groupedBorder() { return QColor(200, 200, 206); }
    static QColor separator() { return QColor(222, 222, 226); }
    static QColor text() { return QColor(20, 20, 20); }
    static QColor secondaryText() { return QColor(118, 118, 123); }
    static QColor value1Detail() { return QColor(56, 84, 135); }
    static QColor headerText() { return QColor(76, 86, 108); }
    static QColor plainHeaderBackground() { return QColor(247, 247, 247, 240); }
    static QColor selectionBlueTop() { return QColor(5, 140, 245); }
    static QColor selectionBlueBottom() { return QColor(1, 93, 230); }
    static QColor selectionGray() { return QColor(217, 217, 217); }
    static QColor tint() { return QColor(0, 122, 255); }
    static QColor destructive() { return QColor(220, 38, 38); }
    static QColor dimming() { return QColor(0, 0, 0, 102); }
    static QColor popoverFrame() { return QColor(24, 34, 50); }
};

}  // namespace kit
