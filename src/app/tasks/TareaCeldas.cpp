/*
 * Supplies the title and value row, taking a cell from the table's reuse queue before building a
 * new one.
 */
#include "app/tasks/TareaCeldas.h"

#include "app/common/ZColorSelector.h"
#include "kit/drawing/TextColor.h"

#include <QLabel>

kit::TableViewCell* TareaCeldas::tituloYValor(kit::TableView* table, const QString& id) {
    // A reused cell comes back as it was left, with its old texts and styling: the caller must set
    // both texts each time and should not restyle cells under this `id`.
    if (kit::TableViewCell* reused = table->dequeueReusableCellWithIdentifier(id)) return reused;
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, id);
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForTitles());
    cell->textLabel()->setAutoFillBackground(false);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->detailTextLabel(), Qt::black);
    cell->detailTextLabel()->setAutoFillBackground(false);
    cell->detailTextLabel()->setFont(ZColorSelector::fontForTextWithSize(14));
    cell->detailTextLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    return cell;
}
