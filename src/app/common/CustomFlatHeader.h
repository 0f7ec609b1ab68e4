#pragma once
// The flat green section header with a white centred title.
#include "app/common/ZColorSelector.h"

#include <QColor>
#include <QRect>
#include <QWidget>

namespace kit {
class Label;
}

class CustomFlatHeader : public QWidget {
    Q_OBJECT
public:
    static QColor bandColor() { return ZColorSelector::brandGreen(); }

    explicit CustomFlatHeader(QWidget* parent = nullptr) : CustomFlatHeader(QRect(), parent) {}
    explicit CustomFlatHeader(const QRect& frame, QWidget* parent = nullptr);

    // The title: centred, bold system font of 21, white. Callers set its text (and may restyle it).
    kit::Label* titleLabel() const { return titleLabel_; }
    void setTitleLabel(kit::Label* label);
    // Kept for callers; nothing draws with it.
    QColor mainColor() const { return mainColor_; }
    void setMainColor(const QColor& color) { mainColor_ = color; }

    // 25 points on each side when wider than 320, else 10.
    int margin() const { return width() > 320 ? 25 : 10; }
    static kit::Label* setupTitleLabel();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutTitle();

    kit::Label* titleLabel_ = nullptr;
    QColor mainColor_;
};
