/*
 * Fills one profit-and-loss table row with a concept and nine figures laid out from a fixed column
 * table. A new cell gets its frames and tagged labels once; a call with a row then finds the
 * labels by tag, restyles them, sets their texts and replaces the background. A dequeued cell can
 * so show another row without being built again.
 */
#include "app/dashboardbase/CuentaResultadoCell.h"

#include "app/common/CustomCellBackground.h"
#include "app/common/TableUtils.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Label.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <array>

namespace {
namespace FILE_LOCAL {

// Positions and widths within the row: the box is the drawn frame and the label is inset in it.
// The second column's box spans 218 to 312 and its label 223 to 307.
struct Column {
    int labelX, labelWidth, boxX, boxWidth;
};
// Concept, then the nine figures (period, previous year, variation).
const std::array<Column, 10> kColumns{{{5, 205, 0, 215},
                                       {223, 84, 218, 94},
                                       {322, 69, 312, 81},
                                       {398, 71, 393, 81},
                                       {480, 84, 475, 94},
                                       {574, 71, 569, 81},
                                       {655, 71, 650, 81},
                                       {737, 76, 732, 85},
                                       {822, 76, 817, 85},
                                       {907, 76, 902, 85}}};
// Each column's label is tagged from here, in column order; the concept's column comes first.
constexpr int kTagBase = 10;
constexpr std::size_t kConcepto = 0;
// Start and width of the background pieces: the concept, then three figure columns to a piece. The
// second starts at 218 and is 94 + 81 + 81 = 256 wide, ending at 474 with its third box, so a
// change to kColumns must be carried over here.
const std::array<std::pair<int, int>, 4> kSegments{{{0, 215}, {218, 256}, {475, 256}, {732, 256}}};

}  // namespace FILE_LOCAL
}  // namespace

kit::TableViewCell* CuentaResultadoCell::cell(kit::TableView* table, const DISTCuentaResultadoRules::Row* row) {
    static const QString kId = QStringLiteral("MyIdentifier");
    kit::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kId);
    if (!cell) {
        cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, kId);
        for (std::size_t i = 0; i < FILE_LOCAL::kColumns.size(); ++i) {
            TableUtils::recuadro(QRect(FILE_LOCAL::kColumns[i].boxX, 0, FILE_LOCAL::kColumns[i].boxWidth, 25),
                                 cell->contentView());
            auto* l = new kit::Label(QString(), cell->contentView());
            l->setGeometry(FILE_LOCAL::kColumns[i].labelX, 0, FILE_LOCAL::kColumns[i].labelWidth, kRowHeight);
            // Tags run from 10 for the concept to 19 for the ninth figure; the filling loop below
            // finds the labels by the same sum.
            kit::setTag(l, FILE_LOCAL::kTagBase + static_cast<int>(i));
        }
    }
    if (!row) return cell;
    for (std::size_t i = 0; i < FILE_LOCAL::kColumns.size(); ++i) {
        auto* l = qobject_cast<kit::Label*>(kit::viewWithTag(cell->contentView(), FILE_LOCAL::kTagBase + static_cast<int>(i)));
        if (!l) continue;
        const bool concepto = i == FILE_LOCAL::kConcepto;
        // A reused cell takes the style of the line it shows now.
        if (row->emphasised)
            TableUtils::labelsTabEmph(l);
        else if (concepto)
            TableUtils::labelsTab(l);
        else
            TableUtils::labelsTabForData(l);
        // The figures follow the concept, in their columns.
        l->setText(concepto ? row->text : row->figures.at(i - FILE_LOCAL::kConcepto - 1));
    }
    // Made anew on each fill, since a reused cell may pass from an emphasised row to a plain one.
    auto* background = new QWidget();
    for (const auto& [x, width] : FILE_LOCAL::kSegments) {
        auto* segment = new CustomCellBackground(
            QRect(x, 0, width, kRowHeight),
            row->emphasised ? CustomCellBackground::kDarkStyle : CustomCellBackground::kDefaultStyle, background);
        segment->setLastCell(true);
    }
    cell->setBackgroundView(background);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    return cell;
}
