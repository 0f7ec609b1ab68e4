/*
 * Builds the cells of the vertical alert lists: a fixed one for an empty list, or a titled one to
 * which the caller then adds its right-hand part. The marker and the note each set the cell's
 * accessory view, so a row takes one or the other. A free label bypasses this and is placed on the
 * cell itself at the frame given.
 */
#include "app/alerts/AlertRowCell.h"

#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>

kit::TableViewCell* AlertRowCell::emptyCell() {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Subtitle, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->textLabel()->setText(QStringLiteral("No existen Alertas"));
    cell->textLabel()->setAlignment(Qt::AlignCenter);
    return cell;
}

kit::TableViewCell* AlertRowCell::cell(const QString& title, const QString& subtitle) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Subtitle, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    cell->textLabel()->setText(title);
    // A category with a point of sale's name may need a second line.
    cell->textLabel()->setWordWrap(true);
    cell->detailTextLabel()->setText(subtitle);
    return cell;
}

namespace {

// The right end of a row, from `width` points before the cell's padding: the cell lays its texts out before it.
QWidget* rightEnd(kit::TableViewCell* cell, int width) {
    // As tall as the row, so children can be placed with the row's own vertical coordinates.
    auto* end = new QWidget;
    end->resize(width, AlertRowCell::kRowHeight);
    cell->setAccessoryView(end);
    return end;
}

}  // namespace

void AlertRowCell::addMarker(kit::TableViewCell* cell, const std::optional<QColor>& colour) {
    // With 30 points for a marker 10 wide, 20 stay free to its right. A container ending at x 670
    // thus starts at 640, and the note's 120 points start at 550.
    auto* marker = new QWidget(rightEnd(cell, 30));
    // 5 above and 50 high leave 5 below in the 60-point row.
    marker->setGeometry(0, 5, 10, 50);
    // Half the marker's width, so its ends are fully round.
    kit::LayerStyle::of(marker)->setCornerRadius(5);
    // Without a colour the marker is still created, only with no background set.
    if (colour) kit::LayerStyle::of(marker)->setBackgroundColor(*colour);
    marker->setObjectName(QStringLiteral("marker"));
    // Qt keeps a child added to an already visible parent hidden until it is shown.
    marker->show();
}

void AlertRowCell::addNote(kit::TableViewCell* cell, const QString& text) {
    auto* label = new ZLabel(QRect(0, 5, 100, 50), rightEnd(cell, 120));
    label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->changeFontColor(ZColorSelector::colorForGreyedText());
    label->changeFontSize(18);
    label->setText(text);
    label->show();
}

void AlertRowCell::addLabel(kit::TableViewCell* cell, const QRect& frame, const QString& text, const QColor& colour, int size) {
    auto* label = new ZLabel(frame, cell);
    label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->changeFontColor(colour);
    // A size of 0 or less keeps the label's own font size.
    if (size > 0) label->changeFontSize(size);
    label->setText(text);
    label->show();
}
