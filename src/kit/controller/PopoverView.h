#pragma once
// The drawn frame of a popover: a dark rounded border with an arrow on one side and a soft shadow; the
// content view sits inside the border.
#include "kit/controller/PopoverController.h"

#include <QPointer>
#include <QWidget>

namespace kit {

class BarButtonItem;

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
    // The view the popover was presented from (the bar button or row the user tapped; of a bar button item, where the
    // bar shows it now): null once it is gone, and for a popover presented from a rectangle of no view.
    QWidget* anchorView() const;
    bool presentedFromAView() const { return fromView_; }
    void setAnchor(const QRect& anchor, QWidget* view, BarButtonItem* item, bool fromView) {
        anchor_ = anchor;
        anchorView_ = view;
        anchorItem_ = item;
        fromView_ = fromView;
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PopoverController::ArrowDirection direction_ = PopoverController::ArrowDirection::Unknown;
    int offset_ = 0;
    QRect anchor_;
    QPointer<QWidget> anchorView_;
    QPointer<BarButtonItem> anchorItem_;
    bool fromView_ = false;
};

}  // namespace kit
