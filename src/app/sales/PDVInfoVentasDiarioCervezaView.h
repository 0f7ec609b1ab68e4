#pragma once
// The beer table of the daily sales dashboard: the latest delivery day beside the year to date.
#include "app/sales/SalesTableView.h"

class PDVInfoVentasDiarioCervezaView : public SalesTableView {
    Q_OBJECT
public:
    explicit PDVInfoVentasDiarioCervezaView(std::vector<InfoVentaRow> rows = {}, QObject* parent = nullptr);

    static Layout layout();

    const std::vector<InfoVentaRow>& arrayIV() const { return rows_; }
    // The rows are replaced whole, then the table is reloaded.
    void setArrayIV(std::vector<InfoVentaRow> rows) { rows_ = std::move(rows); }

protected:
    std::size_t rowCount() const override { return rows_.size(); }
    SalesCellRow cellRow(std::size_t index) const override { return SalesCells::dailyBeer(rows_, index); }

private:
    std::vector<InfoVentaRow> rows_;
};
