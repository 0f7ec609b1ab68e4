/*
 * Draws the agreements as a plain table of boxed texts, nine columns to a row. The constructor
 * sets the callback and then starts the first read; an answer that is shown reloads the table,
 * whose row count and cells both come straight from datos(), so no second copy of the rows needs
 * keeping in step.
 */
#include "app/commterms/ZCTMAAEE.h"

#include "app/common/CustomCellBackground.h"
#include "app/commterms/CTChrome.h"
#include "kit/drawing/Color.h"

ZCTMAAEE::ZCTMAAEE(const QString& pdvKey, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Plain, parent),
      pdvKey_(pdvKey),
      acuerdos_(this, "de los acuerdos especiales", ReadFailure::toldByScreen()) {
    // The table keeps its scroll place through a reload; an agreement that is gone leaves it.
    acuerdos_.onShown([this](const CTAcuerdosModel&) {
        // An answer can arrive before the view exists. Nothing is reloaded then: the table asks
        // for datos() when it is first filled.
        if (isViewLoaded()) tableView()->reloadData();
    });
    acuerdos_.followSynchronizations({"MIRVO"});
    getAcciones();
}

// The key is copied into the read, which therefore touches no member of this controller.
void ZCTMAAEE::getAcciones() {
    acuerdos_.load([key = pdvKey_] { return CTAcuerdosModel::leer(key); });
}

void ZCTMAAEE::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    tableView()->setBackgroundColor(kit::Color::clear());
    tableView()->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    tableView()->setRowHeight(24);
}

int ZCTMAAEE::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(datos().size()); }

kit::TableViewCell* ZCTMAAEE::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // Every row gets a new cell; without a reuse identifier the table deletes the ones it drops.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QString());
    cell->setBackgroundView(new CustomCellBackground());
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(datos().size())) return cell;
    const QStringList& texts = datos()[static_cast<std::size_t>(indexPath.row)].columnas;
    static const int kBoxes[][2] = {{0, 113},   {113, 113}, {226, 113}, {339, 110}, {449, 110},
                                    {559, 110}, {669, 113}, {782, 113}, {895, 110}};
    // Stops at the shorter of the texts and the nine boxes, so a short row leaves its last columns
    // empty.
    for (int c = 0; c < texts.size() && c < 9; ++c) CTChrome::celda(cell, kBoxes[c][0], kBoxes[c][1], 24, texts[c], false);
    return cell;
}
