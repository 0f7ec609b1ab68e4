#pragma once
// The one view in which a ZtableViewCell draws its whole content: it asks the cell to draw.
#include <QWidget>

class ZtableViewCell;

class ZtableViewCellView : public QWidget {
    Q_OBJECT
public:
    explicit ZtableViewCellView(ZtableViewCell* cell);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ZtableViewCell* cell_;
};
