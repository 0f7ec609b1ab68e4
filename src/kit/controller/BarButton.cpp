/*
 * Draws a bar button from an item's title or image, or as a back arrow when built by backButton().
 * The constructor copies what the item shows and connects clicks to its trigger. sizeHint() picks
 * the width, and paintEvent() fits the content into whatever size the button was given. The item
 * is held weakly, so the code checks it before reading its style or width.
 */
#include "kit/controller/BarButton.h"

#include "kit/controller/Theme.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kit {

namespace {
constexpr int kBarButtonArrow = 10;
constexpr int kBarButtonPadding = 10;
}  // namespace

// Text, icon and enabled state are copied once here. The resize comes last because sizeHint()
// depends on the font, text and icon set above.
BarButton::BarButton(BarButtonItem* item, QColor tint, QWidget* parent) : QAbstractButton(parent), item_(item), tint_(tint) {
    setFont(Theme::font(12, true));
    setCursor(Qt::PointingHandCursor);
    if (item) {
        setText(item->title());
        setIcon(item->image());
        setEnabled(item->isEnabled());
        connect(this, &QAbstractButton::clicked, item, &BarButtonItem::trigger);
    }
    resize(sizeHint());
}

BarButton* BarButton::backButton(const QString& title, QColor tint, QWidget* parent) {
    auto* b = new BarButton(nullptr, tint, parent);
    b->back_ = true;
    b->setText(title);
    // The constructor sized the button before it had a title or arrow, so it is sized again.
    b->resize(b->sizeHint());
    return b;
}

QSize BarButton::sizeHint() const {
    // A fixed space takes the item's width as it is, without the limits applied below.
    if (item_ && item_->systemItem() == BarButtonItem::SystemItem::FixedSpace) return QSize(item_->width(), kHeight);
    int w = 0;
    if (!icon().isNull() && text().isEmpty())
        w = 20 + 2 * kBarButtonPadding;
    else
        w = QFontMetrics(font()).horizontalAdvance(text()) + 2 * kBarButtonPadding;
    // A title 50 wide gives 50 + 20 = 70, or 78 with the back arrow.
    if (back_) w += kBarButtonArrow - 2;
    // An item's own positive width replaces the measured one but is still held between 36 and 160;
    // a longer title is shortened when painted.
    if (item_ && item_->width() > 0) w = item_->width();
    return QSize(std::clamp(w, 36, 160), kHeight);
}

void BarButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel border on whole pixels, keeping it sharp and
    // inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor base = tint_;
    if (item_ && item_->style() == BarButtonItem::Style::Done) base = QColor(38, 98, 206);
    if (isDown()) base = base.darker(125);

    QPainterPath path;
    // The outline starts at the arrow tip, halfway up the left edge, and runs clockwise; only the
    // two right corners are rounded.
    if (back_) {
        const qreal mid = r.center().y();
        path.moveTo(r.left(), mid);
        path.lineTo(r.left() + kBarButtonArrow, r.top());
        path.lineTo(r.right() - 5, r.top());
        path.quadTo(r.right(), r.top(), r.right(), r.top() + 5);
        path.lineTo(r.right(), r.bottom() - 5);
        path.quadTo(r.right(), r.bottom(), r.right() - 5, r.bottom());
        path.lineTo(r.left() + kBarButtonArrow, r.bottom());
        path.closeSubpath();
    } else {
        path.addRoundedRect(r, 5, 5);
    }
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, base.lighter(118));
    g.setColorAt(0.5, base);
    g.setColorAt(1, base.darker(112));
    p.fillPath(path, g);
    p.setPen(QPen(base.darker(170), 1));
    p.drawPath(path);

    // Leaves out the arrow, so the title is centred on the body of the button.
    QRect content = rect().adjusted(back_ ? kBarButtonArrow : 0, 0, 0, 0);
    // Set after the background is drawn, so a disabled button dims only its title or image.
    p.setOpacity(isEnabled() ? 1.0 : 0.45);
    if (!icon().isNull() && text().isEmpty()) {
        icon().paint(&p, content.adjusted(kBarButtonPadding, 5, -kBarButtonPadding, -5));
        return;
    }
    p.setFont(font());
    const QString shown = QFontMetrics(font()).elidedText(text(), Qt::ElideRight, content.width() - 8);
    // A translucent dark copy one pixel higher goes first, so the white title drawn over it looks
    // engraved.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(content.translated(0, -1), Qt::AlignCenter, shown);
    p.setPen(Qt::white);
    p.drawText(content, Qt::AlignCenter, shown);
}

}  // namespace kit
