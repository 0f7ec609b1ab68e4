/*
 * Shows a fixed copy of the pending counts together with the refused changes, which `createTitles`
 * reads afresh. Whether there are refused changes decides the section numbers: they take section 0
 * and push the pending types to section 1, and without them the pending types are section 0. The
 * table methods ask `seccionPendientes` for this, so they stay in agreement. Dismissing a change
 * rereads the list and reloads the table.
 */
#include "app/shell/ZStatusContainer.h"

#include "app/common/CustomCellBackground.h"
#include "app/common/ZColorSelector.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"

ZStatusContainer::ZStatusContainer(const ZPendingObjects& datos, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Plain, parent), datos_(datos) {}

ZStatusContainer::ZStatusContainer(kit::TableViewStyle style, QObject* parent) : kit::TableViewController(style, parent) {}

void ZStatusContainer::createTitles() {
    // Cleared first because the method runs again after each dismissal and would otherwise append
    // the names a second time.
    atitles_.clear();
    for (const auto& entry : datos_) atitles_ << entry.first;
    rechazados_ = RefusedChanges::all();
}

void ZStatusContainer::viewDidLoad() {
    createTitles();
    setPreferredContentSize(QSize(400, 400));
}

int ZStatusContainer::numberOfSections(kit::TableView*) { return conRechazados() ? 2 : 1; }

int ZStatusContainer::numberOfRowsInSection(kit::TableView*, int section) {
    // With 2 refused changes and 3 types, section 0 has 2 rows and section 1 has 3. With neither,
    // the single section has 1 row, kept for the "nothing pending" text.
    if (section < seccionPendientes()) return static_cast<int>(rechazados_.size());
    return atitles_.isEmpty() ? 1 : static_cast<int>(atitles_.size());
}

QString ZStatusContainer::titleForHeaderInSection(kit::TableView*, int section) {
    // A lone section of pending types gets no header title.
    if (!conRechazados()) return {};
    return section < seccionPendientes() ? kRechazados : kPendientes;
}

kit::TableViewCell* ZStatusContainer::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    const bool rechazo = indexPath.section < seccionPendientes();
    auto* cell = new kit::TableViewCell(rechazo ? kit::TableViewCellStyle::Subtitle : kit::TableViewCellStyle::Value1,
                                        QStringLiteral("Cell"));
    cell->setBackgroundView(new CustomCellBackground);
    cell->setSelectedBackgroundView(new CustomCellBackground);
    cell->textLabel()->setAutoFillBackground(false);
    cell->detailTextLabel()->setAutoFillBackground(false);
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForTitles());
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(rechazo ? 16 : 20));
    if (rechazo) {
        const RefusedChange& c = rechazados_.at(static_cast<std::size_t>(indexPath.row));
        cell->textLabel()->setText(c.what);
        cell->detailTextLabel()->setText(c.reason.isEmpty() ? RefusedChanges::kSinMotivo : c.reason);
        cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    // Matches the one row that `numberOfRowsInSection` reports for an empty list; without this
    // exit `atitles_.at` would be read out of range.
    if (atitles_.isEmpty()) {
        cell->textLabel()->setText(kSinPendientes);
        return cell;
    }
    const QString& name = atitles_.at(indexPath.row);
    cell->textLabel()->setText(name);
    qsizetype count = 0;
    for (const auto& entry : datos_)
        if (entry.first == name) count = entry.second;
    cell->detailTextLabel()->setText(QString::number(count));
    return cell;
}

void ZStatusContainer::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    table->deselectRowAtIndexPath(indexPath, false);
    // Pending types have nothing to open: tapping one just clears the selection.
    if (indexPath.section >= seccionPendientes()) return;
    const RefusedChange& c = rechazados_.at(static_cast<std::size_t>(indexPath.row));
    kit::AlertView alert(RefusedChanges::kTitulo, RefusedChanges::describeOne(c), this, kMantener, {kDescartar});
    // The tag carries the number of the change, not its row, because rows shift when a change is
    // dismissed.
    alert.setTag(static_cast<int>(c.number));
    alert.show();
}

void ZStatusContainer::clickedButtonAtIndex(kit::AlertView& alert, int index) {
    // "Mantener" ends here and leaves the change in the list.
    if (index != alert.firstOtherButtonIndex()) return;
    RefusedChanges::dismiss(alert.tag());
    // The reread comes before the reload, as the table methods answer from `rechazados_`. When the
    // last refused change goes, the table drops from two sections to one.
    createTitles();
    if (isViewLoaded()) tableView()->reloadData();
}
