/*
 * Shows a fixed list of texts and reports a tap as the entry's place plus the list's kind, so one
 * delegate can serve all the lists. An empty list still draws one row with a notice, which is why
 * the row handlers test datos_ before they use an index.
 */
#include "app/commterms/ZCTContainer.h"

#include "app/common/CustomCellBackground.h"
#include "kit/drawing/Color.h"

#include <QLabel>

ZCTContainer::ZCTContainer(Entradas datos, CTLista tipo, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Plain, parent), datos_(std::move(datos)), tipo_(tipo) {}

void ZCTContainer::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    tableView()->setSeparatorColor(kit::Color::clear());
    // The notice is the only row, so there is nothing to scroll to.
    if (datos_.empty()) tableView()->setScrollEnabled(false);
}

// The extra row for an empty list exists in the table only, never in datos_.
int ZCTContainer::numberOfRowsInSection(kit::TableView*, int) { return datos_.empty() ? 1 : static_cast<int>(datos_.size()); }

kit::TableViewCell* ZCTContainer::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // Every row gets a new cell; without a reuse identifier the table deletes the ones it drops.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QString());
    cell->setBackgroundView(new CustomCellBackground());
    if (datos_.empty()) {
        cell->textLabel()->setText(kSinDatos);
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        return cell;
    }
    // A row outside the entries leaves the cell without text instead of reading past the end.
    if (indexPath.row >= 0 && indexPath.row < static_cast<int>(datos_.size()))
        cell->textLabel()->setText(datos_[static_cast<std::size_t>(indexPath.row)]);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    return cell;
}

void ZCTContainer::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // The notice sits at row 0 but stands for no entry, so tapping it must not reach the delegate.
    if (datos_.empty() || indexPath.row < 0 || indexPath.row >= static_cast<int>(datos_.size())) return;
    // The delegate is held weakly: if it is gone, the tap does nothing.
    if (auto* d = delegate_.get()) d->selectedObject(indexPath.row, tipo_);
}
