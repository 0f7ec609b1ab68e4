#pragma once
// The beer table of the monthly sales dashboard: products by brand, brand subtotals and the total, month
// beside year to date.
#include "app/sales/MonthlySalesTableView.h"

class PDVInfoVentasView : public MonthlySalesTableView {
    Q_OBJECT
public:
    explicit PDVInfoVentasView(std::vector<InfoVentaRow> rows = {}, QObject* parent = nullptr);

    static Layout layout();

    const std::vector<InfoVentaRow>& arrayIV() const { return rows_; }
    // The rows are replaced whole, then the table is reloaded.
    void setArrayIV(std::vector<InfoVentaRow> rows) { rows_ = std::move(rows); }

protected:
    std::size_t rowCount() const override { return rows_.size(); }
    SalesCellRow cellRow(std::size_t index) const override { return SalesCells::monthlyBeer(rows_, index); }

private:
    std::vector<InfoVentaRow> rows_;
};
