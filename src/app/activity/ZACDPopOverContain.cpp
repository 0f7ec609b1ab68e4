/*
 * Fills a one-column popover table from the rows in content_ and reports a tap as the row's code
 * together with the obj_ flag. An empty list still gives one row, which shows a message chosen by
 * obj_ and ignores taps. The row count, the cell text and the tap handler must therefore agree on
 * the empty case.
 */
#include "app/activity/ZACDPopOverContain.h"

#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

ZACDPopOverContain::ZACDPopOverContain(kit::TableViewStyle style, QObject* parent) : kit::TableViewController(style, parent) {}

void ZACDPopOverContain::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    tableView()->setBackgroundColor(Qt::transparent);
    tableView()->setSeparatorColor(Qt::transparent);
}

int ZACDPopOverContain::numberOfRowsInSection(kit::TableView*, int) {
    return content_.empty() ? 1 : static_cast<int>(content_.size());
}

kit::TableViewCell* ZACDPopOverContain::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    if (content_.empty())
        cell->textLabel()->setText(obj_ ? kNoObjetivos : kNoResultados);
    else if (ip.row >= 0 && ip.row < static_cast<int>(content_.size()))
        cell->textLabel()->setText(QString::fromStdString(content_[static_cast<std::size_t>(ip.row)].desc));
    return cell;
}

void ZACDPopOverContain::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    if (content_.empty() || ip.row < 0 || ip.row >= static_cast<int>(content_.size())) return;
    // The delegate is held weakly: it is fetched once and tested, so a tap with no delegate does
    // nothing.
    if (auto* d = delegate_.get()) d->containDidSelect(content_[static_cast<std::size_t>(ip.row)].code, obj_);
}
