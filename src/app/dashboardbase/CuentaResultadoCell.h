#pragma once
// A line of a profit-and-loss table, shared by the distributor's and the point of sale's dashboards: the
// concept and nine figures over their framed boxes, the subtotals emphasised on a darker background.
#ifndef Q_MOC_RUN
#include "app/dashboardbase/DISTCuentaResultadoRules.h"
#endif

namespace kit {
class TableView;
class TableViewCell;
}  // namespace kit

class CuentaResultadoCell {
public:
    CuentaResultadoCell() = delete;

    static constexpr int kRowHeight = 24;

    // A reused or new cell of the table, filled with the row (a missing row leaves the cell as it is).
    static kit::TableViewCell* cell(kit::TableView* table, const DISTCuentaResultadoRules::Row* row);
};
