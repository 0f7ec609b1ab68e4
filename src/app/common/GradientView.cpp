/*
 * Fills the widget with a gradient built anew at each paint from the current height, so it fits
 * after a resize.
 */
#include "app/common/GradientView.h"

#include "kit/drawing/Color.h"

#include <QLinearGradient>
#include <QPainter>

GradientView::GradientView(const QRect& frame, QWidget* parent) : QWidget(parent) {
    setGeometry(frame);
    setupGradientLayer();
}

// The constructor calls this too, so both colours are set before the first paint.
void GradientView::setupGradientLayer() {
    top_ = kit::Color::rgb(1, 1, 1);
    bottom_ = kit::Color::rgb(0.85, 0.85, 0.85);
    setAttribute(Qt::WA_TranslucentBackground);
    update();
}

void GradientView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, top_);
    gradient.setColorAt(1, bottom_);
    p.fillRect(rect(), gradient);
}
