#pragma once
// A drawn cell with a text and a count badge at its right end.
#include "app/common/ZtableViewCell.h"

#include <QColor>
#include <QFont>

#include <cstdint>

class ZIndicatorCell : public ZtableViewCell {
    Q_OBJECT
public:
    using ZtableViewCell::ZtableViewCell;

    QString text() const { return text_; }
    void setText(const QString& text);
    std::int32_t count() const { return count_; }
    // Crossing 99 switches the badge font of every indicator cell (12 above 99, 16 up to 99).
    void setCount(std::int32_t count);
    QString countStr() const { return countStr_; }

    void drawContentView(QPainter& p, const QRect& rect) override;
    void layoutSubviews() override;

    // Shared by all indicator cells.
    static QFont textFont();
    static QFont indicatorFont();
    static QColor indicatorColor();
    static QColor indicatorBackgroundColor();

private:
    QString text_;
    std::int32_t count_ = 0;
    QString countStr_;
};
