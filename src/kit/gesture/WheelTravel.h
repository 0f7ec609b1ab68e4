#pragma once
// How far a turn of the mouse wheel moves a list: as many lines a notch as the desktop's wheel setting says, each
// `line` points along; a touchpad's points as it sends them.
#include <QPoint>

class QWheelEvent;

namespace kit {

// The height of the kit's rows: what a view that knows no rows of its own scrolls by.
inline constexpr int kWheelLine = 44;

QPoint wheelTravel(const QWheelEvent& event, int line);

}  // namespace kit
