/*
 * Supplies the five option texts to the shared menu base and passes the index of a tapped row to a
 * weakly held delegate; without a delegate the tap does nothing.
 */
#include "app/dashboardbase/InformacionDeVentasClienteViewController.h"

InformacionDeVentasClienteViewController::InformacionDeVentasClienteViewController()
    : InformacionDeVentasMenu({QStringLiteral("Información del Cliente"), QStringLiteral("Frentes y Segmentación NC"),
                               QStringLiteral("Información de Ventas por Cliente"), QStringLiteral("Situación Financiera"),
                               QStringLiteral("Condiciones Comerciales")}) {}

void InformacionDeVentasClienteViewController::report(int row) {
    if (auto* d = delegate_.get()) d->selectedOptionCliente(row);
}
