/*
 * Offers the three sales options and manages the popover that holds them. mostrarEnPopover()
 * stores the new popover in the opener's own pointer, and the opener later hands that same pointer
 * to cerrarPopover() or soltarPopover() to let it go.
 */
#include "app/dashboardbase/InformacionDeVentasViewController.h"

#include "app/common/PdVItemSeleccionado.h"
#include "app/dashboardbase/SalesMenuWays.h"
#include "kit/controller/PopoverController.h"
#include "kit/controls/Button.h"
#include "mobile/log/Logger.h"

#include <string>

InformacionDeVentasViewController::InformacionDeVentasViewController()
    : InformacionDeVentasMenu({QStringLiteral("Información de Ventas"), QStringLiteral("Información de Salidas"),
                               QStringLiteral("Cuentas de Resultado")}) {}

bool InformacionDeVentasViewController::optionDisabled(int row) const {
    // The typology is read from the shared selection at each call, not kept in the menu. With
    // typology 2, row 0 is refused while rows 1 and 2 stay active.
    return row == SalesMenuWays::VentasMensuales && PdVItemSeleccionado::getInstance().tipologia() == 2;
}

void InformacionDeVentasViewController::report(int row) {
    if (auto* d = delegate_.get()) d->selectedOption(row);
}

InformacionDeVentasViewController* InformacionDeVentasViewController::mostrarEnPopover(
    kit::ViewController* opener, InformacionDeVentasDelegate* delegate, kit::Button* sender,
    QPointer<kit::PopoverController>& popover) {
    auto* menu = new InformacionDeVentasViewController;
    menu->setDelegate(delegate);
    // Deletion is deferred to the event loop, so the former popover outlives this call even though
    // the pointer is overwritten just below.
    if (popover) popover->deleteLater();
    auto* shown = new kit::PopoverController(menu, opener);
    popover = shown;
    QWidget* view = opener->view();
    const QRect from = sender ? sender->geometry() : QRect(view->width() / 2, view->height() - 60, 1, 1);
    shown->presentPopoverFromRect(from, view, kit::PopoverController::ArrowDirection::Any, true);
    return menu;
}

void InformacionDeVentasViewController::cerrarPopover(int option, QPointer<kit::PopoverController>& popover) {
    MLOG_CONSOLE("ITEM SELECCIONADO %@", std::to_string(option));
    soltarPopover(popover);
}

void InformacionDeVentasViewController::soltarPopover(QPointer<kit::PopoverController>& popover) {
    if (popover) {
        // Dismissal needs the popover alive, so deletion comes after it. Clearing the pointer at
        // once makes a second call do nothing.
        popover->dismissPopover(true);
        popover->deleteLater();
        popover = nullptr;
    }
}
