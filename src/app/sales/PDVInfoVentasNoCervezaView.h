#pragma once
// The non-beer table of the monthly sales dashboard: products by category, category subtotals and the
// total, month beside year to date, with the gross contribution.
#include "app/sales/SalesTableView.h"

class PDVInfoVentasNoCervezaView : public SalesTableView {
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
