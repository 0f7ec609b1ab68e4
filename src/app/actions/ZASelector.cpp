/*
 * Draws the stored texts as right-aligned rows and turns a tap into two numbers for the delegate:
 * the position tapped and the form row stored beforehand. No choice is remembered here, as the
 * highlight is cleared at once.
 */
#include "app/actions/ZASelector.h"

#include "app/common/ZColorSelector.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/TextColor.h"

ZASelector::ZASelector(kit::TableViewStyle style, QObject* parent) : kit::TableViewController(style, parent) {
    tableView()->setSeparatorColor(kit::Color::clear());
    tableView()->setBackgroundColor(kit::Color::clear());
}

int ZASelector::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(elementos_.size()); }

int ZASelector::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return kAlturaFila; }

kit::TableViewCell* ZASelector::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default);
    // QStringList::value gives an empty string for a row outside the list, so such a row is drawn
    // blank.
    cell->textLabel()->setText(elementos_.value(indexPath.row));
    cell->textLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The list unfolds on the form's black band.
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForTextOnDark());
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(15));
    cell->setBackgroundColor(kit::Color::clear());
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    return cell;
}

void ZASelector::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    table->deselectRowAtIndexPath(indexPath, true);
    // With fila_ at 2, a tap on the first text reports (0, 2). Both are ints, so the compiler
    // would not notice them swapped.
    if (auto* d = delegado_.get()) d->elementoSeleccionado(indexPath.row, fila_);
}
