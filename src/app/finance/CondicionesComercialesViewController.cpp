/*
 * Shows a point of sale's commercial conditions as a read-only grid. loadView builds the band, the
 * heading strip and the table; lectura supplies the read, which turns database rows into finished
 * texts and returns a second step that puts them into rows_ and reloads the table. The cells only
 * copy texts out of rows_, and the same kColumns drives both strip and cells, so headings and
 * values stay in line. A bar button presents the rappel agreements of the same key in a sheet.
 */
#include "app/finance/CondicionesComercialesViewController.h"

#include "app/common/CustomCellBackground.h"
#include "app/common/ZColorSelector.h"
#include "app/finance/FinanceChrome.h"
#include "app/finance/FinanceData.h"
#include "app/finance/FinanceRules.h"
#include "app/finance/RappelViewController.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Label.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include "SUP_MIRVOPDV_COMM_TERMS.h"

#include <array>

namespace {
namespace FILE_LOCAL {

// The material unit reads from the left; every other column is right-aligned.
const std::vector<FinanceChrome::GridColumn> kColumns{{77, QStringLiteral("Material")},
                                                      {204, QStringLiteral("Descripción")},
                                                      {81, QStringLiteral("Importe")},
                                                      {36, QStringLiteral("Por")},
                                                      {41, QStringLiteral("UM"), Qt::AlignLeft | Qt::AlignVCenter},
                                                      {146, QStringLiteral("Validez")}};

}  // namespace FILE_LOCAL
}  // namespace

CondicionesComercialesViewController::CondicionesComercialesViewController(const QString& pdvKey, QObject* parent)
    : FinancePdvScreen(pdvKey, kTitulo, kTituloConNombre, parent) {}

void CondicionesComercialesViewController::loadView() {
    auto* root = new QWidget();
    root->resize(704, 704);
    FinanceChrome::band(root, QRect(20, 20, 580, 50), QStringLiteral("Condiciones Comerciales"));
    // The column widths add up to 585; with each of the five inner borders shared by two
    // neighbours the grid is 580 wide, the same as the strip and the table. Changing a column
    // means keeping that sum. The strip ends at 102, where the table begins.
    FinanceChrome::gridStrip(root, QRect(20, 72, 580, 30), FILE_LOCAL::kColumns);
    table_ = new kit::TableView(QRect(20, 102, 580, 580), kit::TableViewStyle::Plain, root);
    table_->setDataSource(this);
    table_->setDelegate(this);
    // The same 44 is given to gridCell as the label height; change both together, or the cell
    // borders no longer meet from row to row.
    table_->setRowHeight(44);
    setView(root);
}

// table_ is null until loadView has run, so the view is loaded first.
kit::TableView* CondicionesComercialesViewController::ibBonificacionesTable() {
    loadViewIfNeeded();
    return table_;
}

void CondicionesComercialesViewController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    kit::LayerStyle::of(view())->setBackgroundColor(kit::Color::clear());
    table_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    FinanceChrome::showBackHeldUpright(this);
    navigationItem()->setRightBarButtonItem(new kit::BarButtonItem(
        kRappeles, kit::BarButtonItem::Style::Bordered, [this] { mostrarRappeles(); }, this));
}

// The work is split in two: the outer function reads by key and builds texts in a local vector,
// touching no member, and the function it returns is the one that changes the screen.
FinancePdvScreen::Lectura CondicionesComercialesViewController::lectura() {
    return [this](const std::string& key) -> std::function<void()> {
        std::vector<std::vector<QString>> rows;
        for (const auto& c : SUP_MIRVOPDV_COMM_TERMS::findByID_PDV(key)) {
            auto texts = FinanceRules::filaCondicion(c->CODMAT(), c->DESMAT(), c->AMOUNT(), c->UNIT(), c->_BY(), c->MAT_UNIT());
            // The validity is the sixth text, for the last column: both dates joined by a dash,
            // with a blank after them.
            texts.push_back(FinanceRules::fecha(c->DATE_INI()) + QStringLiteral(" - ") + FinanceRules::fecha(c->DATE_END()) +
                            QLatin1Char(' '));
            rows.push_back(std::move(texts));
        }
        // mutable lets the captured rows be moved out instead of copied, so this step is good for
        // one run; a second would find them gone.
        return [this, rows = std::move(rows)]() mutable {
            // rows_ must be filled before the reload, since the table asks for its row count and
            // cells from it.
            rows_ = std::move(rows);
            table_->reloadData();
        };
    };
}

int CondicionesComercialesViewController::numberOfRowsInSection(kit::TableView* table, int) {
    return table == table_ ? static_cast<int>(rows_.size()) : 0;
}

kit::TableViewCell* CondicionesComercialesViewController::cellForRowAtIndexPath(kit::TableView* table,
                                                                                const kit::IndexPath& indexPath) {
    // A negative row turns into a huge unsigned number, so the one test below covers both ends;
    // such a cell gets blank texts.
    const std::size_t at = static_cast<std::size_t>(indexPath.row);
    QStringList texts;
    if (at < rows_.size()) texts = QStringList(rows_[at].begin(), rows_[at].end());
    return FinanceChrome::gridCell(table, FILE_LOCAL::kColumns, 44, ZColorSelector::fontForTextWithSize(13), texts);
}

void CondicionesComercialesViewController::mostrarRappeles() {
    auto* list = new RappelViewController(pdvKey());
    auto* sheet = new kit::NavigationController(list);
    sheet->setModalPresentationStyle(kit::ModalPresentationStyle::PageSheet);
    // The sheet is presented before it is placed, because placeSheet does nothing until the view
    // is loaded and sits inside its frame and host.
    presentViewController(sheet, true);
    FinanceChrome::placeSheet(sheet, QRect(200, 50, 700, 700));
}
