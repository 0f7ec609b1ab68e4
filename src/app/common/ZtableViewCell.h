#pragma once
// A cell that draws its whole content in one view instead of a tree of labels; subclasses draw in
// drawContentView.
#include "kit/table/TableViewCell.h"

#include <QRect>

class QPainter;
class ZtableViewCellView;

class ZtableViewCell : public kit::TableViewCell {
    Q_OBJECT
public:
    ZtableViewCell(kit::TableViewCellStyle style, const QString& reuseIdentifier, QWidget* parent = nullptr);
    // The default style; the frame is not used.
    ZtableViewCell(const QRect& frame, const QString& reuseIdentifier, QWidget* parent = nullptr);

    ZtableViewCellView* mainView() const { return mainView_; }

    // Hides the content view and takes it out of the cell, then redraws.
    void layoutSubviews() override;
    // Redraws the cell and its drawing view.
    void setNeedsDisplay();
    // Draws nothing here.
    virtual void drawContentView(QPainter& p, const QRect& rect);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ZtableViewCellView* mainView_;
};
