/*
 * Shows a bar button item and passes taps on to it. Title, image and style are read from the item
 * at each measuring and painting, while the constructor copies its enabled state. The item is held
 * weakly: once it is destroyed, the button paints nothing, asks for no width and ignores taps.
 */
#include "kit/controls/BarItemButton.h"

#include "kit/controller/BarButtonItem.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/Fonts.h"
#include "kit/drawing/Painter.h"

#include <QPainter>
#include <algorithm>

namespace kit {

BarItemButton::BarItemButton(BarButtonItem* item, QWidget* parent) : Control(parent), item_(item) {
    addTarget(
        [this](Control*) {
            if (item_) item_->trigger();
        },
        ControlEvent::TouchUpInside, this);
    if (item) setEnabled(item->isEnabled());
}

void BarItemButton::setTint(const QColor& tint) {
    tint_ = tint;
    update();
}

bool BarItemButton::bordered() const {
    // A system item gets a bezel even when its style is Plain.
    return item_ && (item_->style() != BarButtonItem::Style::Plain || item_->systemItem() != BarButtonItem::SystemItem::None);
}

QSize BarItemButton::sizeHint() const {
    if (!item_) return QSize(0, 30);
    // An image takes precedence over a title, here as in paintEvent.
    if (!item_->image().isNull()) return QSize(bordered() ? 40 : 30, 30);
    // The same fallback as in paintEvent; the two must agree, or the width would be measured for
    // another text than the one drawn.
    const QString title = item_->title().isEmpty() ? BarButtonItem::systemItemTitle(item_->systemItem()) : item_->title();
    const int w = QFontMetrics(Fonts::bold(12)).horizontalAdvance(title) + (bordered() ? 20 : 12);
    // A bordered title 31 wide gives 51; a plain one 8 wide gives 20 and is raised to 30.
    return QSize(std::max(w, 30), 30);
}

void BarItemButton::paintEvent(QPaintEvent*) {
    if (!item_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it inside the
    // widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool done = item_->style() == BarButtonItem::Style::Done;
    if (bordered()) {
        // A done item keeps its blue whatever the bar's tint.
        QColor base = done ? Color::rgb255(40, 110, 220) : (tint_.isValid() ? tint_ : Color::barTint());
        if (isHighlighted()) base = base.darker(130);
        const QPainterPath path = Painter::roundedRect(r, 5);
        p.fillPath(path, Painter::linearGradient({base.lighter(118), base.darker(112)}, {}, r.topLeft(), r.bottomLeft()));
        p.setPen(QPen(base.darker(170), 1));
        p.drawPath(path);
    } else if (isHighlighted()) {
        QRadialGradient glow(r.center(), r.height());
        glow.setColorAt(0, QColor(255, 255, 255, 150));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillRect(r, glow);
    }
    const QIcon icon = item_->image();
    if (!icon.isNull()) {
        const QSize s(20, 20);
        p.setOpacity(isEnabled() ? 1.0 : 0.4);
        icon.paint(&p, QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s));
        return;
    }
    const QString title = item_->title().isEmpty() ? BarButtonItem::systemItemTitle(item_->systemItem()) : item_->title();
    p.setFont(Fonts::bold(12));
    // The dark copy one pixel higher must come first, so that the title covers all but its upper
    // edge.
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(r.translated(0, -1), Qt::AlignCenter, title);
    p.setPen(isEnabled() ? QColor(Qt::white) : Color::white(1, 0.45));
    p.drawText(r, Qt::AlignCenter, title);
}

}  // namespace kit
