#pragma once
// The month and year-to-date tables of the profit-and-loss dashboards: both stand in one placeholder and
// only the chosen one shows.
class QWidget;

namespace kit {
class ViewController;
}  // namespace kit

class CuentaResultadoTables {
public:
    // Makes `table` a child of `dashboard` whose view fills `placeHolder`, hidden until it is chosen.
    static void place(kit::ViewController* dashboard, kit::ViewController* table, QWidget* placeHolder);
    // Hides `table`'s view, telling it it disappears.
    static void hide(kit::ViewController* table);
    // Shows `table`'s view above its sibling, telling it it appears (it reloads its figures).
    static void show(kit::ViewController* table);
};
