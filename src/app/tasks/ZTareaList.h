#pragma once
// The home page's list of pending tasks: each row with its partner and due date; a tap opens the task's
// detail as a form sheet. The tasks are read off the main thread, again when a task is closed, cancelled or
// received and when a synchronization ends, and the home page is told.
#include "SUP_MIRVOTASK.h"
#include "app/common/ScreenModel.h"
#include "app/shell/HomePaneList.h"
#include "app/shell/ZTareaListDelegate.h"
#include "app/tasks/ZTareaDetail.h"
#include "app/tasks/ZTareaDetailDelegate.h"
#include "foundation/ObserverToken.h"
#include "kit/table/KeyedDataSource.h"
#include "kit/table/TableViewController.h"

#include <QPointer>

// The pending tasks with the partner name each row draws, read together off the main thread.
struct TaskListModel {
    mobile::ObjectList<SUP_MIRVOTASK> tareas;
    std::vector<QString> interlocutores;  // one per task, capitalized; empty when the partner is not on the device

    static TaskListModel read();
};

class ZTareaList : public kit::TableViewController,
                   public HomePaneList,
                   public ZTareaDetailDelegate,
                   public kit::KeyedDataSource {
    Q_OBJECT
public:
    explicit ZTareaList(kit::TableViewStyle style, QObject* parent = nullptr);

    ZTareaListDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(ZTareaListDelegate* delegate) { delegate_ = delegate; }
    const mobile::ObjectList<SUP_MIRVOTASK>& tareas() const { return model_.model().tareas; }
    bool loaded() const { return model_.shown(); }
    // The detail opened last, while it is on screen.
    ZTareaDetail* detalle() const { return detalle_; }

    static mobile::ObjectList<SUP_MIRVOTASK> obtenerPendientes();
    kit::ViewController* viewController() override { return this; }
    int contadorElementos() override { return static_cast<int>(tareas().size()); }
    void refrescarDatos() override;
    void updateView();
    void addObservers();

    // ZTareaDetailDelegate
    void eliminarTarea(const std::shared_ptr<SUP_MIRVOTASK>& tarea) override;
    void dNavigateToBP(const std::optional<QString>& number, const std::optional<QString>& role) override;
    void dNavigateToACTVT(const std::optional<QString>& activityId) override;

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

    void setCellFieldTitle(kit::TableViewCell* cell, const kit::IndexPath& indexPath);
    QString tituloCabecera() const;

private:
    ScreenModel<TaskListModel> model_;
    // What the next read answers, for the home page: a task received, a task closed or cancelled.
    bool tellReceived_ = false;
    bool tellFinished_ = false;
    kit::Weak<ZTareaListDelegate> delegate_;
    foundation::ObserverToken receiveToken_;
    QPointer<ZTareaDetail> detalle_;
};
