#pragma once
// The non-beer table of the monthly sales dashboard: products by category, category subtotals and the
// total, month beside year to date, with the gross contribution. Its tag-6 tab opens the same sales jump menu as
// the beer table's: a tab drawn like the beer table's and doing nothing would look broken.
#include "app/sales/MonthlySalesTableView.h"

class PDVInfoVentasNoCervezaView : public MonthlySalesTableView {
    Q_OBJECT
public:
    explicit PDVInfoVentasNoCervezaView(std::vector<InfoNoCervezaRow> rows = {}, QObject* parent = nullptr);

    static Layout layout();

    const std::vector<InfoNoCervezaRow>& arrayIV() const { return rows_; }
    // The rows are replaced whole, then the table is reloaded.
    void setArrayIV(std::vector<InfoNoCervezaRow> rows) { rows_ = std::move(rows); }

protected:
    std::size_t rowCount() const override { return rows_.size(); }
    SalesCellRow cellRow(std::size_t index) const override { return SalesCells::monthlyNonBeer(rows_, index); }

private:
    std::vector<InfoNoCervezaRow> rows_;
};
