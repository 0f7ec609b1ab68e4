#include "app/common/ZtableViewCellView.h"

#include "app/common/ZtableViewCell.h"

#include <QPainter>

ZtableViewCellView::ZtableViewCellView(ZtableViewCell* cell) : QWidget(cell), cell_(cell) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ZtableViewCellView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (cell_) cell_->drawContentView(p, rect());
}
