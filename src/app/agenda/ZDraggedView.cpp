#include "app/agenda/ZDraggedView.h"

#include "app/common/ZLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

namespace {
namespace FILE_LOCAL {

constexpr int kTitlePixels = 11;
// The smallest size a title shrinks to; below it a title would no longer be read.
constexpr int kTitleMinimumPixels = 10;
// Room the lock takes at the block's left.
constexpr int kLockWidth = 22;

}  // namespace FILE_LOCAL
}  // namespace

ZDraggedView::ZDraggedView(const QRect& frame, const QString& hour, const BlockColor& color, int type, QWidget* parent)
    : QWidget(parent), title_(hour), color_(color), type_(type) {
    setAttribute(Qt::WA_TranslucentBackground);
    // The title shrinks, and breaks a word too long for the block, rather than being cut at the block's sides:
    // blocks that share their hours are a third of a column wide.
    titleLabel_ = new ZLabel(QRect(), this);
    titleLabel_->changeFontSize(FILE_LOCAL::kTitlePixels);
    titleLabel_->changeFontColor(type_ == 0 ? Qt::white : Qt::black);
    titleLabel_->setTextAlignment(Qt::AlignHCenter);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setMinimumFontSize(FILE_LOCAL::kTitleMinimumPixels);
    titleLabel_->setAdjustsFontSizeToFitWidth(true);
    titleLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleLabel_->setText(title_);
    setGeometry(frame);
    layoutTitle();
}

void ZDraggedView::layoutTitle() {
    if (!titleLabel_) return;
    // The title has the whole block but for its border: a third of a column is little room for a name.
    const int left = locked_ ? FILE_LOCAL::kLockWidth : 1;
    titleLabel_->setGeometry(left, 1, std::max(0, width() - left - 1), std::max(0, height() - 2));
    // Whole words, one under another; a word wider than the block is cut short with an ellipsis rather than
    // broken across lines (the block's popover names the activity in full).
    titleLabel_->setLineBreakMode(kit::Label::LineBreakMode::TruncateTail);
    titleLabel_->setText(title_);
    if (titleLabel_->showsWholeText() && !titleLabel_->breaksWithinWord()) return;
    QFont smallest = titleLabel_->font();
    smallest.setPixelSize(FILE_LOCAL::kTitleMinimumPixels);
    const QFontMetrics metrics(smallest);
    QStringList words = title_.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& word : words) word = metrics.elidedText(word, Qt::ElideRight, titleLabel_->width());
    titleLabel_->setText(words.join(QLatin1Char(' ')));
}

void ZDraggedView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutTitle();
}

void ZDraggedView::changeHourLabelWithText(const QString& text) {
    hourText_ = text;
    update();
}

void ZDraggedView::setLocked(bool locked) {
    locked_ = locked;
    layoutTitle();
    update();
}

void ZDraggedView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, QColor(color_.red, color_.green, color_.blue, static_cast<int>(color_.alpha * 255)));
    p.setPen(type_ == 0 ? QColor(0, 0, 0, 120) : QColor(color_.red, color_.green, color_.blue));
    p.drawRect(r);
    QFont f = font();
    f.setPixelSize(FILE_LOCAL::kTitlePixels);
    p.setFont(f);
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
