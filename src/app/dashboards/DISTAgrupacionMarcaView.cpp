/*
 * Lays out the title bands, the column heads and the table once in viewDidLoad(), then fills cells
 * from rows_ as the table asks for them. The month and the rows may be set before or after the
 * view is loaded: both are kept in members, and the widgets are touched only when they exist. A
 * cell holds one label per column, found again by its tag, so a reused cell needs only new texts
 * and styles.
 */
#include "app/dashboards/DISTAgrupacionMarcaView.h"

#include "app/common/CustomCellBackground.h"
#include "app/common/TableUtils.h"
#include "app/common/ZColorSelector.h"
#include "app/config/Edition.h"
#include "app/dashboardbase/CuadroMandoViewController.h"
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

// Brand, then the month block and the year-to-date block.
const std::array<int, 11> kLabelX{5, 132, 214, 296, 378, 461, 545, 627, 709, 792, 874};
// Left edges inside the table, 82.4 apart within each block. The table itself starts at x 10, so
// the boxes at 131 and 544 line up with the heads at 141 and 554.
const std::array<double, 11> kBoxX{0, 131, 213.4, 295.8, 378.2, 460.6, 544, 626.4, 708.8, 791.2, 873.6};

}  // namespace FILE_LOCAL
}  // namespace

void DISTAgrupacionMarcaView::loadView() {
    // The size equals that of the container the dashboard places this view in; the fixed
    // coordinates below count on it.
    auto* root = new QWidget();
    root->resize(1004, 620);
    setView(root);
}

void DISTAgrupacionMarcaView::viewDidLoad() {
    QWidget* root = view();
    // dashboard_ is a guarded pointer, so a pinch with no dashboard set, or after it is destroyed,
    // does nothing.
    kit::addGestureRecognizer(root, new kit::PinchGestureRecognizer(foundation::guard(this, [this](kit::PinchGestureRecognizer*) {
                                  if (dashboard_) dashboard_->closeModal();
                              })));
    auto band = [&](const QRect& frame) {
        auto* box = new QWidget(root);
        box->setGeometry(frame);
        kit::LayerStyle::of(box)->setBackgroundColor(ZColorSelector::colorForTitles());
        kit::LayerStyle::of(box)->setCornerRadius(5);
        kit::Label* l = FILE_LOCAL::label(box, QRect(0, 0, frame.width(), frame.height()), {});
        TableUtils::tituloTab(l, kAppType);
        return l;
    };
    tituloActual_ = band(QRect(141, 10, 411, 50));
    tituloActual_->setNumberOfLines(2);
    tituloAA_ = band(QRect(554, 10, 413, 50));
    const std::array<const char*, 5> heads{"Hls R", "Hls AA", "% Var Hls R s/AA", "% Peso R", "% Peso AA"};
    TableUtils::recuadro(QRect(10, 70, 131, 30), root);
    TableUtils::subtituloTab(FILE_LOCAL::label(root, QRect(10, 70, 131, 30), QStringLiteral("Marca")));
    for (std::size_t i = 0; i < heads.size(); ++i) {
        for (int block : {0, 1}) {
            // The offset is multiplied first and truncated afterwards, so the error stays below
            // one pixel. For i = 2 it is 164.8, cut to 164, which puts the month head at 305 and
            // the year-to-date head at 718.
            const int x = block == 0 ? 10 + 131 + static_cast<int>(82.4 * static_cast<double>(i))
                                     : 554 + static_cast<int>(82.4 * static_cast<double>(i));
            TableUtils::recuadro(QRect(x, 70, 82, 30), root);
            kit::Label* l = FILE_LOCAL::label(root, QRect(x, 70, 82, 30), QString::fromUtf8(heads[i]));
            l->setNumberOfLines(2);
            TableUtils::subtituloTab(l);
        }
    }
    table_ = new kit::TableView(QRect(10, 100, 956, 500), kit::TableViewStyle::Plain, root);
    table_->setDataSource(this);
    table_->setDelegate(this);
    table_->setRowHeight(kRowHeight);
    table_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    // Applies a month that was set before the labels existed. With an empty code the titles are
    // the bare "Real" and "Acumulado".
    setMonth(codigmes_);
}

void DISTAgrupacionMarcaView::setMonth(const QString& codigmes) {
    codigmes_ = codigmes;
    if (tituloActual_) tituloActual_->setText(DISTAgrupacionMarcaRules::monthTitle(codigmes));
    if (tituloAA_) tituloAA_->setText(DISTAgrupacionMarcaRules::yearTitle(codigmes));
}

void DISTAgrupacionMarcaView::setRows(std::vector<DISTAgrupacionMarcaRules::Row> rows) {
    // The rows are replaced before the reload because the table's callbacks read rows_. Without a
    // table they simply wait for it.
    rows_ = std::move(rows);
    if (table_) table_->reloadDataInPlace();
}

int DISTAgrupacionMarcaView::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(rows_.size()); }

kit::RowKey DISTAgrupacionMarcaView::keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // An index outside rows_ gives an empty key instead of reading past the vector.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows_.size()) return {};
    const DISTAgrupacionMarcaRules::Row& row = rows_[static_cast<std::size_t>(indexPath.row)];
    return {row.code, row.stored};
}

kit::TableViewCell* DISTAgrupacionMarcaView::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    static const QString kId = QStringLiteral("MyIdentifier");
    kit::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kId);
    // Boxes and labels are created only for a new cell; adding them to a reused one would pile up
    // duplicates. The tags run from 10 for the brand to 20 for the last figure, and the filling
    // loop below relies on that numbering.
    if (!cell) {
        cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, kId);
        for (std::size_t i = 0; i < FILE_LOCAL::kLabelX.size(); ++i) {
            const int boxWidth = i == 0 ? 131 : 82;
            TableUtils::recuadro(QRect(static_cast<int>(FILE_LOCAL::kBoxX[i]), 0, boxWidth, 25), cell->contentView());
            kit::Label* l = FILE_LOCAL::label(cell->contentView(), QRect(FILE_LOCAL::kLabelX[i], 2, i == 0 ? 125 : 80, 22), {});
            kit::setTag(l, 10 + static_cast<int>(i));
        }
    }
    const std::size_t at = static_cast<std::size_t>(indexPath.row);
    if (at >= rows_.size()) return cell;
    const DISTAgrupacionMarcaRules::Row& row = rows_[at];
    // The columns: the brand, then its figures; two of them are variations, red when negative.
    enum Column : std::size_t { Brand = 0, MonthVariation = 3, YearVariation = 8 };
    for (std::size_t column = 0; column < FILE_LOCAL::kLabelX.size(); ++column) {
        auto* l = qobject_cast<kit::Label*>(kit::viewWithTag(cell->contentView(), 10 + static_cast<int>(column)));
        if (!l) continue;
        // Both styles are applied explicitly, since a reused cell may have shown the total row
        // before and an ordinary brand now, or the reverse.
        if (row.total)
            TableUtils::labelsTabEmph(l);
        else
            TableUtils::labelsTabForData(l);
        // Figures are one place behind the columns: column 3 reads figures[2], the month's
        // variation, and column 8 reads figures[7], the year to date's.
        l->setText(column == Brand ? row.brand : row.figures[column - 1]);
        const auto variationColour = [&](bool negative) {
            // The total row has a dark background, so its figures need white where other rows use
            // black, and a separate colour for negatives.
            if (row.total) return negative ? ZColorSelector::negativeFigureOnTotal() : QColor(Qt::white);
            return negative ? ZColorSelector::negativeFigure() : QColor(Qt::black);
        };
        // The variation colours come after the style calls so that they have the last word on
        // these two columns.
        if (column == MonthVariation) l->setTextColor(variationColour(row.monthVariationNegative));
        if (column == YearVariation) l->setTextColor(variationColour(row.yearVariationNegative));
    }
    // The background is built anew on each call because its style depends on the row, not on the
    // cell. Its two strips, 0 to 542 and 545 to 956, leave a gap of 3 pixels between the month and
    // the year-to-date block.
    auto* background = new QWidget();
    const int style = row.total ? CustomCellBackground::kDarkStyle : CustomCellBackground::kDefaultStyle;
    (new CustomCellBackground(QRect(0, 0, 542, 24), style, background))->setLastCell(true);
    (new CustomCellBackground(QRect(545, 0, 956 - 545, 24), style, background))->setLastCell(true);
    cell->setBackgroundView(background);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    return cell;
}
