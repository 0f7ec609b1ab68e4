/*
 * Lets the base class lay the cell out first, then clears the background of whichever labels
 * exist.
 */
#include "app/common/ClearLabelsCellView.h"

#include <QLabel>

void ClearLabelsCellView::layoutSubviews() {
    kit::TableViewCell::layoutSubviews();
    for (QLabel* label : {textLabel(), detailTextLabel()}) {
        if (!label) continue;
        label->setAutoFillBackground(false);
        label->setAttribute(Qt::WA_TranslucentBackground);
    }
}
