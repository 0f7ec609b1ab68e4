#pragma once
// The look the two front change screens share: the title band with "Cerrar", the green section bars, the
// bordered cells and the 0.1-second fades.
#include <QRect>
#include <QString>

#include <functional>

class QWidget;

namespace kit {
class BarButtonItem;
class NavigationItem;
class TableViewCell;
}  // namespace kit

class ZCambioFrenteVistas {
public:
    static constexpr double kFundido = 0.1;
    static inline const QString kCerrar = QStringLiteral("Cerrar");
    static inline const QString kConfirmar = QStringLiteral("Confirmar");

    // A 530 x 50 band at (5, 5) holding a bordered green bar with the title and, on the right, "Cerrar". The band
    // starts transparent and fades in.
    static QWidget* barraTitulo(QWidget* parent, const QString& title, std::function<void()> cerrar,
                                kit::BarButtonItem** cerrarItem = nullptr);
    // A section header: a slot of `slotHeight` with a 530 x 40 green bar placed `top` points down.
    static QWidget* cabeceraSeccion(const QString& title, int slotHeight, int top, kit::NavigationItem** item = nullptr);
    // The bordered cell look of both screens (text 18 in the text colour, detail black).
    static void estiloCelda(kit::TableViewCell* cell);
    static void fundir(QWidget* view, qreal alpha, std::function<void()> also = {});
    // The screen's background pattern for the edition.
    static void fondo(QWidget* view);
};
