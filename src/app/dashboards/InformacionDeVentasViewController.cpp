/*
 * Supplies the fixed options of the sales menu and relays a chosen row to the delegate.
 */
#include "app/dashboards/InformacionDeVentasViewController.h"

#include "app/common/PdVItemSeleccionado.h"

InformacionDeVentasViewController::InformacionDeVentasViewController()
    : InformacionDeVentasMenu({QStringLiteral("Información de Ventas"), QStringLiteral("Información de Salidas"),
                               QStringLiteral("Cuentas de Resultado")}) {}

bool InformacionDeVentasViewController::optionDisabled(int row) const {
    return row == 0 && PdVItemSeleccionado::getInstance().tipologia() == 2;
}

void InformacionDeVentasViewController::report(int row) {
    // With no delegate set, the choice is dropped and nothing else happens.
    if (auto* d = delegate_.get()) d->selectedOption(row);
}
