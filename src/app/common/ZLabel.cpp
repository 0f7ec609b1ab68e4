/*
 * Sets up labels with the app's text font and colour, and draws their text either plainly or
 * through a shadow helper, as chosen at construction.
 */
#include "app/common/ZLabel.h"

#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"

#include <QPainter>

ZLabel::ZLabel(const QRect& frame, bool shadow, QWidget* parent) : kit::Label(parent) {
    setGeometry(frame);
    setFont(ZColorSelector::fontForTextWithSize(18));
    setTextColor(ZColorSelector::isQelt(kAppType) ? ZColor::greenTervalon() : kit::Color::black());
    shadow_ = false;
    setBackgroundColor(kit::Color::clear());
    shadow_ = shadow;
}

kit::Shadow ZLabel::labelShadow() {
    kit::Shadow s;
    s.color = QColor(0, 0, 0, qRound(0.8 * 255));
    s.offset = QPointF(1, -1);
    s.blur = 5;
    return s;
}

void ZLabel::changeFontSize(int size) { setFont(ZColorSelector::fontForTextWithSize(size)); }

void ZLabel::changeFontColor(const QColor& color) { setTextColor(color); }

void ZLabel::widenToText() {
    if (numberOfLines() != 1) return;
    // A pixel either side, so that rounding never cuts the last letter.
    const int needed = sizeThatFits(QSize()).width() + 2;
    // The frame only grows: a 120 pixel text needs 122, so a 100 pixel frame widens to 122 and a
    // 200 pixel one stays.
    if (needed > width()) resize(needed, height());
}

void ZLabel::drawTextInRect(QPainter& painter, const QRectF& rect) {
    if (!shadow_) {
        kit::Label::drawTextInRect(painter, rect);
        return;
    }
    painter.save();
    // Names the base class drawing explicitly; an unqualified call would come back to this
    // override and recurse.
    kit::Painter::drawWithShadow(painter, rect, labelShadow(), [&](QPainter& p) { kit::Label::drawTextInRect(p, rect); });
    painter.restore();
}
