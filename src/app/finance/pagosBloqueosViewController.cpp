/*
 * Shows the payment terms and blocks stored for a point of sale in two fixed tables under a
 * navigation bar of its own. `lectura` supplies the work in two stages: the outer function reads
 * the database by key, and the function it returns puts the values into the members and reloads
 * the tables. The cells draw from those members and never query, so before the first reading they
 * show whatever the members start with. The bar carries the key until the name has been read.
 */
#include "app/finance/pagosBloqueosViewController.h"
#include "app/common/RowOrder.h"

#include "app/common/OptionalText.h"
#include "app/common/ZColorSelector.h"
#include "app/finance/FinanceChrome.h"
#include "app/finance/FinanceData.h"
#include "app/finance/FinanceRules.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controls/Label.h"
#include "kit/drawing/Images.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include "SUP_MIRVOOTHER_DATA_JOQ.h"
#include "SUP_MIRVOPDV_HEAD.h"

#include <QLabel>

namespace {
namespace FILE_LOCAL {

QFont font() { return QFont(QStringLiteral("TERVALONCore"), 14); }

}  // namespace FILE_LOCAL
}  // namespace

pagosBloqueosViewController::pagosBloqueosViewController(const QString& pdvKey, QObject* parent)
    : FinancePdvScreen(pdvKey, kTitulo, kTitulo, parent) {}

void pagosBloqueosViewController::loadView() {
    auto* root = new QWidget();
    root->resize(700, 700);
    FinanceChrome::band(root, QRect(20, 60, 660, 50), QStringLiteral("Pagos"));
    // Neither table scrolls, so the rows have to fit: a form-of-payment row of 200 and a row of 44
    // make 244 within 250, and the single block row of 44 fits in 50.
    pago_ = new kit::TableView(QRect(20, 112, 660, 250), kit::TableViewStyle::Plain, root);
    FinanceChrome::band(root, QRect(20, 390, 660, 50), QStringLiteral("Bloqueos"));
    bloq_ = new kit::TableView(QRect(20, 442, 660, 50), kit::TableViewStyle::Plain, root);
    for (kit::TableView* t : {pago_.data(), bloq_.data()}) {
        t->setDataSource(this);
        t->setDelegate(this);
        t->setScrollEnabled(false);
    }
    setView(root);
}

kit::TableView* pagosBloqueosViewController::ibTablePago() {
    loadViewIfNeeded();
    return pago_;
}

kit::TableView* pagosBloqueosViewController::ibTableBloq() {
    loadViewIfNeeded();
    return bloq_;
}

void pagosBloqueosViewController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    bar_ = new kit::NavigationBar(view());
    // The bar takes the top 45 of the view; the first band starts at 60, below it.
    bar_->setGeometry(0, 0, 700, 45);
    bar_->setTintColor(ZColorSelector::colorForTitles());
    kit::LayerStyle::of(bar_)->setBorder(1, Qt::black);
    // No name has been read yet, so the title starts with the key.
    auto* item = new kit::NavigationItem(tituloBarra(pdvKey(), std::nullopt), this);
    item_ = item;
    item->setHidesBackButton(true);
    item->setLeftBarButtonItem(new kit::BarButtonItem(
        QStringLiteral("Atrás"), kit::BarButtonItem::Style::Bordered, [this] { backAction(); }, item));
    bar_->pushNavigationItem(item, true);
    bar_->show();
    bar_->raise();
    navigationItem()->setHidesBackButton(true);
    kit::LayerStyle::of(view())->setBackground(QBrush(kit::Images::named(QStringLiteral("JOQBackDetail.png"))));
}

// The key stands in only when there is no name at all. An empty name counts as a name and leaves
// its place in the title blank.
QString pagosBloqueosViewController::tituloBarra(const QString& pdvKey, const std::optional<std::string>& nombre) {
    return kTituloBarra.arg(nombre ? QString::fromStdString(*nombre) : pdvKey);
}

FinancePdvScreen::Lectura pagosBloqueosViewController::lectura() {
    return [this](const std::string& key) -> std::function<void()> {
        // The bar names the point of sale by its head only.
        std::optional<std::string> nombre;
        // A head whose name is null gives an empty string, not nullopt, so the key is replaced in
        // the title even then. Only a missing head keeps the key.
        if (auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(key)) nombre = head->NAME().value_or(std::string());
        // Stays empty when there is no record for the key, which lets the second stage tell "no
        // record" from "record with blank texts".
        std::optional<std::array<QString, 3>> values;
        if (auto other = SUP_MIRVOOTHER_DATA_JOQ::findByPrimaryKey(key))
            values = std::array<QString, 3>{FinanceRules::formasDePago(other->PAYMENT_FORM(), FinanceData::textosFormaPago()),
                                            textOf(other->PAYMENT_STATUS()), textOf(other->BLOCKS())};
        // The results are captured by value, as the locals of the reading are gone when this runs.
        return [this, values, nombre] {
            if (item_) item_->setTitle(tituloBarra(pdvKey(), nombre));
            // Without a record the members keep their earlier texts; the tables are reloaded in
            // either case.
            if (values) {
                formaPago_ = (*values)[0];
                condPago_ = (*values)[1];
                bloqueos_ = (*values)[2];
            }
            bloq_->reloadData();
            pago_->reloadData();
        };
    };
}

int pagosBloqueosViewController::numberOfRowsInSection(kit::TableView* table, int) {
    if (table == pago_) return rows::count(kFilasPago);
    if (table == bloq_) return 1;
    return 0;
}

int pagosBloqueosViewController::heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    // The form of payment takes up to ten lines.
    return table == pago_ && rows::at(kFilasPago, indexPath.row) == FilaPago::Forma ? 200 : 44;
}

// The value label is added when a payments cell is created, so a reused cell already has it and
// must not get a second. Everything that depends on the row is set again on each call, because a
// reused cell may have served the other kind of row.
kit::TableViewCell* pagosBloqueosViewController::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    static const QString kId = QStringLiteral("Cell");
    kit::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kId);
    if (!cell) {
        cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, kId);
        if (table == pago_) {
            auto* value = new kit::Label(cell->contentView());
            value->setObjectName(QStringLiteral("valor"));
        }
    }
    FinanceChrome::styleTexts(cell, FILE_LOCAL::font());
    if (table == bloq_) {
        cell->textLabel()->setText(kBloqueo);
        // The block row uses the cell's standard detail label; the payments rows need their own
        // label for several lines.
        cell->detailTextLabel()->setText(bloqueos_);
        return cell;
    }
    const int half = table->width() / 2;
    auto* value = cell->contentView()->findChild<kit::Label*>(QStringLiteral("valor"));
    // Asks the same method that sizes the row, so the label always fills its height: 200 for the
    // form of payment, 44 otherwise.
    const int height = heightForRowAtIndexPath(table, indexPath);
    if (value) {
        // With the table 660 wide, half is 330: the label starts at 280 and is 280 wide, ending at
        // 560.
        value->setGeometry(half - 50, 0, half - 50, height);
        value->setFont(FILE_LOCAL::font());
        value->setTextColor(Qt::black);
    }
    if (rows::at(kFilasPago, indexPath.row) == FilaPago::Forma) {
        cell->textLabel()->setText(kFormaPago);
        if (value) {
            // Lines and alignment are set in both branches; otherwise a reused cell would keep the
            // layout of its previous row.
            value->setNumberOfLines(10);
            value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setText(formaPago_.trimmed());
        }
    } else {
        cell->textLabel()->setText(kCondicionPago);
        if (value) {
            value->setNumberOfLines(1);
            value->setTextAlignment(Qt::AlignCenter);
            value->setText(condPago_);
        }
    }
    return cell;
}

// The sheet case is tested first. In a column where this is the sole screen there is nothing below
// to return to, so the call does nothing.
void pagosBloqueosViewController::backAction() {
    // Presented as a sheet it closes; pushed in the detail column it goes back to the screen below it.
    if (presentingViewController())
        dismissViewController(true);
    else if (kit::NavigationController* column = navigationController(); column && column->viewControllers().size() > 1)
        column->popViewController(true);
}
