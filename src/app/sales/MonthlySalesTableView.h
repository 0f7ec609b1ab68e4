#pragma once
// A table of the monthly sales dashboard, beer or non-beer: its tag-6 tab opens the sales jump menu in a popover
// over the tab, and a choice of the menu leaves for sales, outputs or profit and loss.
#include "app/dashboardbase/InformacionDeVentasViewController.h"
#include "app/sales/SalesTableView.h"
#include "kit/controller/PopoverController.h"

#include <QPointer>

class MonthlySalesTableView : public SalesTableView, public InformacionDeVentasDelegate {
    Q_OBJECT
public:
    static constexpr int kJumpMenuTag = 6;

    explicit MonthlySalesTableView(Layout layout, QObject* parent = nullptr);

    // The tag-6 tab: the sales jump menu in a popover over the tab; each tap makes a new menu.
    void metodoDelegadoCondiciones(kit::Button* sender);
    // A choice of the jump menu: 0 sales, 1 outputs, 2 profit and loss; any other only closes the popover.
    void selectedOption(int option) override;
    kit::PopoverController* popoverControl() const { return popoverControl_; }
    InformacionDeVentasViewController* informacionDeVentas() const { return informacionDeVentas_; }

protected:
    void tabPressed(kit::Button* button) override;

private:
    QPointer<kit::PopoverController> popoverControl_;
    QPointer<InformacionDeVentasViewController> informacionDeVentas_;
};
