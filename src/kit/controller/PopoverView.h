#pragma once
// The drawn frame of a popover: a dark rounded border with an arrow on one side and a soft shadow; the
// content view sits inside the border.
#include "kit/controller/PopoverController.h"

#include <QWidget>

namespace kit {

class PopoverView : public QWidget {
    Q_OBJECT
public:
    explicit PopoverView(QWidget* parent);

    // Side the arrow is on and its position along that side (from the frame's top-left).
    void setArrow(PopoverController::ArrowDirection direction, int offset);
    // Where the content goes, in this widget's coordinates.
    QRect contentRect() const;
    // The rectangle the popover points at, in its parent's coordinates: what a layout check holds it to.
    QRect anchorRect() const { return anchor_; }
    void setAnchorRect(const QRect& anchor) { anchor_ = anchor; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PopoverController::ArrowDirection direction_ = PopoverController::ArrowDirection::Unknown;
    int offset_ = 0;
    QRect anchor_;
};

}  // namespace kit
