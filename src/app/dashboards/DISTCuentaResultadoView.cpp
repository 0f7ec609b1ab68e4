/*
 * Lays out the profit-and-loss table of one distributor and month and fills it from a read made
 * behind the dashboard's overlay. The titles, headers and empty table are built once in
 * viewDidLoad(); each appearance then starts load(), and when its result is shown the dashboard's
 * title is set and the table reloaded. The data source methods answer from the model in load_, so
 * the title and the rows come from the same read. setDashboard() has to come before the first
 * appearance, since load() does nothing without a dashboard. The year-to-date subclass changes
 * only yearToDate(), which picks both the period title and the stored lines.
 */
#include "app/dashboards/DISTCuentaResultadoView.h"

#include "app/common/TableUtils.h"
#include "app/common/ZColorSelector.h"
#include "app/config/Edition.h"
#include "app/dashboardbase/CuadroMandoViewController.h"
#include "app/dashboardbase/CuentaResultadoCell.h"
#include "app/dashboards/DISTDashboardData.h"
#include "foundation/OwnerGuard.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Label.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/gesture/PinchGestureRecognizer.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <array>

namespace {
namespace FILE_LOCAL {

kit::Label* label(QWidget* parent, const QRect& frame, const QString& text) {
    auto* l = new kit::Label(text, parent);
    l->setGeometry(frame);
    return l;
}

}  // namespace FILE_LOCAL
}  // namespace

DISTCuentaResultadoView::DISTCuentaResultadoView(const QString& coddistrib, const QString& codigmes, QObject* parent)
    : kit::ViewController(parent),
      coddistrib_(coddistrib),
      codigmes_(codigmes),
      load_(this, "de la cuenta de resultados", ReadFailure::toldByScreen()) {
    // The dashboard and the table are checked separately: either may be gone, or the table not
    // built yet, when a result arrives.
    load_.onShown([this](const Lines& read) {
        if (dashboard_) dashboard_->setNavigationBarTitle(read.title);
        if (table_) table_->reloadDataInPlace();
    });
    load_.followSynchronizations({"MIRVO"});
}

DISTCuentaResultadoView::~DISTCuentaResultadoView() {
    // A table that goes while it reads is no longer waited for behind the overlay.
    if (dashboard_) dashboard_->untie(&load_);
}

void DISTCuentaResultadoView::loadView() {
    auto* root = new QWidget();
    root->resize(1004, 620);
    setView(root);
}

// Not for use in the constructor: yearToDate() is virtual, and there it would still give the
// month's answer for a year-to-date table.
QString DISTCuentaResultadoView::titleText() const {
    return yearToDate() ? DISTCuentaResultadoRules::yearTitle(codigmes_) : DISTCuentaResultadoRules::monthTitle(codigmes_);
}

void DISTCuentaResultadoView::viewDidLoad() {
    QWidget* root = view();
    // A pinch does not dismiss the table itself; it asks the dashboard, which owns the modal, to
    // close.
    auto* pinch = new kit::PinchGestureRecognizer(foundation::guard(this, [this](kit::PinchGestureRecognizer*) {
        if (dashboard_) dashboard_->closeModal();
    }));
    kit::addGestureRecognizer(root, pinch);

    // Title row: the period's title, "AA" and "Var s/AA".
    const std::array<int, 3> xs{223, 480, 737};
    // Each box stands over a group of three columns. The first group is 94 + 81 + 81 = 256 points
    // wide from x 222, and the boxes start 257 points apart, which leaves a gap of one point.
    const std::array<QString, 3> titles{titleText(), QStringLiteral("AA"), QStringLiteral("Var s/AA")};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* box = new QWidget(root);
        box->setGeometry(xs[i], 5, 256, 50);
        kit::LayerStyle::of(box)->setBackgroundColor(ZColorSelector::colorForTitles());
        kit::LayerStyle::of(box)->setCornerRadius(5);
        kit::Label* l = FILE_LOCAL::label(box, QRect(0, 0, 256, 50), titles[i]);
        TableUtils::tituloTab(l, kAppType);
        l->setAdjustsFontSizeToFitWidth(true);
        // Only the period's title is kept, because viewWillAppear() writes it again; the other two
        // never change.
        if (i == 0) titulo_ = l;
    }
    // Header row.
    struct Header {
        int x;
        const char* text;
        int width;
    };
    // These x positions are in the root's coordinates, while the table starts at x 4: the column
    // headed at 222 begins at 218 inside a row. Nothing passes them on to the cells, so a column
    // moved here does not move its figures.
    const std::array<Header, 10> headers{{{4, "Concepto", 214},
                                          {222, "Euros", 94},
                                          {316, "EH", 81},
                                          {397, "% s/VB", 81},
                                          {479, "Euros", 94},
                                          {573, "EH", 81},
                                          {654, "% s/VB", 81},
                                          {736, "Euros", 85},
                                          {821, "EH", 85},
                                          {906, "% EH", 85}}};
    for (const Header& h : headers) {
        TableUtils::recuadro(QRect(h.x, 56, h.width, 30), root);
        kit::Label* l = FILE_LOCAL::label(root, QRect(h.x, 56, h.width, 30), QString::fromUtf8(h.text));
        TableUtils::subtituloTab(l);
    }
    // The table scrolls when a distributor has more lines than fit.
    table_ = new kit::TableView(QRect(4, 86, 993, 481), kit::TableViewStyle::Plain, root);
    table_->setDataSource(this);
    table_->setDelegate(this);
    // At 24 points a row, 20 rows take 480 of the table's 481 points; the 21st line is the first
    // that needs scrolling.
    table_->setRowHeight(kRowHeight);
    table_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
}

void DISTCuentaResultadoView::viewWillAppear(bool animated) {
    kit::ViewController::viewWillAppear(animated);
    if (titulo_) titulo_->setText(titleText());
    load();
}

void DISTCuentaResultadoView::load() {
    if (!dashboard_) return;
    // The read works on copies and does not capture this, so it depends neither on the table's
    // life nor on its members. The virtual yearToDate() is asked here for the same reason.
    const std::string key = coddistrib_.toStdString(), month = codigmes_.toStdString();
    const bool ytd = yearToDate();
    dashboard_->loadBehindOverlay(load_, [key, month, ytd] {
        Lines read;
        // The name may be missing; title() is then given an empty optional, and the lines are read
        // all the same.
        read.title = DISTCuentaResultadoRules::title(DISTDashboardData::distributorName(key));
        read.rows = DISTCuentaResultadoRules::rows(DISTDashboardData::profitAndLoss(ytd, key, month),
                                                   DISTCuentaResultadoRules::distributorColumns());
        return read;
    });
}

int DISTCuentaResultadoView::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(load_.model().rows.size()); }

kit::RowKey DISTCuentaResultadoView::keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // An index outside the rows gets a default key instead of reading past the vector.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(rows().size())) return {};
    const DISTCuentaResultadoRules::Row& row = rows()[static_cast<std::size_t>(indexPath.row)];
    // The key is made of the concept code and the stored row's own key, not the position, so a
    // line that moves between two reads keeps its identity.
    return {row.code, row.stored};
}

kit::TableViewCell* DISTCuentaResultadoView::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    // The cast covers both ends with one comparison: a row of -1 becomes the largest size_t, fails
    // the test below and gives a cell without a line.
    const std::size_t at = static_cast<std::size_t>(indexPath.row);
    return CuentaResultadoCell::cell(table, at < load_.model().rows.size() ? &load_.model().rows[at] : nullptr);
}
