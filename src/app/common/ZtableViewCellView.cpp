#include "app/common/ZtableViewCellView.h"

#include "app/common/ZtableViewCell.h"

#include <QPainter>

// Not claimed opaque: a cell may draw nothing or fill with a clear background, and the row under it must show
// rather than what an earlier screen left in those pixels.
ZtableViewCellView::ZtableViewCellView(ZtableViewCell* cell) : QWidget(cell), cell_(cell) {}

void ZtableViewCellView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (cell_) cell_->drawContentView(p, rect());
}
