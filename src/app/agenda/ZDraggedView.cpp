#include "app/agenda/ZDraggedView.h"

#include <QPainter>

ZDraggedView::ZDraggedView(const QRect& frame, const QString& hour, const BlockColor& color, int type, QWidget* parent)
    : QWidget(parent), title_(hour), color_(color), type_(type) {
    setGeometry(frame);
    setAttribute(Qt::WA_TranslucentBackground);
}

void ZDraggedView::changeHourLabelWithText(const QString& text) {
    hourText_ = text;
    update();
}

void ZDraggedView::setLocked(bool locked) {
    locked_ = locked;
    update();
}

void ZDraggedView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, QColor(color_.red, color_.green, color_.blue, static_cast<int>(color_.alpha * 255)));
    p.setPen(type_ == 0 ? QColor(0, 0, 0, 120) : QColor(color_.red, color_.green, color_.blue));
    p.drawRect(r);
    QFont f = font();
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(type_ == 0 ? Qt::white : Qt::black);
    const int left = locked_ ? 28 : 4;
    p.drawText(r.adjusted(left, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title_);
    if (locked_) {
        // The lock: the block may not be moved by this user.
        p.setPen(Qt::white);
        p.drawRect(QRect(6, 10, 14, 12));
        p.drawArc(QRect(9, 3, 8, 12), 0, 180 * 16);
    }
    if (!hourText_.isEmpty()) {
        p.setPen(Qt::black);
        p.fillRect(QRect(r.right() - 44, 2, 42, 16), QColor(255, 255, 255, 220));
        p.drawText(QRect(r.right() - 44, 2, 42, 16), Qt::AlignCenter, hourText_);
    }
}
