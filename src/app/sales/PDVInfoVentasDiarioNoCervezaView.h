#pragma once
// The non-beer table of the daily sales dashboard: the latest delivery day beside the year to date.
#include "app/sales/SalesTableView.h"

class PDVInfoVentasDiarioNoCervezaView : public SalesTableView {
    Q_OBJECT
public:
    explicit PDVInfoVentasDiarioNoCervezaView(std::vector<InfoNoCervezaRow> rows = {}, QObject* parent = nullptr);

    static Layout layout();

    const std::vector<InfoNoCervezaRow>& arrayIV() const { return rows_; }
    // The rows are replaced whole, then the table is reloaded.
    void setArrayIV(std::vector<InfoNoCervezaRow> rows) { rows_ = std::move(rows); }

protected:
    std::size_t rowCount() const override { return rows_.size(); }
    SalesCellRow cellRow(std::size_t index) const override { return SalesCells::dailyNonBeer(rows_, index); }

private:
    std::vector<InfoNoCervezaRow> rows_;
};
