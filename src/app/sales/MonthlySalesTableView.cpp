/*
 * Adds the jump menu to the sales table: one tab opens it, and the chosen option is turned into a
 * call on the table's delegate.
 */
#include "app/sales/MonthlySalesTableView.h"

#include "app/dashboardbase/SalesMenuWays.h"
#include "kit/controls/Button.h"

MonthlySalesTableView::MonthlySalesTableView(Layout layout, QObject* parent) : SalesTableView(std::move(layout), parent) {}

void MonthlySalesTableView::tabPressed(kit::Button* button) {
    // Every other tab keeps the base table's behaviour.
    if (button->tag() != kJumpMenuTag) {
        SalesTableView::tabPressed(button);
        return;
    }
    metodoDelegadoCondiciones(button);
}

void MonthlySalesTableView::metodoDelegadoCondiciones(kit::Button* sender) {
    informacionDeVentas_ = InformacionDeVentasViewController::mostrarEnPopover(this, this, sender, popoverControl_);
}

void MonthlySalesTableView::selectedOption(int option) {
    // Closing comes first, so the popover goes away even without a delegate or for an option that
    // leads nowhere.
    InformacionDeVentasViewController::cerrarPopover(option, popoverControl_);
    SalesTableViewDelegate* d = delegate();
    if (!d) return;
    // `way` holds a pointer to a delegate method: the inner star unwraps it, `->*` calls it.
    if (const auto way = SalesMenuWays::way<SalesTableViewDelegate>(option)) (d->**way)();
}
