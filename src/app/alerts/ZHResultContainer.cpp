/*
 * Shows an alert's results one per row, or a single placeholder row when there are none. Its owner
 * hands over the alert, the results and the descriptions of their codes; results that are deleted
 * or await deletion are then taken out, and the table is redrawn from the rest. Row numbers index
 * that filtered list. Marks live in the table under each result's surrogate key, and are turned
 * back into results only when asked for.
 */
#include "app/alerts/ZHResultContainer.h"
#include "app/common/StoredRowKey.h"

#include "app/alerts/AlertLookups.h"
#include "app/alerts/AlertRules.h"
#include "app/common/ZColorSelector.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>

#include <algorithm>

ZHResultContainer::ZHResultContainer(kit::TableViewStyle style, std::shared_ptr<SUP_MIRVOALERT_ACTIVE> alert, QObject* parent)
    : kit::TableViewController(style, parent), alert_(std::move(alert)) {}

void ZHResultContainer::show(std::shared_ptr<SUP_MIRVOALERT_ACTIVE> alert,
                             const mobile::ObjectList<SUP_MIRVOA_ALERT_RESULTS>& results,
                             const mobile::ObjectList<SUP_MIRVOALERT_RESULT_CUST>& customizing) {
    alert_ = std::move(alert);
    customizing_ = customizing;
    // Comes last because the redraw it sets off takes its descriptions from customizing_ and its
    // placeholder from alert_.
    updateResults(results);
}

void ZHResultContainer::viewDidLoad() {
    tableView()->setBackgroundView(new QWidget);
    tableView()->setBackgroundColor(Qt::transparent);
    tableView()->setSeparatorColor(Qt::transparent);
    tableView()->reloadData();
}

void ZHResultContainer::updateResults(const mobile::ObjectList<SUP_MIRVOA_ALERT_RESULTS>& results) {
    results_ = results;
    // Filtered before the reload, so that the row count, the cells and the keys all speak of the
    // same list.
    limpiarBorrados();
    // The marks and the place stay on their results while a synchronization changes the list.
    if (isViewLoaded()) tableView()->reloadDataInPlace();
}

void ZHResultContainer::limpiarBorrados() {
    // The results that stay keep their order, so the rows follow the order of the read.
    results_.erase(std::remove_if(results_.begin(), results_.end(),
                                  [](const auto& r) { return r->isDeleted() || r->pendingChange() == u'D'; }),
                   results_.end());
}

// The row must index results_; the cell asks only when the list is not empty. The first entry with
// the same code wins, and a code without an entry gives an empty text.
QString ZHResultContainer::descriptionOf(int row) const {
    const auto& result = results_.at(static_cast<std::size_t>(row));
    for (const auto& c : customizing_)
        if (c->RESULT_CODE() == result->RESULT_CODE()) return QString::fromStdString(c->RESULT_DESC());
    return {};
}

QString ZHResultContainer::placeholder() const {
    // Without an alert the text is the one for ordinary results.
    const bool expiry = alert_ && AlertLookups::hasExpiry(*alert_);
    return expiry ? QStringLiteral("No existe Plan de Acción") : QStringLiteral("No existen resultados");
}

// No results still give one row, which holds the placeholder; three results give three.
int ZHResultContainer::numberOfRowsInSection(kit::TableView*, int) { return std::max<int>(1, static_cast<int>(results_.size())); }

int ZHResultContainer::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return 50; }

kit::TableViewCell* ZHResultContainer::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    kit::LayerStyle::of(cell)->setBorder(1, QColor(170, 170, 170));
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    cell->textLabel()->setText(results_.empty() ? placeholder() : descriptionOf(indexPath.row));
    return cell;
}

kit::RowKey ZHResultContainer::keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // The placeholder row is row 0 of an empty list, so it gets an empty key and stands for no
    // result.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(results_.size())) return {};
    const auto& result = results_.at(static_cast<std::size_t>(indexPath.row));
    return storedRowKey(QString::number(result->surrogateKey()), result);
}

mobile::ObjectList<SUP_MIRVOA_ALERT_RESULTS> ZHResultContainer::resultsOf(const QStringList& keys) const {
    mobile::ObjectList<SUP_MIRVOA_ALERT_RESULTS> out;
    // Going through the keys first gives the result their order, not the list's. A key whose
    // result is no longer listed adds nothing. The comparison needs the same decimal text that
    // keyForRowAtIndexPath builds.
    for (const QString& key : keys)
        for (const auto& r : results_)
            if (QString::number(r->surrogateKey()) == key) out.push_back(r);
    return out;
}

mobile::ObjectList<SUP_MIRVOA_ALERT_RESULTS> ZHResultContainer::markedResults() {
    // Marks exist only in the table, so before the view is loaded there are none to return.
    if (!isViewLoaded()) return {};
    return resultsOf(tableView()->keysForSelectedRows());
}

void ZHResultContainer::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    // Outside delete mode a tap marks nothing; in it the table holds the marks by the results' keys.
    if (!table->isEditing()) table->deselectRowAtIndexPath(indexPath, true);
}

kit::TableViewCellEditingStyle ZHResultContainer::editingStyleForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) {
    return kit::TableViewCellEditingStyle::None;
}
