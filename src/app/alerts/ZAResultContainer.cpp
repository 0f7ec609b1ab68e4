/*
 * Shows a fixed list of results as a table with multiple marks and passes each pick or removal to
 * the delegate. The list is set at construction and not changed afterwards, so a row number is
 * also the index of its result. The codes already picked arrive separately through updateSelected,
 * which marks the matching rows. An empty list still shows one placeholder row, so the methods
 * that take a row check it against the list before reading a result.
 */
#include "app/alerts/ZAResultContainer.h"
#include "app/common/StoredRowKey.h"

#include "app/alerts/AlertLookups.h"
#include "app/alerts/AlertRules.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/OptionalText.h"
#include "app/common/ZColorSelector.h"
#include "kit/controls/Label.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include <QLabel>

#include <exception>

ZAResultContainer::ZAResultContainer(kit::TableViewStyle style, mobile::ObjectList<SUP_MIRVOALERT_RESULT_CUST> elements,
                                     const std::optional<std::string>& alertType, const std::optional<std::string>& alertCat,
                                     QObject* parent)
    : kit::TableViewController(style, parent), elements_(std::move(elements)) {
    // Worked out once, from the alert's type and category; in this class it only chooses the
    // heading's wording.
    esAlertaVencimiento_ = AlertRules::hasExpiry(optionalText(alertType), optionalText(alertCat));
}

void ZAResultContainer::viewDidLoad() {
    tableView()->setBackgroundView(new QWidget);
    tableView()->setBackgroundColor(Qt::white);
    tableView()->setSeparatorColor(Qt::transparent);
    tableView()->reloadData();
}

// The list of codes is shared with the caller and only read here. Rows are marked only by a call
// made once the view is loaded, and a null list leaves every row unmarked.
void ZAResultContainer::updateSelected(std::shared_ptr<QStringList> selected) {
    selected_ = std::move(selected);
    if (isViewLoaded()) {
        // The earlier marks go first, so that a row whose code has left the list does not stay
        // marked.
        for (const auto& path : tableView()->indexPathsForSelectedRows()) tableView()->deselectRowAtIndexPath(path, false);
        tableView()->reloadData();
        // Results already picked show selected; marking them tells the owner nothing.
        for (int i = 0; selected_ && i < static_cast<int>(elements_.size()); ++i)
            if (selected_->contains(QString::fromStdString(elements_.at(static_cast<std::size_t>(i))->RESULT_CODE())))
                tableView()->selectRowAtIndexPath(kit::IndexPath{0, i}, true, kit::TableViewScrollPosition::Top);
    }
}

int ZAResultContainer::numberOfRowsInSection(kit::TableView*, int) {
    // Three results give three rows; none gives max(1, 0) = 1, the placeholder's row.
    return std::max<int>(1, static_cast<int>(elements_.size()));
}

int ZAResultContainer::heightForHeaderInSection(kit::TableView*, int) { return 50; }

QWidget* ZAResultContainer::viewForHeaderInSection(kit::TableView*, int) {
    auto* header = new CustomFlatHeader(QRect(0, 0, 400, 90));
    header->titleLabel()->setText(esAlertaVencimiento_ ? QStringLiteral("Seleccione Plan de Acción")
                                                       : QStringLiteral("Seleccione Resultados"));
    return header;
}

kit::TableViewCell* ZAResultContainer::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    // This has to return before the lookup below, since an empty list has no element for the
    // placeholder's row 0.
    if (elements_.empty()) {
        cell->textLabel()->setText(QStringLiteral("No existen resultados para el tipo de alerta"));
        return cell;
    }
    const auto& row = elements_.at(static_cast<std::size_t>(indexPath.row));
    cell->textLabel()->setText(QString::fromStdString(row->RESULT_DESC()));
    return cell;
}

kit::RowKey ZAResultContainer::keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // For the placeholder, row 0 against size 0 meets the second condition and gets the empty key.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(elements_.size())) return {};
    const auto& element = elements_.at(static_cast<std::size_t>(indexPath.row));
    return storedRowKey(QString::fromStdString(element->RESULT_CODE()), element);
}

void ZAResultContainer::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // The placeholder row has nothing to pick.
    if (indexPath.row >= static_cast<int>(elements_.size())) return;
    // The delegate is held weakly, so a tap after it has gone does nothing. The picked codes are
    // not updated here: keeping them is left to the delegate.
    if (auto* d = delegate_.get()) d->insertResult(elements_.at(static_cast<std::size_t>(indexPath.row)));
}

void ZAResultContainer::didDeselectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // The same limit as for picking: the placeholder has no result to take back.
    if (indexPath.row >= static_cast<int>(elements_.size())) return;
    if (auto* d = delegate_.get()) d->deleteResult(elements_.at(static_cast<std::size_t>(indexPath.row)));
}
