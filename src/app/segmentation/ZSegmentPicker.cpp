/*
 * Draws one row for each value and passes a tapped value to the subclass's report. The list is
 * fixed at construction, so a row number stays a valid index into it.
 */
#include "app/segmentation/ZSegmentPicker.h"

#include "app/common/ZColorSelector.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>

ZSegmentPicker::ZSegmentPicker(std::vector<ZCustoValue> items, bool highlight, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Plain, parent), custom_(std::move(items)), highlight_(highlight) {}

// No row is greyed unless a subclass overrides this.
bool ZSegmentPicker::greyed(const ZCustoValue&) const { return false; }

int ZSegmentPicker::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(custom_.size()); }

kit::TableViewCell* ZSegmentPicker::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setSelectionStyle(highlight_ ? kit::TableViewCellSelectionStyle::Gray : kit::TableViewCellSelectionStyle::None);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(15));
    QColor color = ZColorSelector::colorForText();
    if (indexPath.row >= 0 && indexPath.row < static_cast<int>(custom_.size())) {
        const auto& value = custom_[static_cast<std::size_t>(indexPath.row)];
        // Greying wins over the highlight asked for at construction: the row loses its selection
        // style too.
        if (greyed(value)) {
            color = ZColorSelector::colorForGreyedText();
            cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        }
        cell->textLabel()->setText(value.text);
    }
    kit::setTextColor(cell->textLabel(), color);
    return cell;
}

// Greying does not stop a tap here; refusing such a value is left to report or to whoever receives
// it.
void ZSegmentPicker::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(custom_.size())) return;
    report(custom_[static_cast<std::size_t>(indexPath.row)]);
}
