#include "kit/Window.h"

#include <QPainter>
#include <QTime>

namespace kit {

Window::Window(QWidget* parent) : QWidget(parent), content_(new QWidget(this)) {
    setWindowTitle(QStringLiteral("Mirvoda"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    content_->setAutoFillBackground(true);
    QPalette contentPal = content_->palette();
    contentPal.setColor(QPalette::Window, Qt::white);
    content_->setPalette(contentPal);
    layoutContent();
}

void Window::setLandscape(bool landscape) {
    landscape_ = landscape;
    layoutContent();
}

void Window::layoutContent() {
    const int w = landscape_ ? kWidth : kHeight;
    const int h = landscape_ ? kHeight : kWidth;
    setFixedSize(w, h);
    content_->setGeometry(0, kStatusStripHeight, w, h - kStatusStripHeight);
}

void Window::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(0, 0, width(), kStatusStripHeight, Qt::black);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, width(), kStatusStripHeight), Qt::AlignCenter,
               QTime::currentTime().toString(QStringLiteral("HH:mm")));
}

}  // namespace kit
