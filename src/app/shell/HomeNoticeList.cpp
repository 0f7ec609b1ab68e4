/*
 * Lists the notices that are not hidden and marks the pending ones as unread. A single flag set
 * during the read drives both the bold title and the badge count, so the two agree. Loaded rows
 * arrive through the model's callback, which reloads the table and then reports to the home pane.
 */
#include "app/shell/HomeNoticeList.h"

#include "SUP_MIRVONOTIFICATION.h"
#include "app/shell/ShellConstants.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <algorithm>

HomeNoticeList::HomeNoticeList(QObject* parent) : kit::TableViewController(kit::TableViewStyle::Grouped, parent) {
    model_.onShown([this](const std::vector<HomeListRow>&) {
        if (isViewLoaded()) tableView()->reloadData();
        reloaded();
    });
}

std::vector<HomeListRow> HomeNoticeList::read() {
    std::vector<HomeListRow> rows;
    const std::string hidden = kHidden.toStdString(), unread = kStatusPending.toStdString();
    // Rows keep the order of this query; nothing sorts them afterwards.
    for (const auto& aviso : SUP_MIRVONOTIFICATION::findAllOrderdByDate()) {
        if (aviso->STATUS() == hidden) continue;
        HomeListRow row;
        row.id = aviso->NOTIF_ID();
        row.title = QString::fromStdString(aviso->NOTIF_DESC());
        const QString created = HomeListCells::date(aviso->CREA_DATE());
        // A notice without a creation date gets an empty detail, not a "Creado el" with nothing
        // after it.
        row.detail = created.isEmpty() ? QString() : QStringLiteral("Creado el %1").arg(created);
        row.emphasised = aviso->STATUS() == unread;
        rows.push_back(std::move(row));
    }
    return rows;
}

int HomeNoticeList::contadorElementos() {
    const auto& rows = model_.model();
    // Counts unread rows, not all of them: five notices with two pending give 2.
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const HomeListRow& r) { return r.emphasised; }));
}

void HomeNoticeList::viewDidLoad() {
    model_.load(&HomeNoticeList::read);
    tableView()->setRowHeight(HomeListCells::kRowHeight);
    tableView()->reloadData();
}

int HomeNoticeList::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(model_.model().size()); }

int HomeNoticeList::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return HomeListCells::kRowHeight; }

kit::TableViewCell* HomeNoticeList::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    kit::TableViewCell* cell = HomeListCells::cell(table, QStringLiteral("Aviso"));
    // The shared cell comes with a disclosure arrow, so it is taken off here after each call, for
    // new and reused cells alike.
    cell->setAccessoryType(kit::TableViewCellAccessoryType::None);
    HomeListCells::fill(cell, model_.model().at(indexPath.row));
    return cell;
}
