/*
 * Paints the two layers that lie around a table cell's content: the selected background below it
 * and the accessory, editing control and delete button above it. Both widgets are children of the
 * cell and keep nothing but a pointer to it, so each paint reads the cell's table context,
 * selection and accessory afresh. A change in the cell therefore shows once the layer is
 * repainted, with no state to copy over. The outline of a grouped row comes from one shared
 * function.
 */
#include "kit/table/TableCellLayers.h"

#include "kit/controller/Theme.h"

#include <QLinearGradient>
#include <QPainter>

namespace kit {

namespace {
constexpr qreal kCellGroupRadius = 8;
}  // namespace

// Walks the outline clockwise from the left edge; a rounded corner is a quadratic curve whose
// control point is the corner itself. For Top in a rectangle 100 wide and 44 high at the origin,
// the path starts at (0,8), curves to (8,0), runs to (92,0), curves to (100,8), then takes the two
// lower corners square.
QPainterPath TableCellLayers::groupShape(const QRectF& r, TableViewCell::GroupPosition pos) {
    using P = TableViewCell::GroupPosition;
    const bool roundTop = pos == P::Top || pos == P::Single;
    const bool roundBottom = pos == P::Bottom || pos == P::Single;
    const qreal k = kCellGroupRadius;
    QPainterPath path;
    path.moveTo(r.left(), r.top() + (roundTop ? k : 0));
    if (roundTop) path.quadTo(r.left(), r.top(), r.left() + k, r.top());
    path.lineTo(r.right() - (roundTop ? k : 0), r.top());
    if (roundTop) path.quadTo(r.right(), r.top(), r.right(), r.top() + k);
    path.lineTo(r.right(), r.bottom() - (roundBottom ? k : 0));
    if (roundBottom) path.quadTo(r.right(), r.bottom(), r.right() - k, r.bottom());
    path.lineTo(r.left() + (roundBottom ? k : 0), r.bottom());
    if (roundBottom) path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - k);
    path.closeSubpath();
    return path;
}

// Paints the default selected background (or holds the custom one) between background and content.
TableCellSelectionLayer::TableCellSelectionLayer(TableViewCell* cell) : QWidget(cell), cell_(cell) {
    // The layer would otherwise take presses meant for the cell and for the views inside it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TableCellSelectionLayer::paintEvent(QPaintEvent*) {
    // The cell's own selected background view takes the place of everything painted below.
    if (cell_->selectedBackgroundView()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& ctx = cell_->tableContext();
    QPainterPath path;
    // A grouped row is drawn half a pixel in from each edge, which leaves room for the smoothed
    // edge of its curves; a plain row fills the widget to its borders.
    if (ctx.grouped)
        path = TableCellLayers::groupShape(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), ctx.position);
    else
        path.addRect(QRectF(rect()));
    // Tested before the selection style: while several rows are being marked, a marked row gets
    // this pale tint whatever its style, because the check mark carries the meaning.
    if (ctx.editing && ctx.editingControl == TableViewCellEditingStyle::InsertAndDelete) {
        p.fillPath(path, QColor(226, 236, 250));
        return;
    }
    // Gray is the one style told apart here; the others, None included, reach the blue gradient,
    // so this method does not decide whether a row shows its selection at all.
    if (cell_->selectionStyle() == TableViewCellSelectionStyle::Gray) {
        p.fillPath(path, Theme::selectionGray());
        return;
    }
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, Theme::selectionBlueTop());
    g.setColorAt(1, Theme::selectionBlueBottom());
    p.fillPath(path, g);
}

// Accessories, editing controls and the delete button, drawn over the content.
TableCellDecorations::TableCellDecorations(TableViewCell* cell) : QWidget(cell), cell_(cell) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TableCellDecorations::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& ctx = cell_->tableContext();
    // Lit means that a selection lies behind the accessory, which is then drawn white. The pale
    // tint of multiple marking is excepted, since white would hardly show on it.
    const bool lit =
        cell_->selectionLayer_->isVisible() && !(ctx.editing && ctx.editingControl == TableViewCellEditingStyle::InsertAndDelete);
    // Comes before the early returns below, because the control stays on screen while the delete
    // button is shown.
    paintEditingControl(p, ctx);
    // The delete button stands in for the accessory, so nothing else is drawn after it.
    if (ctx.deleteConfirmation) {
        const QRect r = cell_->deleteConfirmationRect();
        QPainterPath path;
        path.addRoundedRect(QRectF(r), 5, 5);
        p.fillPath(path, Theme::destructive());
        p.setPen(Qt::white);
        p.setFont(Theme::font(14, true));
        p.drawText(r, Qt::AlignCenter, ctx.deleteTitle);
        return;
    }
    // A row being edited shows no built-in accessory, and a custom accessory view replaces the
    // drawn one.
    if (ctx.editing || cell_->accessoryView()) return;
    const QRect r = cell_->accessoryRect();
    if (r.isEmpty()) return;
    const QPointF c = QRectF(r).center();
    switch (cell_->accessoryType()) {
        case TableViewCellAccessoryType::DisclosureIndicator: {
            p.setPen(QPen(lit ? Qt::white : QColor(128, 128, 128), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF{c + QPointF(-3, -6), c + QPointF(3, 0), c + QPointF(-3, 6)});
            break;
        }
        case TableViewCellAccessoryType::DetailDisclosureButton: {
            const QRectF circle(c.x() - 14, c.y() - 14, 28, 28);
            p.setPen(QPen(Qt::white, 2));
            QLinearGradient g(circle.topLeft(), circle.bottomLeft());
            g.setColorAt(0, QColor(64, 150, 245));
            g.setColorAt(1, QColor(16, 92, 214));
            p.setBrush(g);
            // The pen is 2 wide and centred on its line, so pulling the ellipse in by 1 keeps the
            // white ring inside the 28-pixel circle.
            p.drawEllipse(circle.adjusted(1, 1, -1, -1));
            p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF{c + QPointF(-2, -5), c + QPointF(3, 0), c + QPointF(-2, 5)});
            break;
        }
        case TableViewCellAccessoryType::Checkmark: {
            p.setPen(QPen(lit ? Qt::white : QColor(50, 79, 133), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF{c + QPointF(-7, 0), c + QPointF(-2, 6), c + QPointF(7, -7)});
            break;
        }
        case TableViewCellAccessoryType::None:
            break;
    }
}

void TableCellDecorations::paintEditingControl(QPainter& p, const TableViewCell::TableContext& ctx) {
    const QRect r = cell_->editingControlRect();
    if (r.isEmpty()) return;
    const QPointF c = QRectF(r).center();
    const QRectF circle(c.x() - 11, c.y() - 11, 22, 22);
    switch (ctx.editingControl) {
        case TableViewCellEditingStyle::Delete:
            p.setPen(QPen(Qt::white, 2));
            p.setBrush(Theme::destructive());
            p.drawEllipse(circle);
            p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
            // The bar of the minus sign turns upright while the delete button is open, showing
            // that a confirmation is pending.
            if (ctx.deleteConfirmation)
                p.drawLine(c + QPointF(0, -5), c + QPointF(0, 5));
            else
                p.drawLine(c + QPointF(-5, 0), c + QPointF(5, 0));
            break;
        case TableViewCellEditingStyle::Insert:
            p.setPen(QPen(Qt::white, 2));
            p.setBrush(QColor(52, 170, 70));
            p.drawEllipse(circle);
            p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(c + QPointF(-5, 0), c + QPointF(5, 0));
            p.drawLine(c + QPointF(0, -5), c + QPointF(0, 5));
            break;
        case TableViewCellEditingStyle::InsertAndDelete:
            // The check follows the cell's selected state, so marking a row in this mode is the
            // same as selecting it.
            if (cell_->isSelected()) {
                p.setPen(Qt::NoPen);
                p.setBrush(Theme::tint());
                p.drawEllipse(circle);
                p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.drawPolyline(QPolygonF{c + QPointF(-5, 0), c + QPointF(-1, 4), c + QPointF(5, -4)});
            } else {
                p.setPen(QPen(QColor(190, 190, 195), 1.5));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(circle);
            }
            break;
        case TableViewCellEditingStyle::None:
            break;
    }
}

}  // namespace kit
