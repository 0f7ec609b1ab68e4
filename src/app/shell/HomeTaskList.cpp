/*
 * Lists the pending tasks and sends a tap to the task's activity or to its partner. The rows are
 * read when the view loads and again whenever a task notification arrives. Such a notification
 * also raises a flag, which the model's callback turns into a message to the delegate once rows
 * are shown.
 */
#include "app/shell/HomeTaskList.h"

#include "SUP_MIRVOTASK.h"
#include "app/common/OptionalText.h"
#include "app/shell/ShellConstants.h"
#include "foundation/NotificationCenter.h"
#include "kit/table/TableView.h"

HomeTaskList::HomeTaskList(ZTareaListDelegate* delegate, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Grouped, parent), delegate_(delegate) {
    model_.onShown([this](const std::vector<HomeListRow>&) {
        if (isViewLoaded()) tableView()->reloadData();
        reloaded();
        // The flag is cleared before the delegate is called, so a load started from that call does
        // not announce the task again. Two notifications before the next showing lead to one
        // message. The table and badge are already up to date by then.
        if (std::exchange(tellReceived_, false))
            if (auto* d = delegate_.get()) d->recibidoTask();
    });
}

std::vector<HomeListRow> HomeTaskList::read() {
    std::vector<HomeListRow> rows;
    const std::string pending = kStatusPending.toStdString();
    for (const auto& tarea : SUP_MIRVOTASK::findAll()) {
        // Keeps just one status, unlike the alert list, which leaves one out: a task in any other
        // state does not show.
        if (tarea->STATUS() != pending) continue;
        HomeListRow row;
        row.id = tarea->TASK_ID();
        row.title = textOf(tarea->TASK_DESC());
        row.detail = HomeListCells::partnerAndExpiry(tarea->BP_NUMBER(), tarea->BP_ROL(), tarea->EXPIRY_DATE());
        row.partnerNumber = nonEmptyText(tarea->BP_NUMBER());
        row.partnerRole = nonEmptyText(tarea->BP_ROL());
        // The tap checks only whether a value is present, so a task without an activity must leave
        // this unset to reach its partner.
        row.activity = nonEmptyText(tarea->ACTVT_ID());
        rows.push_back(std::move(row));
    }
    return rows;
}

void HomeTaskList::viewDidLoad() {
    model_.load(&HomeTaskList::read);
    tableView()->setRowHeight(HomeListCells::kRowHeight);
    tableView()->reloadData();
    receiveToken_ = foundation::NotificationCenter::defaultCenter().addObserver(ShellNotification::kTaskReceive, nullptr, this,
                                                                                [this](const foundation::Notification&) {
                                                                                    // Raised before the load is requested, so that the
                                                                                    // callback finds it set however soon the rows are
                                                                                    // shown.
                                                                                    tellReceived_ = true;
                                                                                    model_.load(&HomeTaskList::read);
                                                                                });
}

int HomeTaskList::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(model_.model().size()); }

int HomeTaskList::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return HomeListCells::kRowHeight; }

kit::TableViewCell* HomeTaskList::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    kit::TableViewCell* cell = HomeListCells::cell(table, QStringLiteral("Tarea"));
    HomeListCells::fill(cell, model_.model().at(indexPath.row));
    return cell;
}

void HomeTaskList::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    table->deselectRowAtIndexPath(indexPath, true);
    const HomeListRow& row = model_.model().at(indexPath.row);
    ZTareaListDelegate* d = delegate_.get();
    if (!d) return;
    // The activity goes first: a task with both an activity and a partner opens the activity.
    if (row.activity)
        d->dNavigateToACTVT(row.activity);
    else
        d->dNavigateToBP(row.partnerNumber, row.partnerRole);
}
