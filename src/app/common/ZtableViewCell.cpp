/*
 * Keeps one drawing view stretched over the cell: it starts with an empty geometry, each resize
 * fits and raises it, and its painting calls back into drawContentView.
 */
#include "app/common/ZtableViewCell.h"

#include "app/common/ZtableViewCellView.h"

#include <QPainter>

ZtableViewCell::ZtableViewCell(kit::TableViewCellStyle style, const QString& reuseIdentifier, QWidget* parent)
    : kit::TableViewCell(style, reuseIdentifier, parent), mainView_(new ZtableViewCellView(this)) {
    mainView_->setGeometry(0, 0, 0, 0);
    mainView_->show();
}

ZtableViewCell::ZtableViewCell(const QRect&, const QString& reuseIdentifier, QWidget* parent)
    : ZtableViewCell(kit::TableViewCellStyle::Default, reuseIdentifier, parent) {}

void ZtableViewCell::layoutSubviews() {
    kit::TableViewCell::layoutSubviews();
    // Hidden after the base layout, on every pass, so that it stays out of the drawing's way.
    if (QWidget* content = contentView()) content->hide();
    setNeedsDisplay();
}

void ZtableViewCell::resizeEvent(QResizeEvent* event) {
    kit::TableViewCell::resizeEvent(event);
    // The bottom pixel row stays uncovered: a 44-high cell gets a 43-high view.
    mainView_->setGeometry(0, 0, width(), height() - 1);
    mainView_->raise();
    mainView_->update();
}

void ZtableViewCell::setNeedsDisplay() {
    update();
    mainView_->update();
}

void ZtableViewCell::drawContentView(QPainter&, const QRect&) {}
