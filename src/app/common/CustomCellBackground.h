#pragma once
// The drawn background (and selected background) of table cells: a light vertical gradient framed by
// one-pixel lines with a separator at the bottom; style 3 is the dark band of subtotal rows.
#include <QColor>
#include <QRect>
#include <QWidget>

#include <cstdint>

class CustomCellBackground : public QWidget {
    Q_OBJECT
public:
    static constexpr std::int32_t kDefaultStyle = 2;
    static constexpr std::int32_t kDarkStyle = 3;

    // Style 2.
    explicit CustomCellBackground(QWidget* parent = nullptr);
    explicit CustomCellBackground(const QRect& frame, QWidget* parent = nullptr);
    CustomCellBackground(const QRect& frame, std::int32_t style, QWidget* parent = nullptr);
    // Style 2; records white when given the shared white colour object itself and black for any other colour.
    // The recorded colour is not drawn.
    static CustomCellBackground* withBorderColor(const QColor& color, QWidget* parent = nullptr);

    std::int32_t style() const { return style_; }
    void setStyle(std::int32_t style) { style_ = style; }
    // The last cell of its group: the frame stays open at the bottom and no separator is drawn.
    bool lastCell() const { return lastCell_; }
    void setLastCell(bool lastCell) { lastCell_ = lastCell; }
    bool selected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }
    QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor& color) { borderColor_ = color; }

    struct Band {
        QColor light;
        QColor middle;
        QColor separator;
    };
    static Band bandForStyle(std::int32_t style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::int32_t style_ = kDefaultStyle;
    bool lastCell_ = false;
    bool selected_ = false;
    QColor borderColor_;
};
