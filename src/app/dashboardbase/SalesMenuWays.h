#pragma once
// Where each option of the sales-information jump menu leaves for, one table for every screen that opens the menu.
#include <optional>

namespace SalesMenuWays {

// The options as the menu reports them.
enum Opcion : int { VentasMensuales = 0, VentasDiarias = 1, CuentaResultado = 2 };

// The delegate's method for an option; none for an option the menu does not have.
template <class Delegate>
std::optional<void (Delegate::*)()> way(int option) {
    const struct {
        Opcion option;
        void (Delegate::*method)();
    } ways[] = {
        {VentasMensuales, &Delegate::metodoDelegadoInformacionVentas},
        {VentasDiarias, &Delegate::metodoDelegadoInformacionSalidas},
        {CuentaResultado, &Delegate::metodoDelegadoCuentasResultado},
    };
    for (const auto& w : ways)
        if (w.option == option) return w.method;
    return std::nullopt;
}

}  // namespace SalesMenuWays
