/*
 * Starts reading the statuses while the controller is being built and serves the table's rows
 * straight from the model that the read fills. A finished read first sets the popover's content
 * size and then redraws the table. A tap goes the other way: the row number is turned back into a
 * status object, which is handed to the delegate.
 */
#include "app/actions/ZAFiltroEstado.h"

#include "app/common/ZColorSelector.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/TextColor.h"

ZAFiltroEstado::ZAFiltroEstado(kit::TableViewStyle style, QObject* parent) : kit::TableViewController(style, parent) {
    // One row's height holds until the first read is shown.
    setPreferredContentSize(QSize(450, kAlturaFila));
    estados_.onShown([this](const mobile::ObjectList<SUP_CMKTLEAD_STATUS_CUST>& estados) {
        // Four statuses make a height of 4 x 45 = 180.
        setPreferredContentSize(QSize(450, kAlturaFila * static_cast<int>(estados.size())));
        // The read starts in the constructor, so it can finish before there is a view to redraw.
        if (isViewLoaded()) tableView()->reloadData();
    });
    estados_.followSynchronizations({"CMKT"});
    estados_.load([] { return SUP_CMKTLEAD_STATUS_CUST::findAll(); });
}

void ZAFiltroEstado::viewDidLoad() {
    tableView()->setBackgroundColor(kit::Color::clear());
    tableView()->setSeparatorColor(kit::Color::clear());
    tableView()->setScrollEnabled(true);
}

int ZAFiltroEstado::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(listaEstados().size()); }

int ZAFiltroEstado::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return kAlturaFila; }

kit::TableViewCell* ZAFiltroEstado::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("CeldaFiltro"));
    cell->textLabel()->setAlignment(Qt::AlignCenter);
    cell->setBackgroundColor(kit::Color::clear());
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    // The list lies on the popover's dark frame.
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForTextOnDark());
    // A null entry keeps its row, left blank, so that row numbers still match positions in the
    // list.
    const auto& estado = listaEstados().at(static_cast<std::size_t>(indexPath.row));
    if (estado) cell->textLabel()->setText(QString::fromStdString(estado->LEAD_STS_DESC()));
    return cell;
}

void ZAFiltroEstado::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    table->deselectRowAtIndexPath(indexPath, true);
    const auto fila = static_cast<std::size_t>(indexPath.row);
    // The list may have become shorter through a refresh since the tapped row was drawn, so the
    // row is checked against its present size.
    if (fila >= listaEstados().size()) return;
    if (auto* d = delegate_.get()) d->filtroSeleccionado(listaEstados().at(fila));
}
