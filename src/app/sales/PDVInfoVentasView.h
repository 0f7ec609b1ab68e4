#pragma once
// The beer table of the monthly sales dashboard: products by brand, brand subtotals and the total, month
// beside year to date; its tag-6 tab asks for the sales jump menu.
#include "app/dashboards/InformacionDeVentasViewController.h"
#include "app/sales/SalesTableView.h"
#include "kit/controller/PopoverController.h"

#include <QPointer>

class PDVInfoVentasView : public SalesTableView, public InformacionDeVentasDelegate {
    Q_OBJECT
public:
    explicit PDVInfoVentasView(std::vector<InfoVentaRow> rows = {}, QObject* parent = nullptr);

    static Layout layout();

    const std::vector<InfoVentaRow>& arrayIV() const { return rows_; }
    // The rows are replaced whole, then the table is reloaded.
    void setArrayIV(std::vector<InfoVentaRow> rows) { rows_ = std::move(rows); }

    // The tag-6 tab: the sales jump menu in a popover over the tab; each tap makes a new menu.
    void metodoDelegadoCondiciones(kit::Button* sender);
    // A choice of the jump menu: 0 sales, 1 outputs, 2 profit and loss; any other only closes the popover.
    void selectedOption(int option) override;
    kit::PopoverController* popoverControl() const { return popoverControl_; }
    InformacionDeVentasViewController* informacionDeVentas() const { return informacionDeVentas_; }

protected:
    void tabPressed(kit::Button* button) override;

    std::size_t rowCount() const override { return rows_.size(); }
    SalesCellRow cellRow(std::size_t index) const override { return SalesCells::monthlyBeer(rows_, index); }

private:
    std::vector<InfoVentaRow> rows_;
    QPointer<kit::PopoverController> popoverControl_;
    QPointer<InformacionDeVentasViewController> informacionDeVentas_;
};
