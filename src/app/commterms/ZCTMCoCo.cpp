/*
 * Draws the active conditions as a table of four text columns and a scrolling comment, and tells
 * listeners when a read has been shown. Row count and cells are taken from the lines held by
 * lineas_, which getCondiciones() fills through CTListModel. The constructor sets the callback
 * before it starts the first read, so that answer already reaches the table and the signal.
 */
#include "app/commterms/ZCTMCoCo.h"

#include "app/common/CustomCellBackground.h"
#include "app/common/ZColorSelector.h"
#include "app/commterms/CTChrome.h"
#include "app/commterms/CTLookup.h"
#include "app/commterms/CommTermsRules.h"
#include "kit/controls/TextView.h"
#include "kit/drawing/Color.h"

ZCTMCoCo::ZCTMCoCo(const QString& pdvKey, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Plain, parent),
      pdvKey_(pdvKey),
      lineas_(this, "del resumen de condiciones", ReadFailure::toldByScreen()) {
    // The signal goes out even while the view is not loaded, since listeners may need the data and
    // not the table. It comes after the reload, so they find the table already told of the new
    // lines.
    lineas_.onShown([this](const CTListModel&) {
        if (isViewLoaded()) tableView()->reloadData();
        emit leidas();
    });
    lineas_.followSynchronizations({"MIRVO"});
    getCondiciones();
}

// Key and day are copied into the read. The day is taken when this is called, not when the read
// runs.
void ZCTMCoCo::getCondiciones() {
    lineas_.load([key = pdvKey_, hoy = CTLookup::hoy()] { return CTListModel::leer(key, CommTermsRules::Lista::Activas, hoy); });
}

void ZCTMCoCo::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    tableView()->setBackgroundColor(kit::Color::clear());
    tableView()->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    tableView()->setRowHeight(24);
}

int ZCTMCoCo::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(datos().size()); }

kit::TableViewCell* ZCTMCoCo::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // Every row gets a new cell; without a reuse identifier the table deletes the ones it drops.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QString());
    cell->setBackgroundView(new CustomCellBackground());
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // A row outside the current lines gets a bare cell, with its background but no texts.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(datos().size())) return cell;
    const CTFila& c = datos()[static_cast<std::size_t>(indexPath.row)];
    // Without a unit the number stands alone.
    CTChrome::celda(cell, 0, 300, 24, c.material, true);
    CTChrome::celda(cell, 300, 110, 24, c.descuento(), true);
    CTChrome::celda(cell, 410, 110, 24, c.tipo, true);
    CTChrome::celda(cell, 520, 140, 24, c.politica(), true);
    CTChrome::celda(cell, 660, 140, 24, CommTermsRules::estadoResumen(c.status), true);
    // A text view and not a box like the others, because a comment can be longer than a row 24
    // high and has to scroll in place.
    auto* comment = new kit::TextView(cell->contentView());
    comment->setGeometry(805, 0, 195, 24);
    comment->setBackgroundColor(kit::Color::clear());
    comment->setTextColor(ZColorSelector::colorForText());
    comment->setFont(ZColorSelector::fontForTextWithSize(11));
    comment->setTextAlignment(Qt::AlignLeft);
    comment->setEditable(false);
    comment->setScrollEnabled(true);
    // A line without a comment shows an empty text. The stored bytes are taken as UTF-8.
    comment->setText(QString::fromStdString(c.linea.comments.value_or(std::string())));
    CTChrome::recuadro(QRect(800, 0, 205, 25), cell);
    return cell;
}
