/*
 * Paints a cell's gradient and edge lines from a three-colour band chosen by style. The last-cell
 * and selected flags choose the lines and the gradient at paint time; their setters store the
 * value without asking for a repaint.
 */
#include "app/common/CustomCellBackground.h"

#include "app/common/Common.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"

#include <QPainter>

CustomCellBackground::CustomCellBackground(QWidget* parent) : CustomCellBackground(QRect(), kDefaultStyle, parent) {}

CustomCellBackground::CustomCellBackground(const QRect& frame, QWidget* parent)
    : CustomCellBackground(frame, kDefaultStyle, parent) {}

CustomCellBackground::CustomCellBackground(const QRect& frame, std::int32_t style, QWidget* parent)
    : QWidget(parent), style_(style) {
    setGeometry(frame);
    // Lets clicks pass to the widgets beneath this one.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

CustomCellBackground* CustomCellBackground::withBorderColor(const QColor& color, QWidget* parent) {
    auto* view = new CustomCellBackground(parent);
    // Compares addresses, not colours: another QColor object that is also white records black.
    view->borderColor_ = &color == &ZColor::sharedWhiteColor() ? QColor(Qt::white) : QColor(Qt::black);
    return view;
}

CustomCellBackground::Band CustomCellBackground::bandForStyle(std::int32_t style) {
    if (style == kDarkStyle) {
        const ZColorSelector::Band total = ZColorSelector::totalRowBand();
        return {total.top, total.bottom, total.line};
    }
    return {QColor(255, 255, 255), QColor(230, 230, 230), QColor(208, 208, 208)};
}

void CustomCellBackground::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const Band band = bandForStyle(style_);
    const qreal x = 0, y = 0, w = width(), h = height();
    if (!selected_)
        drawLinearGradient(p, rect(), band.light, band.middle);
    else
        drawLinearGradient(p, rect(), band.middle, band.separator);
    if (!lastCell_) {
        p.save();
        p.setPen(QPen(band.light, 1));
        p.setBrush(Qt::NoBrush);
        // The frame is one lower than the cell, which leaves the bottom row to the separator: at
        // height 44 the separator fills row 43.
        p.drawRect(rectFor1PxStroke(QRectF(x, y, w, h - 1)));
        p.restore();
        draw1PxStroke(p, QPointF(x, y + h - 1), QPointF(x + w - 1, y + h - 1), band.separator);
    } else {
        draw1PxStroke(p, QPointF(x, y + h - 1), QPointF(x, y), band.light);
        draw1PxStroke(p, QPointF(x, y), QPointF(x + w - 1, y), band.light);
        draw1PxStroke(p, QPointF(x + w - 1, y), QPointF(x + w - 1, y + h - 1), band.light);
    }
}
