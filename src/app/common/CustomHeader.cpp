/*
 * Paints a shadowed, glossy band and lays a title label over the same rectangle. layoutBox
 * computes that rectangle for both; paintEvent reads the stored result. The constructor and
 * resizeEvent call it, so the margin is worked out at those moments.
 */
#include "app/common/CustomHeader.h"

#include "app/common/Common.h"
#include "kit/Window.h"
#include "kit/controls/Label.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/Fonts.h"
#include "kit/drawing/Painter.h"

#include <QPainter>

CustomHeader::CustomHeader(const QRect& frame, QWidget* parent) : QWidget(parent), titleLabel_(new kit::Label(this)) {
    setGeometry(frame);
    setAttribute(Qt::WA_TranslucentBackground);
    titleLabel_->setTextAlignment(Qt::AlignHCenter);
    titleLabel_->setBackgroundColor(kit::Color::clear());
    titleLabel_->setFont(kit::Fonts::bold(20));
    titleLabel_->setTextColor(Qt::white);
    titleLabel_->setShadowColor(QColor(0, 0, 0, 128));
    titleLabel_->setShadowOffset(QPointF(0, -1));
    lightColor_ = QColor(105, 179, 216);
    darkColor_ = QColor(21, 92, 136);
    // Needed here because Qt delays the resize event of a widget that is not yet visible, and the
    // box would stay empty until then.
    layoutBox();
}

// The same width can differ by orientation: 330 gives 10 in portrait and 45 in landscape.
int CustomHeader::margin() const {
    const bool landscape = kit::isLandscape(kit::Window::statusBarOrientation());
    if (landscape && width() <= 320) return 10;
    if (!landscape && width() < 350) return 10;
    return 45;
}

void CustomHeader::layoutBox() {
    const int m = margin();
    // Width 400 with margin 45 gives a band 310 wide.
    coloredBox_ = QRectF(m, 6, width() - 2 * m, 40);
    titleLabel_->setGeometry(coloredBox_.toRect());
}

void CustomHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutBox();
}

void CustomHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!paper_.isEmpty()) p.fillRect(paper_, Qt::white);
    kit::Shadow shadow;
    shadow.color = QColor(51, 51, 51, 128);
    shadow.offset = QPointF(0, 2);
    shadow.blur = 3;
    // This flat fill casts the shadow; the gradient then covers it.
    kit::Painter::drawWithShadow(p, coloredBox_, shadow, [&](QPainter& lp) { lp.fillRect(coloredBox_, lightColor_); });
    drawGlossAndGradient(p, coloredBox_, lightColor_, darkColor_);
    p.setPen(QPen(darkColor_, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rectFor1PxStroke(coloredBox_));
}
