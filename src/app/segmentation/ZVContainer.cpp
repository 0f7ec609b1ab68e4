/*
 * Shows a list of texts as a plain table and reports the tapped text, with the level given at
 * construction, to a weakly held delegate. An empty list is drawn as one unselectable row, so the
 * size, row count, row height and cell methods each test for emptiness and have to agree.
 */
#include "app/segmentation/ZVContainer.h"

#include "app/common/CustomCellBackground.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>

ZVContainer::ZVContainer(QStringList datos, int tipo, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Plain, parent), datos_(std::move(datos)), tipo_(tipo) {}

QSize ZVContainer::tamano() const {
    if (datos_.isEmpty()) return {kAncho, 40};
    // Three values give 360 x 135; no upper bound is set here.
    return {kAncho, kAlturaFila * static_cast<int>(datos_.size())};
}

void ZVContainer::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    tableView()->setSeparatorColor(Qt::transparent);
    if (datos_.isEmpty()) tableView()->setScrollEnabled(false);
}

// The placeholder counts as a row, so no values still give 1.
int ZVContainer::numberOfRowsInSection(kit::TableView*, int) { return datos_.isEmpty() ? 1 : static_cast<int>(datos_.size()); }

int ZVContainer::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return datos_.isEmpty() ? 40 : kAlturaFila; }

kit::TableViewCell* ZVContainer::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setBackgroundView(new CustomCellBackground);
    cell->textLabel()->setAttribute(Qt::WA_TranslucentBackground);
    if (datos_.isEmpty()) {
        cell->textLabel()->setText(kSinDatos);
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    } else {
        configureCell(cell, ip);
    }
    return cell;
}

void ZVContainer::configureCell(kit::TableViewCell* cell, const kit::IndexPath& ip) {
    cell->textLabel()->setText(datos_.value(ip.row));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
}

void ZVContainer::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    // Without values a tap on the placeholder stops here, since row 0 >= size 0, and kSinDatos is
    // not reported as a choice.
    if (ip.row < 0 || ip.row >= datos_.size()) return;
    // The delegate closes the popover that holds the list.
    if (auto* d = delegate_.get()) d->selectedObject(datos_[ip.row], tipo_);
}
