#pragma once
// A table cell's background: the cell's rectangle filled and outlined with rounded corners at the top, at the
// bottom, at both ends or at neither, so that a run of cells reads as one rounded group.
#include <QColor>
#include <QPainterPath>
#include <QWidget>

class CustomCellBackgroundView : public QWidget {
    Q_OBJECT
public:
    enum Position : int { kTop = 0, kMiddle = 1, kBottom = 2, kSingle = 3 };

    explicit CustomCellBackgroundView(const QRect& frame = QRect(), QWidget* parent = nullptr);

    QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor& c) {
        borderColor_ = c;
        update();
    }
    QColor fillColor() const { return fillColor_; }
    void setFillColor(const QColor& c) {
        fillColor_ = c;
        update();
    }
    int position() const { return position_; }
    void setPosition(int p) {
        position_ = p;
        update();
    }

    // The outline of a rectangle for a position; empty for any other position.
    static QPainterPath pathFor(const QRectF& r, int position);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor borderColor_, fillColor_;
    int position_ = kSingle;
};
