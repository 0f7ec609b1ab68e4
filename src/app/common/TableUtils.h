#pragma once
// Styles of the dashboards' labels (title band, column heading, figure, emphasised figure) and the framed
// boxes around their tables.
#include <QColor>
#include <QFont>
#include <QRect>

#include <string_view>

class QWidget;

namespace kit {
class ImageView;
class Label;
}  // namespace kit

class TableUtils {
public:
    TableUtils() = delete;

    // Centred white text of 18 on a clear background; the "QELT" edition adds a black text shadow.
    static void tituloTab(kit::Label* label, std::string_view appType);
    // Centred grey (60) text of 12.
    static void subtituloTab(kit::Label* label);
    // Left-aligned text of 11 in the text colour, clear and not opaque.
    static void labelsTab(kit::Label* label);
    // The same, right-aligned.
    static void labelsTabForData(kit::Label* label);
    // Right-aligned white text of 11, clear and not opaque.
    static void labelsTabEmph(kit::Label* label);

    // A text field's frame as it is placed in a row of that height: no taller than the row and centred on it, so
    // that its text sits beside the row's title and inside the row.
    static QRect fieldInRow(const QRect& frame, int rowHeight);

    // A dashboard cell's label laid out at its frame in its font; when its text does not show whole there, on as
    // many lines as the frame's height takes (a text with spaces), then across the inside of its column's box,
    // then, with a minimum pixel size, in a smaller font down to it.
    static void fitInColumn(kit::Label* label, const QRect& frame, const QRect& box, const QFont& font, int minimumPixelSize = 0);

    // A new image view with that frame, clipped to its bounds, with a grey border 0.8 wide.
    static kit::ImageView* recuadro(const QRect& frame, QWidget* parent = nullptr);
    // The same with a border of the given colour, 1 wide.
    static kit::ImageView* recuadro(const QRect& frame, const QColor& borderColor, QWidget* parent = nullptr);
};
