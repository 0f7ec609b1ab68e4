/*
 * Lays out, paints and hit-tests one alert over its host widget. setAlert() and resizes lead to
 * relayout(), which caches the box, text and button rectangles that painting and mouse handling
 * then use. Texts are read from the alert again at each paint, so a text change needs a new
 * relayout() as well as a repaint. A press and release on the same button goes to
 * AlertCenter::tap().
 */
#include "kit/alert/AlertWidget.h"

#include "kit/alert/AlertCenter.h"
#include "kit/controller/Autoresizing.h"
#include "kit/controller/Theme.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kit {

namespace {
constexpr int kAlertPadding = 16;
constexpr int kAlertTitleSize = 17;
constexpr int kAlertMessageSize = 13;
constexpr int kAlertButtonTextSize = 17;
}  // namespace

// The host must not be null, since its rectangle is read here. Covering it entirely and stopping
// mouse propagation keeps clicks beside the box from reaching what lies below, and the flexible
// size mask keeps it covered when the host resizes.
AlertWidget::AlertWidget(QWidget* host) : QWidget(host) {
    setAttribute(Qt::WA_NoMousePropagation);
    setGeometry(host->rect());
    Autoresizing::setMask(this, Autoresizing::kFlexibleSize);
}

void AlertWidget::setAlert(const AlertView& alert) {
    alert_ = alert;
    // Drops a press begun on the previous alert, so its release cannot choose a button of the new
    // one.
    pressed_ = -1;
    relayout();
    update();
}

void AlertWidget::resizeEvent(QResizeEvent*) { relayout(); }

void AlertWidget::relayout() {
    const int textWidth = kBoxWidth - 2 * kAlertPadding;
    const QFontMetrics titleMetrics(Theme::font(kAlertTitleSize, true));
    const QFontMetrics messageMetrics(Theme::font(kAlertMessageSize));
    const QString title = alert_.title();
    const QString message = alert_.message();
    const int flags = Qt::AlignHCenter | Qt::TextWordWrap;
    // The height of 2000 is only room for wrapping; the measured height is what counts. Font,
    // width and flags must match those in paintEvent(), or the text would not fit its rectangle.
    const int titleHeight = title.isEmpty() ? 0 : titleMetrics.boundingRect(QRect(0, 0, textWidth, 2000), flags, title).height();
    const int messageHeight =
        message.isEmpty() ? 0 : messageMetrics.boundingRect(QRect(0, 0, textWidth, 2000), flags, message).height();
    // The gap of 6 appears only between two non-empty texts. Heights of 20 and 32 give 16 + 20 + 6
    // + 32 + 16 = 90, and a row of two buttons makes the box 134 high.
    const int textHeight = kAlertPadding + titleHeight + (titleHeight && messageHeight ? 6 : 0) + messageHeight + kAlertPadding;
    const int count = alert_.numberOfButtons();
    const bool sideBySide = count == 2;
    const int buttonsHeight = count == 0 ? 0 : (sideBySide ? kButtonHeight : count * kButtonHeight);
    const int h = std::min(textHeight + buttonsHeight, height() - 20);
    box_ = QRect((width() - kBoxWidth) / 2, (height() - h) / 2, kBoxWidth, h);
    titleRect_ = QRect(box_.left() + kAlertPadding, box_.top() + kAlertPadding, textWidth, titleHeight);
    messageRect_ = QRect(box_.left() + kAlertPadding, titleRect_.bottom() + 1 + (titleHeight ? 6 : 0), textWidth, messageHeight);
    buttons_.clear();
    // QRect::bottom() is the last row inside, hence the + 1. A box at 100 with height 134 has
    // bottom 233, so one row of 44 starts at 190.
    const int top = box_.bottom() + 1 - buttonsHeight;
    // Two buttons sit side by side with cancel on the left; more are stacked with cancel at the bottom.
    const int cancel = alert_.cancelButtonIndex();
    // Lists button indexes in the order of their places on screen. With cancel at 0, two buttons
    // give 0, 1 from the left, and three give 1, 2, 0 from the top.
    QList<int> order;
    for (int i = 0; i < count; ++i)
        if (i != cancel) order.append(i);
    if (cancel >= 0) {
        if (sideBySide)
            order.prepend(cancel);
        else
            order.append(cancel);
    }
    // Rectangles are stored by button index, not by place, so a hit yields the index the delegate
    // expects. The list is filled first because the loop below assigns out of order.
    for (int i = 0; i < count; ++i) buttons_.append(QRect());
    for (int slot = 0; slot < order.size(); ++slot) {
        QRect r = sideBySide ? QRect(box_.left() + slot * kBoxWidth / 2, top, kBoxWidth / 2, kButtonHeight)
                             : QRect(box_.left(), top + slot * kButtonHeight, kBoxWidth, kButtonHeight);
        buttons_[order[slot]] = r;
    }
}

int AlertWidget::buttonAt(const QPoint& pos) const {
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].contains(pos)) return i;
    return -1;
}

void AlertWidget::mousePressEvent(QMouseEvent* event) {
    pressed_ = buttonAt(event->position().toPoint());
    update();
    event->accept();
}

// A tap counts only if the release lands on the button that was pressed; sliding off cancels it.
// The pressed state is cleared before tap(), which comes last because it may change which alert is
// shown.
void AlertWidget::mouseReleaseEvent(QMouseEvent* event) {
    const int index = buttonAt(event->position().toPoint());
    const int pressed = pressed_;
    pressed_ = -1;
    update();
    event->accept();
    if (index >= 0 && index == pressed) AlertCenter::instance().tap(alert_, index);
}

void AlertWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0, 0, 0, 90));

    QPainterPath box;
    box.addRoundedRect(QRectF(box_), 12, 12);
    p.fillPath(box, QColor(0, 0, 0, 30));
    p.fillPath(box, QColor(248, 248, 248, 250));
    // Clips what follows to the rounded box, so the square highlight of a pressed bottom button
    // does not stick out at the corners.
    p.setClipPath(box);

    p.setPen(Theme::text());
    p.setFont(Theme::font(kAlertTitleSize, true));
    p.drawText(titleRect_, Qt::AlignHCenter | Qt::TextWordWrap, alert_.title());
    p.setFont(Theme::font(kAlertMessageSize));
    p.drawText(messageRect_, Qt::AlignHCenter | Qt::TextWordWrap, alert_.message());

    const int cancel = alert_.cancelButtonIndex();
    for (int i = 0; i < buttons_.size(); ++i) {
        const QRect r = buttons_[i];
        if (r.isNull()) continue;
        if (i == pressed_) p.fillRect(r, QColor(220, 220, 224));
        p.setPen(QColor(200, 200, 205));
        p.drawLine(r.topLeft(), r.topRight());
        // Only the right button of a side-by-side pair starts inside the box, so it alone gets a
        // vertical divider.
        if (r.left() > box_.left()) p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(Theme::tint());
        // The font is set before the title is shortened, because bold cancel text is measured with
        // p.font().
        p.setFont(Theme::font(kAlertButtonTextSize, i == cancel));
        const QString shown = QFontMetrics(p.font()).elidedText(alert_.buttonTitleAtIndex(i), Qt::ElideRight, r.width() - 12);
        p.drawText(r, Qt::AlignCenter, shown);
    }
}

}  // namespace kit
