/*
 * Lists the given values in order and hands the tapped one whole to the delegate, if there is one.
 * The rows are read straight from custom_, so a row number is also the index of its value, and the
 * list keeps no record of what was chosen.
 */
#include "app/common/ZCustoSelect.h"

#include "app/common/ZColorSelector.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/TextColor.h"

#include <QLabel>

ZCustoSelect::ZCustoSelect(std::vector<ZCustoValue> items, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Plain, parent), custom_(std::move(items)) {}

// An empty result covers two cases: the class lacks the attribute (a negative index), or the
// attribute holds no text in this entity.
std::optional<QString> ZCustoSelect::attributeText(const mobile::LocalEntity& entity, std::string_view name) {
    const int index = entity.metaData().attributeIndex(name);
    if (index < 0) return std::nullopt;
    const auto text = entity.valueAt(index).optString();
    if (!text) return std::nullopt;
    return QString::fromStdString(*text);
}

int ZCustoSelect::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(custom_.size()); }

kit::TableViewCell* ZCustoSelect::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(15));
    QColor color = ZColorSelector::colorForText();
    // The row must lie within custom_, since at() throws for any other; a tap outside the list is
    // simply ignored instead.
    const auto& value = custom_.at(static_cast<std::size_t>(indexPath.row));
    // The image level "1" shows greyed out; it can still be chosen.
    if (value.list == kImageAttribute && value.code == kIMAGEN_IMAGE) color = kit::Color::lightGray();
    cell->textLabel()->setText(value.text);
    kit::setTextColor(cell->textLabel(), color);
    return cell;
}

void ZCustoSelect::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(custom_.size())) return;
    if (auto* d = delegate_.get()) d->customSelectedItem(custom_[static_cast<std::size_t>(indexPath.row)]);
}
