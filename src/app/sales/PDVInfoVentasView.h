#pragma once
// The beer table of the monthly sales dashboard: products by brand, brand subtotals and the total, month
// beside year to date; its tag-6 tab asks for the sales jump menu.
#include "app/sales/SalesTableView.h"
#include <functional>

class PDVInfoVentasView : public SalesTableView {
    Q_OBJECT
public:
    explicit PDVInfoVentasView(std::vector<InfoVentaRow> rows = {}, QObject* parent = nullptr);

    static Layout layout();

    const std::vector<InfoVentaRow>& arrayIV() const { return rows_; }
    // The rows are replaced whole, then the table is reloaded.
    void setArrayIV(std::vector<InfoVentaRow> rows) { rows_ = std::move(rows); }

    // Where the tag-6 tab sends the sales jump menu request (none: the tab does nothing).
    std::function<void(kit::Button* sender)> metodoDelegadoCondiciones;
    // A choice of the jump menu: 0 sales, 1 outputs, 2 profit and loss; any other sends nothing.
    void selectedOption(long option);

protected:
    void tabPressed(kit::Button* button) override;


    std::size_t rowCount() const override { return rows_.size(); }
    SalesCellRow cellRow(std::size_t index) const override { return SalesCells::monthlyBeer(rows_, index); }

private:
    std::vector<InfoVentaRow> rows_;
};
