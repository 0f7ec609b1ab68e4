#pragma once
// The layers a cell draws above its background: the selected background (between background and content)
// and the decorations over the content (accessory, editing control, delete button).
#include "kit/table/TableViewCell.h"

#include <QPainterPath>
#include <QWidget>

namespace kit {

class TableCellLayers {
public:
    // The outline of a grouped row: rounded at the top of a section, at its bottom, or both.
    static QPainterPath groupShape(const QRectF& rect, TableViewCell::GroupPosition position);
};

class TableCellSelectionLayer : public QWidget {
public:
    explicit TableCellSelectionLayer(TableViewCell* cell);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TableViewCell* cell_;
};

class TableCellDecorations : public QWidget {
public:
    explicit TableCellDecorations(TableViewCell* cell);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintEditingControl(class QPainter& p, const TableViewCell::TableContext& ctx);

    TableViewCell* cell_;
};

}  // namespace kit
