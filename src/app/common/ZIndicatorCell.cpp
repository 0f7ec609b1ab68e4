/*
 * Draws a table cell's text and count badge directly with the painter. The setters store the value
 * and ask for a redraw; the drawing picks the text colour from the selected and highlighted states
 * and leaves the badge out while editing. The badge font is one object shared by these cells, so a
 * count change in one can alter how the others draw.
 */
#include "app/common/ZIndicatorCell.h"

#include "app/common/ZViewCategory.h"
#include "kit/drawing/Fonts.h"

#include <QPainter>

namespace {
namespace FILE_LOCAL {

QFont& sharedIndicatorFont() {
    static QFont font = kit::Fonts::bold(16);
    return font;
}

}  // namespace FILE_LOCAL
}  // namespace

QFont ZIndicatorCell::textFont() {
    static const QFont font = kit::Fonts::bold(18);
    return font;
}

QFont ZIndicatorCell::indicatorFont() { return FILE_LOCAL::sharedIndicatorFont(); }

QColor ZIndicatorCell::indicatorColor() { return Qt::white; }

QColor ZIndicatorCell::indicatorBackgroundColor() { return QColor(140, 153, 180); }

void ZIndicatorCell::setText(const QString& text) {
    text_ = text;
    setNeedsDisplay();
}

void ZIndicatorCell::setCount(std::int32_t count) {
    if (count == count_) return;
    // Compares the old count with the new one, so it must run before count_ changes: 99 to 100
    // picks size 12, 100 to 150 leaves the font alone.
    if (count_ < 100 && count > 99)
        FILE_LOCAL::sharedIndicatorFont() = kit::Fonts::bold(12);
    else if (count_ > 99 && count <= 99)
        FILE_LOCAL::sharedIndicatorFont() = kit::Fonts::bold(16);
    count_ = count;
    countStr_ = QString::number(count);
    setNeedsDisplay();
}

void ZIndicatorCell::layoutSubviews() {
    // Editing and selection changes come through here: the drawing follows them.
    ZtableViewCell::layoutSubviews();
}

void ZIndicatorCell::drawContentView(QPainter& p, const QRect& rect) {
    const bool lit = isSelected() || isHighlighted();
    const QColor textColor = lit ? Qt::white : Qt::black;
    // The fill takes whatever colour the painter holds: the cell's background.
    p.fillRect(rect, backgroundColor());
    QRect textArea = rect.adjusted(12, 12, -12, -12);
    // Leaves room for the badge: in a rect 320 wide starting at 0, the text takes x 12 to 262 and
    // the badge starts at 263.
    textArea.setWidth(textArea.width() - 45);
    if (isEditing()) textArea.translate(30, 0);
    p.setFont(textFont());
    p.setPen(textColor);
    p.drawText(textArea, Qt::AlignLeft | Qt::AlignTop,
               QFontMetrics(textFont()).elidedText(text_, Qt::ElideRight, textArea.width()));
    if (isEditing()) return;
    QRectF badge(textArea.right() + 1, 12, 30, 20);
    p.setBrush(QColor(140, 153, 180));
    p.setPen(Qt::NoPen);
    ZViewCategory::drawRoundRectangleInRect(p, badge, 10);
    // The badge shape is already painted, so only the number and its clip move down.
    if (count_ > 99) badge.translate(0, 2);
    p.save();
    p.setClipRect(badge);
    p.setFont(indicatorFont());
    p.setPen(indicatorColor());
    p.drawText(badge, Qt::AlignCenter, countStr_);
    p.restore();
}
