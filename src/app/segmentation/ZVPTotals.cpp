/*
 * Shows already formatted totals in a non-scrolling table under a title bar whose button shrinks
 * or restores the panel. The number of texts in data_ decides which kinds of total the rows stand
 * for, and titles and colours follow from that. The button runs changeSize, which moves the
 * panel's top edge and then tells the delegate the new state.
 */
#include "app/segmentation/ZVPTotals.h"

#include "app/common/CustomFlatHeader.h"
#include "app/common/RowOrder.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "kit/controls/Label.h"
#include "kit/drawing/TextColor.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>

ZVPTotals::ZVPTotals(QStringList datos, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Plain, parent), data_(std::move(datos)) {
    kit::TableView* table = tableView();
    table->setBackgroundColor(Qt::transparent);
    table->setScrollEnabled(false);
    auto* bar = new CustomFlatHeader;
    bar->resize(600, 50);
    bar->titleLabel()->setText(kTitulo);
    rightButton_ = ZColorSelector::createFlatButton(bar);
    rightButton_->setTitle(kOcultar);
    rightButton_->setGeometry(10, 8, 90, 34);
    rightButton_->addTarget(this, &ZVPTotals::changeSize, kit::ControlEvent::TouchUpInside);
    table->setTableHeaderView(bar);
}

// data_ has to be replaced before the reload, because the table's callbacks read it.
void ZVPTotals::updateTotals(const QStringList& datos) {
    data_ = datos;
    tableView()->reloadData();
}

std::vector<ZVPTotals::Total> ZVPTotals::totales() const {
    const std::vector<Total> todos{Total::Propias, Total::Competencia, Total::Litros};
    // Three texts map to the three kinds in order, one text to the overall total alone; any other
    // count yields no kinds, and fila then returns empty texts.
    if (data_.size() == static_cast<qsizetype>(todos.size())) return todos;
    if (data_.size() == 1) return {Total::Litros};
    return {};
}

std::pair<QString, QString> ZVPTotals::fila(int row) const {
    const auto total = rows::at(totales(), row);
    // totales() is either empty or as long as data_, so a row that has a kind is also a valid
    // index into data_.
    if (!total) return {};
    switch (*total) {
        case Total::Propias:
            return {QStringLiteral("Total Propias Litros"), data_[row]};
        case Total::Competencia:
            return {QStringLiteral("Total Competencia Litros"), data_[row]};
        case Total::Litros:
            return {QStringLiteral("Total Litros"), data_[row]};
    }
    return {};
}

int ZVPTotals::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(data_.size()); }

kit::TableViewCell* ZVPTotals::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const auto [title, value] = fila(ip.row);
    const bool competencia = rows::at(totales(), ip.row) == Total::Competencia;
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(20));
    kit::setTextColor(cell->textLabel(), competencia ? QColor(Qt::blue) : ZColorSelector::colorForTitles());
    cell->textLabel()->setText(title);
    cell->detailTextLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->detailTextLabel(), competencia ? QColor(Qt::blue) : ZColorSelector::colorForText());
    cell->detailTextLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cell->detailTextLabel()->setText(value);
    return cell;
}

void ZVPTotals::changeSize() {
    const int distance = data_.size() == 1 ? 40 : 130;
    QWidget* v = view();
    const QRect from = v->geometry();
    // Only the top edge moves. With three totals, a panel at top 500 and height 180 collapses to
    // top 630 and height 50, and expanding it again takes the same 130 back.
    const QRect to = isOpen_ ? from.adjusted(0, -distance, 0, 0) : from.adjusted(0, distance, 0, 0);
    rightButton_->setTitle(isOpen_ ? kOcultar : kMostrar);
    kit::ViewAnimation::animate(0.5, 0, kit::ViewAnimation::Curve::EaseOut, [v, to] { kit::ViewAnimation::setFrame(v, to); });
    // isOpen_ is true while the panel is collapsed. It flips after the target and title were
    // chosen from the old state and before the delegate is told the new one.
    isOpen_ = !isOpen_;
    if (auto* d = delegate_.get()) d->changeViewSize(isOpen_);
}
