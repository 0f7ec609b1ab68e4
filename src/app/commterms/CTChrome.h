#pragma once
// The table chrome the commercial-terms screens draw themselves: framed boxes, the white-to-grey heading band,
// the edition's title band, heading labels over boxes, and the summary cells' columns.
#include <QRect>
#include <QString>

#include <utility>
#include <vector>

class QWidget;
namespace kit {
class ImageView;
class Label;
class TableViewCell;
}  // namespace kit

class CTChrome {
public:
    CTChrome() = delete;

    struct Columna {
        int x = 0;
        int ancho = 0;
        QString titulo;
    };

    // An empty framed box with a grey border 1 point wide.
    static kit::ImageView* recuadro(const QRect& frame, QWidget* parent);
    // White at the top to grey (169) at the bottom, sized to `reference`, corner radius 5.
    static QWidget* vistaGradientTabSub(QWidget* view, const QSize& reference);
    // A band of the edition's title colour with its centred title of 24 points.
    static QWidget* bandaTitulo(const QRect& frame, const QString& titulo, QWidget* parent);
    // A heading band: all boxes first, then their one-line headings.
    static QWidget* bandaColumnas(const QRect& frame, const std::vector<Columna>& columnas, QWidget* parent);
    // A summary cell's value: a right-aligned data label (centred when asked) inside a box one point taller
    // than the row.
    static kit::Label* celda(kit::TableViewCell* cell, int x, int ancho, int alto, const QString& texto, bool centrado);
};
