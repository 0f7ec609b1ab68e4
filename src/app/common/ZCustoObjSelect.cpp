#include "app/common/ZCustoObjSelect.h"

#include "SUP_MIRVOACTVT_OBJECTIVE_CUST.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZCustoSelect.h"
#include "kit/drawing/TextColor.h"

#include <QLabel>

ZCustoObjSelect::ZCustoObjSelect(QStringList items, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Plain, parent), custom_(std::move(items)) {}

ZCustoObjSelect::ZCustoObjSelect(QStringList items, mobile::EntityList selected, QObject* parent)
    : ZCustoObjSelect(std::move(items), parent) {
    selected_ = std::move(selected);
    clearTable_ = true;
}

mobile::EntityList ZCustoObjSelect::allObjectives() {
    const auto all = SUP_MIRVOACTVT_OBJECTIVE_CUST::findAll();
    return mobile::EntityList(all.begin(), all.end());
}

std::optional<QString> ZCustoObjSelect::descOf(const std::shared_ptr<mobile::LocalEntity>& objective) const {
    if (!objective) return std::nullopt;
    return ZCustoSelect::attributeText(*objective, "OBJECTIVE_DESC");
}

void ZCustoObjSelect::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    if (clearTable_) {
        tableView()->setBackgroundColor(Qt::transparent);
        tableView()->setSeparatorColor(Qt::transparent);
    }
}

int ZCustoObjSelect::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(custom_.size()); }

kit::TableViewCell* ZCustoObjSelect::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    QLabel* label = cell->textLabel();
    label->setFont(ZColorSelector::fontForTextWithSize(15));
    kit::setTextColor(label, ZColor::greenTervalon());
    label->setAutoFillBackground(false);
    const QString text = custom_.value(indexPath.row);
    label->setText(text);
    for (const auto& objective : selected_)
        if (descOf(objective) == text) cell->setAccessoryType(kit::TableViewCellAccessoryType::Checkmark);
    return cell;
}

void ZCustoObjSelect::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    if (!custom_.isEmpty() && (custom_.first() == kSinTipo || custom_.first() == kSinObjetivos)) return;
    const QString text = custom_.value(indexPath.row);
    kit::TableViewCell* cell = table ? table->cellForRowAtIndexPath(indexPath) : nullptr;

    std::int32_t position = -1;
    for (std::size_t i = 0; i < selected_.size(); ++i) {
        if (descOf(selected_[i]) == text) {
            position = static_cast<std::int32_t>(i);
            break;
        }
    }
    if (position >= 0) {
        if (cell) cell->setAccessoryType(kit::TableViewCellAccessoryType::None);
        mobile::EntityList copy = selected_;
        if (position < static_cast<std::int32_t>(copy.size())) copy.erase(copy.begin() + position);
        selected_ = std::move(copy);
        if (auto* d = delegate_.get()) d->removeItemSelectedAtPath(position);
        return;
    }
    if (cell) cell->setAccessoryType(kit::TableViewCellAccessoryType::Checkmark);
    mobile::EntityList copy = selected_;
    const mobile::EntityList all = source_ ? source_() : allObjectives();
    for (const auto& objective : all) {
        if (descOf(objective) == text) {
            copy.push_back(objective);
            break;
        }
    }
    selected_ = std::move(copy);
    if (auto* d = delegate_.get()) d->customObjSelectedItem(ZCustoObjDictionary{text, indexPath});
}
