#include "kit/gesture/WheelTravel.h"

#include <QApplication>
#include <QWheelEvent>

namespace kit {

QPoint wheelTravel(const QWheelEvent& event, int line) {
    if (!event.pixelDelta().isNull()) return event.pixelDelta();
    // 120 is a notch; finer wheels send parts of one.
    const QPoint delta = event.angleDelta();
    const int lines = QApplication::wheelScrollLines();
    return QPoint(delta.x() * lines * line / 120, delta.y() * lines * line / 120);
}

}  // namespace kit
