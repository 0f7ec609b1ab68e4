#pragma once
// The "Menú" button of a screen of the detail column while the tablet is held upright: the menu column is hidden
// then, and what it holds (the list the screen was opened from, with its own "Atrás") is only reached through the
// split view's popover.
#include <QString>

namespace kit {
class BarButtonItem;
class ViewController;
}  // namespace kit

namespace HiddenColumnMenu {

inline const QString kMenu = QStringLiteral("Menú");

// A button in `screen`'s bar item that shows the hidden menu column, or none while the column shows.
kit::BarButtonItem* item(kit::ViewController* screen);

}  // namespace HiddenColumnMenu
