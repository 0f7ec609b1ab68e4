/*
 * Shows a list of alerts on a sheet whose rows come from model_, not from the alert array itself.
 * The constructor starts the first read, so rows can arrive before the table exists; the table
 * callbacks then draw from whatever the model holds. The array supplies the ids to read and the
 * bar title, and is pruned after a read. A closing runs as a chain: fade out, read again, prune
 * and redraw, fade in, then tell the summary or, without it, the home page. afterRead_ carries the
 * second half of that chain across the read.
 */
#include "app/alerts/ZAlertExpandList.h"

#include "app/alerts/AlertRowCell.h"
#include "app/alerts/AlertRules.h"
#include "app/alerts/AlertSheetFrames.h"
#include "app/alerts/FormSheets.h"
#include "app/alerts/ZAlertDetail.h"
#include "app/common/OptionalText.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "foundation/Dispatch.h"
#include "foundation/OwnerGuard.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <algorithm>
#include <utility>

// A null array is replaced by an empty list, so the other methods can dereference alerts_
// unchecked. Both model callbacks are registered before readRows starts the first read.
ZAlertExpandList::ZAlertExpandList(AlertArray alerts, std::string priority, QObject* parent)
    : kit::ViewController(parent),
      alerts_(alerts ? std::move(alerts) : std::make_shared<mobile::ObjectList<SUP_MIRVOALERT_ACTIVE>>()),
      priority_(std::move(priority)),
      model_(this, "de la lista de alertas", ReadFailure::shown()) {
    model_.onShown([this](const AlertExpandListModel& model) {
        // Pruning comes before afterRead_ runs, so whoever is told of the closing finds the shared
        // array already without the closed alerts.
        dropClosed(model);
        // A synchronization's refresh keeps the user's place in the list.
        if (containerView_) model_.refreshing() ? containerView_->reloadDataInPlace() : containerView_->reloadData();
        // The exchange empties afterRead_ before calling it, so a later refresh does not fade the
        // table or notify the summary a second time.
        if (auto after = std::exchange(afterRead_, nullptr)) after();
    });
    // A failed read keeps the rows shown before; a closing still ends.
    model_.onFailed([this] {
        // Without this call a failed read after a closing would leave the table at alpha 0, since
        // the fade back in lives in afterRead_.
        if (auto after = std::exchange(afterRead_, nullptr)) after();
    });
    model_.followSynchronizations({"MIRVO"});
    readRows();
}

// The ids are copied into the reading lambda, so the read does not touch alerts_, which dropClosed
// may change.
void ZAlertExpandList::readRows() {
    std::vector<std::string> ids;
    for (const auto& a : *alerts_) ids.push_back(a->ALERT_ID());
    if (priority_.empty())
        model_.load([ids] { return AlertExpandListModel::read(ids); });
    else
        model_.load([ids, priority = priority_] { return AlertExpandListModel::readPriority(priority, ids); });
}

// Erases in place instead of assigning a new list, because other holders of the same pointer must
// see the change. With A1, A2, A3 in the array and A2 in closed, A1 and A3 remain in their order.
void ZAlertExpandList::dropClosed(const AlertExpandListModel& model) {
    if (model.closed.empty()) return;
    alerts_->erase(
        std::remove_if(alerts_->begin(), alerts_->end(), [&](const auto& a) { return model.closed.count(a->ALERT_ID()) > 0; }),
        alerts_->end());
}

void ZAlertExpandList::viewDidLoad() {
    QWidget* v = view();
    v->setAutoFillBackground(true);
    QPalette p = v->palette();
    p.setBrush(QPalette::Window, ZColorSelector::backgroundDetailColorImage());
    v->setPalette(p);
    // The table ends at the sheet's bottom edge (720), so its last rows scroll into sight.
    containerView_ = new kit::TableView(QRect(0, 50, 700, 670), kit::TableViewStyle::Grouped, v);
    containerView_->setDelegate(this);
    containerView_->setDataSource(this);
    containerView_->setBackgroundView(new QWidget);
    containerView_->setScrollEnabled(true);
    containerView_->show();
}

void ZAlertExpandList::viewWillAppear(bool) { createBarButtons(); }

// The first alert's priority stands for the whole list. An empty array or a priority AlertRules
// does not list gives the general title.
QString ZAlertExpandList::barTitle() const {
    if (alerts_->empty()) return QStringLiteral("Listado de alertas");
    const auto i = AlertRules::priorityIndex(optionalText(alerts_->front()->PRIORITY()));
    return i ? AlertRules::priorities()[static_cast<std::size_t>(*i)].text : QStringLiteral("Listado de alertas");
}

void ZAlertExpandList::createBarButtons() {
    // This runs at every appearance, so the previous bar has to go first. deleteLater postpones
    // its destruction to the event loop, while barHolder_ already points to the new one.
    if (barHolder_) barHolder_->deleteLater();
    barHolder_ = new QWidget(view());
    barHolder_->setGeometry(0, 0, 700, 45);
    auto* bar = new kit::NavigationBar(barHolder_);
    bar->setGeometry(0, 0, 700, 45);
    bar->setTintColor(ZColor::greenTervalon());
    kit::LayerStyle::of(bar)->setBorder(1, Qt::black);
    auto* item = new kit::NavigationItem(barTitle(), barHolder_);
    item->setHidesBackButton(true);
    item->setLeftBarButtonItem(new kit::BarButtonItem(QStringLiteral("Atrás"), kit::BarButtonItem::Style::Bordered,
                                                      foundation::guard(this, &ZAlertExpandList::backAction), item));
    bar->pushNavigationItem(item, false);
    barHolder_->show();
}

void ZAlertExpandList::backAction() { dismissViewController(true); }

int ZAlertExpandList::numberOfRowsInSection(kit::TableView*, int) {
    // Nothing until the rows are read: an empty list is not told before it is known.
    return model_.held() ? std::max<int>(1, static_cast<int>(model_.model().rows.size())) : 0;
}

int ZAlertExpandList::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return AlertRowCell::kRowHeight; }

int ZAlertExpandList::heightForHeaderInSection(kit::TableView*, int) { return 0; }

kit::RowKey ZAlertExpandList::keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    const auto& rows = model_.model().rows;
    // The placeholder row of an empty list has no alert behind it and gets a default key.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(rows.size())) return {};
    const auto& row = rows[static_cast<std::size_t>(indexPath.row)];
    return {QString::fromStdString(row.alertId), row.stored};
}

kit::TableViewCell* ZAlertExpandList::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    const auto& rows = model_.model().rows;
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(rows.size())) return AlertRowCell::emptyCell();
    const AlertExpandListModel::Row& row = rows[static_cast<std::size_t>(indexPath.row)];
    auto* cell = AlertRowCell::cell(row.title, row.subtitle);
    if (row.marker)
        AlertRowCell::addMarker(cell, row.colour);
    else
        AlertRowCell::addNote(cell, QStringLiteral("Tiene plan"));
    return cell;
}

void ZAlertExpandList::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    const auto& rows = model_.model().rows;
    // A tap on the placeholder row ends here: with no rows, index 0 is already past the end.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(rows.size())) return;
    auto* detail = new ZAlertDetail(rows[static_cast<std::size_t>(indexPath.row)].alertId, ZAlertDetail::kAALERT);
    // Through this delegate the detail reaches dNavigateToBP and updateForFinalize below.
    detail->setDelegate(this);
    FormSheets::present(this, detail, AlertSheetFrames::current().sheet);
}

void ZAlertExpandList::dNavigateToBP(const std::optional<QString>& number, const std::optional<QString>& role) {
    // Both targets are weak and may be gone. The home page is asked only when the summary no
    // longer exists, so the request is not handled twice; the sheet closes in either case.
    if (auto* d = delegate_.get())
        d->dNavigateToBP(number, role);
    else if (auto* h = home_.get())
        h->navigateToBP(number, role);
    dismissViewController(true);
}

void ZAlertExpandList::updateForFinalize() {
    foundation::mainAsync(foundation::guard(this, [this] {
        if (!containerView_) return;
        // The animation step captures a QPointer instead of the controller, so it does nothing if
        // the table is destroyed meanwhile.
        QPointer<kit::TableView> table = containerView_;
        kit::ViewAnimation::animate(
            0.5, 0.0, kit::ViewAnimation::Curve::EaseOut,
            [table] {
                if (table) kit::ViewAnimation::setAlpha(table, 0);
            },
            foundation::guard(this, [this](bool) {
                // The list shows again once its alerts are read anew, the closed ones gone.
                afterRead_ = foundation::guard(this, [this] {
                    QPointer<kit::TableView> t = containerView_;
                    kit::ViewAnimation::animate(
                        0.5, 0.0, kit::ViewAnimation::Curve::EaseOut,
                        [t] {
                            if (t) kit::ViewAnimation::setAlpha(t, 1);
                        },
                        foundation::guard(this, [this](bool) {
                            // Told only when the fade in has finished, so the list is visible
                            // again before the summary or home page starts its own update.
                            if (auto* d = delegate_.get())
                                d->updateList();
                            else if (auto* h = home_.get())
                                h->updateForFinal();
                        }));
                });
                // Must follow the assignment of afterRead_, because the end of this read is what
                // takes and runs it.
                readRows();
            }));
    }));
}
