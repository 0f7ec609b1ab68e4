#pragma once
// The label of most screens: the corporate text font and colour on a clear background, with an optional
// drawn shadow.
#include "kit/controls/Label.h"
#include "kit/drawing/Painter.h"

#include <QRect>

class ZLabel : public kit::Label {
    Q_OBJECT
public:
    explicit ZLabel(QWidget* parent = nullptr) : ZLabel(QRect(), false, parent) {}
    explicit ZLabel(const QRect& frame, QWidget* parent = nullptr) : ZLabel(frame, false, parent) {}
    ZLabel(const QRect& frame, bool shadow, QWidget* parent = nullptr);

    // Whether the text is drawn with the label shadow; set only by the constructors.
    bool shadow() const { return shadow_; }

    void changeFontSize(int size);
    void changeFontColor(const QColor& color);
    // For a label alone on its line: a one-line text wider than the frame widens it, its left edge in place.
    void widenToText();

    // Offset 1 right and 1 up, blur 5, black at 80 %.
    static kit::Shadow labelShadow();

protected:
    void drawTextInRect(QPainter& painter, const QRectF& rect) override;

private:
    bool shadow_ = false;
};
