/*
 * Paints a solid band and keeps one title label placed inside it. The constructor and
 * setTitleLabel share layoutTitle, which runs again on resize because the margin depends on the
 * width.
 */
#include "app/common/CustomFlatHeader.h"

#include "kit/controls/Label.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/Fonts.h"

#include <QPainter>

CustomFlatHeader::CustomFlatHeader(const QRect& frame, QWidget* parent) : QWidget(parent) {
    setGeometry(frame);
    titleLabel_ = setupTitleLabel();
    titleLabel_->setParent(this);
    titleLabel_->show();
    layoutTitle();
}

kit::Label* CustomFlatHeader::setupTitleLabel() {
    auto* label = new kit::Label();
    label->setTextAlignment(Qt::AlignHCenter);
    label->setFont(kit::Fonts::bold(21));
    // A long point-of-sale or distributor name in a narrow column: smaller rather than cut.
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumFontSize(14);
    label->setTextColor(Qt::white);
    label->setBackgroundColor(kit::Color::clear());
    return label;
}

// Takes over the label and deletes the previous one, so pointers to the old title become invalid.
// The same label returns early, or it would be deleted and then used. Null leaves the header
// without a title.
void CustomFlatHeader::setTitleLabel(kit::Label* label) {
    if (label == titleLabel_) return;
    delete titleLabel_;
    titleLabel_ = label;
    if (titleLabel_) {
        titleLabel_->setParent(this);
        titleLabel_->show();
        layoutTitle();
    }
}

void CustomFlatHeader::layoutTitle() {
    if (!titleLabel_) return;
    const int m = margin();
    // Width 320 gives a title 300 wide, width 321 one of 271.
    titleLabel_->setGeometry(m, 6, width() - 2 * m, 40);
}

void CustomFlatHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutTitle();
}

void CustomFlatHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), bandColor());
}
