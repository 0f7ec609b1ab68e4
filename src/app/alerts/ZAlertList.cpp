/*
 * Shows the active alerts of one point of sale and keeps them current. load() starts a read by the
 * point of sale's key, and when its result is shown the model calls show(), which sets the title
 * and redraws. The table callbacks take their rows from the model through alerts(), with one
 * placeholder row while there are none. A closing reported by the detail fades the table out,
 * starts load() again and fades it back in without waiting for the result.
 */
#include "app/alerts/ZAlertList.h"

#include "app/alerts/AlertRowCell.h"
#include "app/alerts/AlertSheetFrames.h"
#include "app/alerts/FormSheets.h"
#include "app/alerts/ZAlertDetail.h"
#include "app/common/CustomFlatHeader.h"
#include "foundation/Dispatch.h"
#include "foundation/OwnerGuard.h"
#include "kit/controls/Label.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <algorithm>

// The constructor only wires the callback and the synchronizations; viewDidLoad makes the first
// call to load().
ZAlertList::ZAlertList(kit::TableViewStyle style, const QString& pdvKey, QObject* parent)
    : ZPDVGeneric(style, pdvKey, parent), model_(this, "de las alertas del punto de venta", ReadFailure::shown()) {
    model_.onShown([this](const AlertListModel&) { show(); });
    model_.followSynchronizations({"MIRVO"});
}

void ZAlertList::load() {
    // The key is converted and captured by value, so the read needs nothing from the panel itself.
    model_.load([key = pdvKey().toStdString()] { return AlertListModel::read(key); });
}

void ZAlertList::show() {
    // Without a known name the title is left as it was.
    if (model_.model().pointOfSaleName) setTitle(QStringLiteral("Alertas para %1").arg(*model_.model().pointOfSaleName));
    // A synchronization's refresh keeps the user's place and the open alert's row.
    if (isViewLoaded()) model_.refreshing() ? tableView()->reloadDataInPlace() : tableView()->reloadData();
}

void ZAlertList::viewDidLoad() {
    ZPDVGeneric::viewDidLoad();
    // Draws the placeholder row at once, so the panel is not blank while the read started next is
    // under way.
    tableView()->reloadData();
    load();
}

void ZAlertList::viewWillAppear(bool animated) {
    ZPDVGeneric::viewWillAppear(animated);
    // Set after the base class has run, so this title stands whatever the base does on appearing.
    // It also covers a read that ended before the panel appeared.
    if (model_.model().pointOfSaleName) setTitle(QStringLiteral("Alertas para %1").arg(*model_.model().pointOfSaleName));
}

int ZAlertList::numberOfSections(kit::TableView*) { return 1; }

// No alerts give 1 row, four alerts give 4. The placeholder is counted before the first read too,
// as loaded() is not consulted here.
int ZAlertList::numberOfRowsInSection(kit::TableView*, int) { return std::max<int>(1, static_cast<int>(alerts().size())); }

int ZAlertList::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return AlertRowCell::kRowHeight; }

int ZAlertList::heightForHeaderInSection(kit::TableView*, int) { return 50; }

QWidget* ZAlertList::viewForHeaderInSection(kit::TableView*, int) {
    auto* header = new CustomFlatHeader;
    header->titleLabel()->setText(QStringLiteral("Alertas Activas"));
    return header;
}

kit::TableViewCell* ZAlertList::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // Catches the placeholder row, which has no entry in alerts() to index.
    if (alerts().empty() || indexPath.row >= static_cast<int>(alerts().size())) return AlertRowCell::emptyCell();
    const AlertListRow& row = alerts()[static_cast<std::size_t>(indexPath.row)];
    auto* cell = AlertRowCell::cell(row.category, row.expiry);
    const QRect frame = view()->width() > 320 ? QRect(435, 13, 200, 35) : QRect(100, 13, 200, 35);
    AlertRowCell::addLabel(cell, frame, row.priority, Qt::black, 0);
    // The marker comes in addition to the priority text, and only for rows that ask for one.
    if (row.marker) AlertRowCell::addMarker(cell, row.markerColour);
    return cell;
}

kit::RowKey ZAlertList::keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // The placeholder gets a default key, since it stands for no alert.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(alerts().size())) return {};
    const AlertListRow& row = alerts()[static_cast<std::size_t>(indexPath.row)];
    return {QString::fromStdString(row.alertId), row.stored};
}

void ZAlertList::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (alerts().empty() || indexPath.row >= static_cast<int>(alerts().size())) return;
    auto* detail = new ZAlertDetail(alerts()[static_cast<std::size_t>(indexPath.row)].alertId, ZAlertDetail::kAALERT);
    // Needed for the detail to report a closing to updateForFinalize.
    detail->setDelegate(this);
    FormSheets::present(this, detail, AlertSheetFrames::current().sheet);
}

void ZAlertList::dNavigateToBP(const std::optional<QString>&, const std::optional<QString>&) {}

// Hops to the main thread, then fades out for half a second before reading again. The fade in does
// not depend on the read: a slow or failed one cannot leave the table hidden, and new rows may
// appear during the fade or after it.
void ZAlertList::updateForFinalize() {
    foundation::mainAsync(foundation::guard(this, [this] {
        QPointer<QWidget> table = tableView();
        kit::ViewAnimation::animate(
            0.5, 0.0, kit::ViewAnimation::Curve::EaseOut,
            [table] {
                // The QPointer turns null if the table is destroyed during the animation.
                if (table) kit::ViewAnimation::setAlpha(table, 0);
            },
            foundation::guard(this, [this](bool) {
                // The rows as stored now, the closed ones gone; the table shows them when they come.
                load();
                QPointer<QWidget> t = tableView();
                kit::ViewAnimation::animate(0.5, 0.0, kit::ViewAnimation::Curve::EaseOut, [t] {
                    if (t) kit::ViewAnimation::setAlpha(t, 1);
                });
            }));
    }));
}
