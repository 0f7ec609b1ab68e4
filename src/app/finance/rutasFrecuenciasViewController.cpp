/*
 * Shows two stacked tables, one with a row per visit frequency and one with a row per route of the
 * point of sale. The function returned by lectura() runs the queries and packs the results into a
 * second function, which writes the fields and then reloads both tables. The table callbacks read
 * just those fields, so tables drawn before a load show empty frequency texts and no routes.
 */
#include "app/finance/rutasFrecuenciasViewController.h"
#include "app/common/RowOrder.h"

#include "app/common/OptionalText.h"
#include "app/common/ZColorSelector.h"
#include "app/finance/FinanceChrome.h"
#include "app/finance/FinanceData.h"
#include "kit/controller/NavigationItem.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include "SUP_MIRVOOTHER_DATA_JOQ.h"
#include "SUP_MIRVOROUTES_JOQ.h"

#include <QLabel>

rutasFrecuenciasViewController::rutasFrecuenciasViewController(const QString& pdvKey, QObject* parent)
    : FinancePdvScreen(pdvKey, kTitulo, kTitulo, parent) {}

// Both tables are children of root, so they go away with it and the QPointer members turn null.
// Each table starts 2 pixels under its band: the first band ends at 20 + 50 = 70 and its table
// begins at 72.
void rutasFrecuenciasViewController::loadView() {
    auto* root = new QWidget();
    root->resize(704, 704);
    FinanceChrome::band(root, QRect(20, 20, 664, 50), QStringLiteral("Frecuencias de Visita"));
    frecuencias_ = new kit::TableView(QRect(20, 72, 664, 90), kit::TableViewStyle::Plain, root);
    FinanceChrome::band(root, QRect(20, 190, 664, 50), QStringLiteral("Rutas"));
    rutas_ = new kit::TableView(QRect(20, 242, 664, 440), kit::TableViewStyle::Plain, root);
    for (kit::TableView* t : {frecuencias_.data(), rutas_.data()}) {
        t->setDataSource(this);
        t->setDelegate(this);
        t->setRowHeight(44);
    }
    setView(root);
}

// Builds the view first when needed, since frecuencias_ is null until loadView() has run.
kit::TableView* rutasFrecuenciasViewController::ibTableFrecuencias() {
    loadViewIfNeeded();
    return frecuencias_;
}

kit::TableView* rutasFrecuenciasViewController::ibTableRutas() {
    loadViewIfNeeded();
    return rutas_;
}

void rutasFrecuenciasViewController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    kit::LayerStyle::of(view())->setBackgroundColor(kit::Color::clear());
    // Two rows of 44 take 88 of the table's 90 pixels, so there is nothing to scroll to.
    frecuencias_->setScrollEnabled(false);
    // The master menu beside it leads away; opened from the general information's options nothing else would.
    navigationItem()->setHidesBackButton(master_ != nullptr);
}

FinancePdvScreen::Lectura rutasFrecuenciasViewController::lectura() {
    // The outer function touches no member: it keeps its results in locals, which the inner one
    // copies. All writes to fields and tables wait for that inner function.
    return [this](const std::string& key) -> std::function<void()> {
        QStringList routes;
        for (const auto& r : SUP_MIRVOROUTES_JOQ::findByID_PDV(key)) routes << QString::fromStdString(r->ROUTE_NAME());
        // Stays empty when the key has no record; the two frequency texts then keep their previous
        // values, while the route list is replaced even by an empty one.
        std::optional<std::pair<QString, QString>> frequencies;
        if (auto other = SUP_MIRVOOTHER_DATA_JOQ::findByPrimaryKey(key))
            frequencies = std::make_pair(textOf(other->SALE_PRE()), textOf(other->SALE_TELE()));
        return [this, routes, frequencies] {
            lstRutas_ = routes;
            if (frequencies) {
                preVentaValue_ = frequencies->first;
                teleVentaValue_ = frequencies->second;
            }
            frecuencias_->reloadData();
            rutas_->reloadData();
        };
    };
}

int rutasFrecuenciasViewController::numberOfRowsInSection(kit::TableView* table, int) {
    if (table == frecuencias_) return rows::count(kFrecuencias);
    if (table == rutas_) return static_cast<int>(lstRutas_.size());
    return 0;
}

kit::TableViewCell* rutasFrecuenciasViewController::cellForRowAtIndexPath(kit::TableView* table,
                                                                          const kit::IndexPath& indexPath) {
    static const QString kId = QStringLiteral("Cell");
    const bool frequencies = table == frecuencias_;
    kit::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kId);
    // The style is fixed when a cell is built, so it is chosen by table: a frequency needs a
    // second label for its value, a route has one text.
    if (!cell)
        cell = new kit::TableViewCell(frequencies ? kit::TableViewCellStyle::Value1 : kit::TableViewCellStyle::Default, kId);
    FinanceChrome::styleTexts(cell, ZColorSelector::fontForTextWithSize(18));
    if (frequencies) {
        const bool pre = rows::at(kFrecuencias, indexPath.row) == Frecuencia::PreVenta;
        cell->textLabel()->setText(pre ? kPreVenta : kTeleVenta);
        cell->detailTextLabel()->setText(pre ? preVentaValue_ : teleVentaValue_);
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    } else if (indexPath.row < lstRutas_.size()) {
        // The bounds test above keeps at() inside the list, which it requires.
        cell->textLabel()->setAlignment(Qt::AlignCenter);
        cell->textLabel()->setText(lstRutas_.at(indexPath.row));
    }
    return cell;
}
