#pragma once
// A cell whose text and detail labels stay transparent, so the selection colour shows behind them.
#include "kit/table/TableViewCell.h"

class ClearLabelsCellView : public kit::TableViewCell {
    Q_OBJECT
public:
    using kit::TableViewCell::TableViewCell;

    // The cell relayouts on every selection change: the labels are cleared each time.
    void layoutSubviews() override;
};
