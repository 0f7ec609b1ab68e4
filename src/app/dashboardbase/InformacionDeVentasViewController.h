#pragma once
// The sales jump menu of a point of sale: monthly sales, daily sales, profit and loss. The monthly sales do not
// apply to a point of sale of typology 2.
#include "app/dashboardbase/InformacionDeVentasDelegate.h"
#include "app/dashboardbase/InformacionDeVentasMenu.h"

#include <QPointer>

namespace kit {
class Button;
class PopoverController;
class ViewController;
}  // namespace kit

class InformacionDeVentasViewController : public InformacionDeVentasMenu {
    Q_OBJECT
public:
    InformacionDeVentasViewController();

    InformacionDeVentasDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(InformacionDeVentasDelegate* delegate) { delegate_ = delegate; }
    bool optionDisabled(int row) const override;

    // Opens a new menu reporting to `delegate` in a popover over `opener`'s view, pointing at `sender` (at the
    // foot of the view without one); `popover` lets its former popover go and holds the new one. Returns the menu.
    static InformacionDeVentasViewController* mostrarEnPopover(kit::ViewController* opener, InformacionDeVentasDelegate* delegate,
                                                               kit::Button* sender, QPointer<kit::PopoverController>& popover);
    // What an opener does first with a reported option: logs it and closes and lets go the menu's popover.
    static void cerrarPopover(int option, QPointer<kit::PopoverController>& popover);
    // Closes and lets go a jump menu's popover, if any.
    static void soltarPopover(QPointer<kit::PopoverController>& popover);

protected:
    void report(int row) override;

private:
    kit::Weak<InformacionDeVentasDelegate> delegate_;
};
