#include "app/shell/HomeTaskList.h"

#include "app/common/OptionalText.h"
#include "app/shell/HomeListCells.h"
#include "app/shell/ShellConstants.h"
#include "foundation/NotificationCenter.h"
#include "kit/table/TableView.h"
#include "mobile/log/Logger.h"

#include <QPointer>

#include <algorithm>
#include <exception>

HomeTaskList::HomeTaskList(ZTareaListDelegate* delegate, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Grouped, parent), delegate_(delegate) {}

void HomeTaskList::load() {
    try {
        tareas_ = SUP_MIRVOTASK::findAll();
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudieron leer las tareas: %@", e.what());
        tareas_.clear();
    }
    const std::string pending = kStatusPending.toStdString();
    tareas_.erase(std::remove_if(tareas_.begin(), tareas_.end(), [&](const auto& t) { return t->STATUS() != pending; }),
                  tareas_.end());
}

void HomeTaskList::refrescarDatos() {
    load();
    if (isViewLoaded()) tableView()->reloadData();
}

void HomeTaskList::viewDidLoad() {
    load();
    tableView()->setRowHeight(HomeListCells::kRowHeight);
    tableView()->reloadData();
    QPointer<HomeTaskList> self(this);
    receiveToken_ = foundation::NotificationCenter::defaultCenter().addObserver(ShellNotification::kTaskReceive, nullptr, this,
                                                                                [self](const foundation::Notification&) {
                                                                                    if (!self) return;
                                                                                    self->load();
                                                                                    if (auto* d = self->delegate_.get())
                                                                                        d->recibidoTask();
                                                                                    self->tableView()->reloadData();
                                                                                });
}

int HomeTaskList::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(tareas_.size()); }

int HomeTaskList::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return HomeListCells::kRowHeight; }

kit::TableViewCell* HomeTaskList::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    kit::TableViewCell* cell = HomeListCells::cell(table, QStringLiteral("Tarea"));
    const auto& tarea = tareas_.at(indexPath.row);
    QString detail = HomeListCells::partnerName(tarea->BP_NUMBER(), tarea->BP_ROL());
    if (const QString expiry = HomeListCells::date(tarea->EXPIRY_DATE()); !expiry.isEmpty())
        detail += QStringLiteral("  ·  Vence el %1").arg(expiry);
    HomeListCells::fill(cell, textOf(tarea->TASK_DESC()), detail);
    return cell;
}

void HomeTaskList::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    table->deselectRowAtIndexPath(indexPath, true);
    const auto& tarea = tareas_.at(indexPath.row);
    ZTareaListDelegate* d = delegate_.get();
    if (!d) return;
    if (auto activity = nonEmptyText(tarea->ACTVT_ID()))
        d->dNavigateToACTVT(activity);
    else
        d->dNavigateToBP(nonEmptyText(tarea->BP_NUMBER()), nonEmptyText(tarea->BP_ROL()));
}
