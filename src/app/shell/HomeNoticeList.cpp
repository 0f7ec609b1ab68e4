#include "app/shell/HomeNoticeList.h"

#include "app/shell/HomeListCells.h"
#include "app/shell/ShellConstants.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include <algorithm>
#include <exception>

HomeNoticeList::HomeNoticeList(QObject* parent) : kit::TableViewController(kit::TableViewStyle::Grouped, parent) {}

void HomeNoticeList::load() {
    try {
        avisos_ = SUP_MIRVONOTIFICATION::findAllOrderdByDate();
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudieron leer los avisos: %@", e.what());
        avisos_.clear();
    }
    const std::string hidden = kHidden.toStdString();
    avisos_.erase(std::remove_if(avisos_.begin(), avisos_.end(), [&](const auto& a) { return a->STATUS() == hidden; }),
                  avisos_.end());
}

int HomeNoticeList::contadorElementos() {
    const std::string unread = kStatusPending.toStdString();
    return static_cast<int>(std::count_if(avisos_.begin(), avisos_.end(), [&](const auto& a) { return a->STATUS() == unread; }));
}

void HomeNoticeList::refrescarDatos() {
    load();
    if (isViewLoaded()) tableView()->reloadData();
    reloaded();
}

void HomeNoticeList::viewDidLoad() {
    load();
    tableView()->setRowHeight(HomeListCells::kRowHeight);
    tableView()->reloadData();
}

int HomeNoticeList::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(avisos_.size()); }

int HomeNoticeList::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return HomeListCells::kRowHeight; }

kit::TableViewCell* HomeNoticeList::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    kit::TableViewCell* cell = HomeListCells::cell(table, QStringLiteral("Aviso"));
    cell->setAccessoryType(kit::TableViewCellAccessoryType::None);
    const auto& aviso = avisos_.at(indexPath.row);
    const QString created = HomeListCells::date(aviso->CREA_DATE());
    HomeListCells::fill(cell, QString::fromStdString(aviso->NOTIF_DESC()),
                        created.isEmpty() ? QString() : QStringLiteral("Creado el %1").arg(created),
                        aviso->STATUS() == kStatusPending.toStdString());
    return cell;
}
