/*
 * Turns the dashboard's order data into a list of buttons and reports the chosen one back to it.
 * `actualizar` refreshes `listadoLinks_`, from which the popover's height, the row count, the
 * button titles and the chosen category are all taken. Rows are plain indexes into that list, so a
 * change to it must be followed by a reload. The dashboard is held weakly, and without it the list
 * is empty.
 */
#include "app/finance/ZIBLinks.h"

#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "kit/controller/ViewTag.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>

ZIBLinks::ZIBLinks() : kit::TableViewController(kit::TableViewStyle::Plain) {}

std::vector<FinanceRules::Motivo> ZIBLinks::calcularListadoLinks() {
    LinksNavegacionDelegado* d = delegado();
    if (!d) return {};
    const FinanceRules::DatosOrden& orden = d->datosOrden();
    return FinanceRules::motivosOfrecidos(orden.motivos, orden.frentes, orden.frente, d->tieneBaseInstalada());
}

// The list comes first because the height is computed from it. Before the view is loaded, list and
// size are still updated and only the redraw is left out.
void ZIBLinks::actualizar() {
    listadoLinks_ = calcularListadoLinks();
    setPreferredContentSize(QSize(320, calcularAltura()));
    if (isViewLoaded()) tableView()->reloadData();
}

void ZIBLinks::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    kit::TableView* table = tableView();
    kit::LayerStyle::of(view())->setBackgroundColor(kit::Color::clear());
    table->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    table->setScrollEnabled(false);
    actualizar();
}

int ZIBLinks::numberOfRowsInSection(kit::TableView*, int) {
    // An empty list still has one row, which carries the "no reasons" text.
    return listadoLinks_.empty() ? 1 : static_cast<int>(listadoLinks_.size());
}

kit::TableViewCell* ZIBLinks::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // Cells are not reused: each row carries its own button.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("celdaLinks"));
    cell->textLabel()->setAlignment(Qt::AlignCenter);
    cell->textLabel()->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(ZColorSelector::colorForTitles().name(QColor::HexArgb)));
    if (listadoLinks_.empty()) {
        cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(15));
        cell->textLabel()->setText(kSinMotivos);
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        kit::LayerStyle::of(cell)->setBorder(1, QColor(211, 211, 211));
        kit::LayerStyle::of(cell)->setCornerRadius(1);
        return cell;
    }
    const int row = indexPath.row;
    ZUIButton* button = ZColorSelector::createFlatButton(cell);
    // Fits the fixed sizes: 5 above plus 55 of button fills the row height of 60, and 5 + 310 + 5
    // gives the popover's width of 320.
    button->setGeometry(5, 5, 310, 55);
    button->setTitle(QString::fromStdString(listadoLinks_[static_cast<std::size_t>(row)].description));
    button->setTitleFont(ZColorSelector::fontForTextWithSize(25));
    // The tag lets `botonDeFila` find the button; the press itself uses the row captured by value.
    button->setTag(row);
    button->addTarget([this, row](kit::Control*) { mostrarWeb(row); }, kit::ControlEvent::TouchUpInside, this);
    return cell;
}

kit::Button* ZIBLinks::botonDeFila(int row) {
    // A visible button is preferred, since another with the same tag may exist in a cell that is
    // not showing. The second pass accepts a hidden one, as when the list is not on screen. No
    // match gives null.
    for (auto* b : view()->findChildren<ZUIButton*>())
        if (b->tag() == row && b->isVisible()) return b;
    for (auto* b : view()->findChildren<ZUIButton*>())
        if (b->tag() == row) return b;
    return nullptr;
}

void ZIBLinks::mostrarWeb(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= listadoLinks_.size()) return;
    // Category and dashboard are taken into locals before the list is dismissed, so nothing after
    // that reads this object. The weak reference is asked again afterwards, in case the dashboard
    // went away meanwhile.
    const QString categoria = QString::fromStdString(listadoLinks_[static_cast<std::size_t>(row)].category);
    kit::Weak<LinksNavegacionDelegado> d(delegado());
    dismissViewController(true);
    if (auto* target = d.get()) target->mostrarFormularioConMotivo(categoria);
}
