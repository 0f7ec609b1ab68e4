#pragma once
// A section header drawn as a glossy blue band with a shadowed white title.
#include <QColor>
#include <QRect>
#include <QRectF>
#include <QWidget>

namespace kit {
class Label;
}

class CustomHeader : public QWidget {
    Q_OBJECT
public:
    explicit CustomHeader(QWidget* parent = nullptr) : CustomHeader(QRect(), parent) {}
    explicit CustomHeader(const QRect& frame, QWidget* parent = nullptr);

    kit::Label* titleLabel() const { return titleLabel_; }
    QColor lightColor() const { return lightColor_; }
    void setLightColor(const QColor& color) {
        lightColor_ = color;
        update();
    }
    QColor darkColor() const { return darkColor_; }
    void setDarkColor(const QColor& color) {
        darkColor_ = color;
        update();
    }

    // 45, or 10 when narrow: at most 320 wide in landscape, less than 350 wide in portrait.
    int margin() const;
    QRectF coloredBoxRect() const { return coloredBox_; }
    // Filled white before the band; it is never given a size, so it stays empty.
    QRectF paperRect() const { return paper_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutBox();

    kit::Label* titleLabel_;
    QColor lightColor_;
    QColor darkColor_;
    QRectF coloredBox_;
    QRectF paper_;
};
